// Reading a board's features: cells for the bridge, the positions the block reaches for the
// stand-only cells and refused rolls, the traps beside the route for the hint.
#include "tools/levelgen/Features.h"

#include <algorithm>

#include "tools/levelgen/Measures.h"
#include "tools/levelgen/PositionGraph.h"

namespace tumbrix::levelgen {
namespace {

bool Ground(const MapData& map, std::int32_t x, std::int32_t y) {
    return map.data.Contains(x, y) && map.data(x, y) == MapStatus::k_hasGround;
}

// Ground with no ground on either side across the run's direction (dx, dy).
bool Narrow(const MapData& map, std::int32_t x, std::int32_t y, std::int32_t dx, std::int32_t dy) {
    return Ground(map, x, y) && !Ground(map, x + dy, y + dx) && !Ground(map, x - dy, y - dx);
}

bool HasBridge(const MapData& map) {
    for (std::int32_t y = 0; y < map.boardSizeY; ++y)
        for (std::int32_t x = 0; x < map.boardSizeX; ++x)
            for (const auto& [dx, dy] : {std::array<std::int32_t, 2>{1, 0}, {0, 1}})
                if (Narrow(map, x - dx, y - dy, dx, dy) && Narrow(map, x, y, dx, dy) &&
                    Narrow(map, x + dx, y + dy, dx, dy))
                    return true;
    return false;
}

}  // namespace

const char* FeatureName(Feature feature) {
    switch (feature) {
        case Feature::LyingGoal:
            return "LyingGoal";
        case Feature::Obstacle:
            return "Obstacle";
        case Feature::LongBlock:
            return "LongBlock";
        case Feature::RefusedRoll:
            return "RefusedRoll";
        case Feature::Bridge:
            return "Bridge";
        case Feature::StandOnly:
            return "StandOnly";
        case Feature::Hint:
            return "Hint";
    }
    return "?";
}

std::vector<Feature> FeaturesOf(const MapData& map, bool withHint) {
    std::array<bool, kFeatureCount> has{};
    auto set = [&](Feature feature) { has[static_cast<std::size_t>(feature)] = true; };
    if (map.cubeFinalPosition.state != kStateStanding) set(Feature::LyingGoal);
    for (std::int32_t y = 0; y < map.data.SizeY(); ++y)
        for (std::int32_t x = 0; x < map.data.SizeX(); ++x)
            if (map.data(x, y) == MapStatus::k_hasObject) set(Feature::Obstacle);
    if (map.cubeSize >= 3) set(Feature::LongBlock);
    if (map.data.SizeX() == map.boardSizeX && map.data.SizeY() == map.boardSizeY && HasBridge(map))
        set(Feature::Bridge);

    PositionGraph graph;
    if (map.cubeSize >= 1 && map.data.SizeX() == map.boardSizeX && map.data.SizeY() == map.boardSizeY) {
        graph.Build(map);
        const std::int32_t start = graph.Index(map.cubeStartPosition);
        if (start >= 0 && graph.Rests(start)) {
            std::vector<std::int32_t> fromStart, queue;
            graph.Distances(start, fromStart, queue);
            const auto cells = static_cast<std::size_t>(map.boardSizeX * map.boardSizeY);
            std::vector<std::uint8_t> standing(cells, 0), lying(cells, 0);
            for (std::int32_t i = 0; i < graph.Size(); ++i) {
                if (fromStart[static_cast<std::size_t>(i)] < 0) continue;
                const std::array<std::int32_t, 4>& next = graph.Next(i);
                if (std::find(next.begin(), next.end(), -1) != next.end()) set(Feature::RefusedRoll);
                const CubePosition at = graph.Position(i);
                for (const auto& [x, y] : BlockCells(at, map.cubeSize))
                    if (map.data.Contains(x, y))
                        (at.state == kStateStanding
                             ? standing
                             : lying)[static_cast<std::size_t>(y * map.boardSizeX + x)] = 1;
            }
            for (std::int32_t y = 0; y < map.boardSizeY; ++y)
                for (std::int32_t x = 0; x < map.boardSizeX; ++x) {
                    const auto cell = static_cast<std::size_t>(y * map.boardSizeX + x);
                    const bool alongX = Ground(map, x - 1, y) || Ground(map, x + 1, y);
                    const bool alongY = Ground(map, x, y - 1) || Ground(map, x, y + 1);
                    if (standing[cell] && !lying[cell] && alongX && alongY) set(Feature::StandOnly);
                }
            PlayerOptions none;
            none.tries = 0;
            if (withHint && Measure(map, none).traps > 0) set(Feature::Hint);
        }
    }
    std::vector<Feature> features;
    for (const Feature feature : kFeatures)
        if (has[static_cast<std::size_t>(feature)]) features.push_back(feature);
    return features;
}

}  // namespace tumbrix::levelgen
