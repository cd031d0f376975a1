// Reading a board's ideas off its position graph. A cell is blocked by skipping every position
// whose block covers it: rolls test only the cells the block lands on, so that is the board with
// the cell turned to water.
#include "tools/levelgen/Ideas.h"

#include <algorithm>
#include <cstdlib>

#include "tools/levelgen/Measures.h"
#include "tools/levelgen/PositionGraph.h"

namespace tumbrix::levelgen {
namespace {

struct IdeaText {
    Idea idea;
    const char* key;
    const char* name;
};

constexpr IdeaText kIdeas[] = {
    {Idea::kStandGate, "standGate", "the stand-only gate"},
    {Idea::kLyingBridge, "lyingBridge", "enter the bridge lying along it"},
    {Idea::kGoalSide, "goalSide", "a goal whose side forces an early turn"},
    {Idea::kLongWay, "longWay", "parity: the long way is the short way"},
    {Idea::kTwoGates, "twoGates", "two gates, the near one is wrong"},
};

// Twice the block's centre, so that lying blocks of even length stay on whole numbers.
std::array<std::int32_t, 2> Centre2(CubePosition p, std::int32_t n) {
    if (p.state == kStateAlongX) return {2 * p.x + n, 2 * p.y + 1};
    if (p.state == kStateAlongY) return {2 * p.x + 1, 2 * p.y + n};
    return {2 * p.x + 1, 2 * p.y + 1};
}

std::int32_t Apart2(CubePosition a, CubePosition b, std::int32_t n) {
    const auto ca = Centre2(a, n), cb = Centre2(b, n);
    return std::abs(ca[0] - cb[0]) + std::abs(ca[1] - cb[1]);
}

// The graph indices of every position whose block covers cell (x, y).
std::vector<std::int32_t> Covering(const PositionGraph& graph, std::int32_t n, std::int32_t x,
                                   std::int32_t y) {
    std::vector<std::int32_t> out;
    out.push_back(graph.Index({x, y, kStateStanding}));
    for (std::int32_t k = 0; k < n; ++k) {
        out.push_back(graph.Index({x - k, y, kStateAlongX}));
        out.push_back(graph.Index({x, y - k, kStateAlongY}));
    }
    out.erase(std::remove(out.begin(), out.end(), -1), out.end());
    return out;
}

// Rolls from start to goal with the positions marked in `blocked` left out; -1 when the goal
// cannot be reached.
std::int32_t BlockedDistance(const PositionGraph& graph, std::int32_t start, std::int32_t goal,
                             const std::vector<std::uint8_t>& blocked) {
    if (blocked[static_cast<std::size_t>(start)] || blocked[static_cast<std::size_t>(goal)]) return -1;
    std::vector<std::int32_t> dist(static_cast<std::size_t>(graph.Size()), -1), queue;
    dist[static_cast<std::size_t>(start)] = 0;
    queue.push_back(start);
    for (std::size_t k = 0; k < queue.size(); ++k) {
        const std::int32_t at = queue[k];
        if (at == goal) return dist[static_cast<std::size_t>(at)];
        for (const std::int32_t next : graph.Next(at)) {
            if (next < 0 || blocked[static_cast<std::size_t>(next)] ||
                dist[static_cast<std::size_t>(next)] >= 0)
                continue;
            dist[static_cast<std::size_t>(next)] = dist[static_cast<std::size_t>(at)] + 1;
            queue.push_back(next);
        }
    }
    return -1;
}

}  // namespace

const char* IdeaName(Idea idea) {
    for (const IdeaText& text : kIdeas)
        if (text.idea == idea) return text.name;
    return "";
}

const char* IdeaKey(Idea idea) {
    for (const IdeaText& text : kIdeas)
        if (text.idea == idea) return text.key;
    return "";
}

std::optional<Idea> IdeaFromKey(const std::string& key) {
    for (const IdeaText& text : kIdeas)
        if (key == text.key) return text.idea;
    return std::nullopt;
}

IdeaReading ReadIdeas(const MapData& map, const PositionGraph& graph, std::int32_t start, std::int32_t goal,
                      const std::vector<std::int32_t>& route, const std::vector<std::int32_t>& fromStart,
                      const std::vector<std::int32_t>& fromGoal, bool withTraps) {
    IdeaReading reading;
    if (route.size() < 2 || start < 0 || goal < 0) return reading;
    const std::int32_t n = map.cubeSize, w = graph.Width(), h = graph.Height();
    const std::int32_t optimum = static_cast<std::int32_t>(route.size()) - 1;
    const CubePosition goalAt = graph.Position(goal);

    // The route's cells, split by how the route covers them: standing on them or lying over them.
    // The start's and the goal's cells are given, not crossed.
    std::vector<std::uint8_t> stands(static_cast<std::size_t>(w * h), 0), lies(stands.size(), 0);
    for (const std::int32_t at : route) {
        const CubePosition p = graph.Position(at);
        for (const auto& [x, y] : BlockCells(p, n))
            if (x >= 0 && y >= 0 && x < w && y < h)
                (p.state == kStateStanding ? stands : lies)[static_cast<std::size_t>(y * w + x)] = 1;
    }
    for (const std::int32_t end : {start, goal})
        for (const auto& [x, y] : BlockCells(graph.Position(end), n))
            if (x >= 0 && y >= 0 && x < w && y < h)
                stands[static_cast<std::size_t>(y * w + x)] = lies[static_cast<std::size_t>(y * w + x)] = 0;
    auto ground = [&](std::int32_t x, std::int32_t y) {
        return map.data.Contains(x, y) && map.data(x, y) == MapStatus::k_hasGround;
    };
    std::vector<std::uint8_t> blocked(static_cast<std::size_t>(graph.Size()), 0);
    // Whether the goal is further, or out of reach, when the block may not take these positions.
    auto needed = [&](const std::vector<std::int32_t>& positions) {
        for (const std::int32_t i : positions) blocked[static_cast<std::size_t>(i)] = 1;
        const std::int32_t without = BlockedDistance(graph, start, goal, blocked);
        for (const std::int32_t i : positions) blocked[static_cast<std::size_t>(i)] = 0;
        return without < 0 || without > optimum;
    };
    for (std::int32_t y = 0; y < h; ++y) {
        for (std::int32_t x = 0; x < w; ++x) {
            const auto cell = static_cast<std::size_t>(y * w + x);
            if (!stands[cell] && !lies[cell]) continue;
            // One cell wide between water or boxes, across one axis or the other.
            const bool narrow =
                (!ground(x - 1, y) && !ground(x + 1, y)) || (!ground(x, y - 1) && !ground(x, y + 1));
            if (!narrow) continue;
            std::vector<std::int32_t> covering = Covering(graph, n, x, y);
            const std::int32_t standing = graph.Index({x, y, kStateStanding});
            if (stands[cell] && needed({standing})) ++reading.standCrossings;
            covering.erase(std::remove(covering.begin(), covering.end(), standing), covering.end());
            if (lies[cell] && needed(covering)) ++reading.lyingCrossings;
        }
    }

    for (std::int32_t i = 0; i < graph.Size(); ++i) {
        const std::int32_t d = fromStart[static_cast<std::size_t>(i)];
        if (d < 0 || i == goal) continue;
        const CubePosition p = graph.Position(i);
        if (goalAt.state != kStateStanding) {
            bool onGoal = false;
            for (const auto& cell : BlockCells(p, n))
                for (const auto& goalCell : BlockCells(goalAt, n)) onGoal = onGoal || cell == goalCell;
            if (onGoal) reading.wrongSideLead = std::max(reading.wrongSideLead, optimum - d);
        }
        if (d <= optimum - kIdeaLead && fromGoal[static_cast<std::size_t>(i)] >= kTrapDetour &&
            Apart2(p, goalAt, n) <= 2 * n)
            reading.nearButFar = true;
    }

    if (withTraps) {
        for (const auto& [index, next] : TrapRolls(graph, route)) {
            const CubePosition own = graph.Position(route[static_cast<std::size_t>(index) + 1]);
            if (Apart2(graph.Position(next), goalAt, n) < Apart2(own, goalAt, n)) {
                reading.temptingTrap = true;
                break;
            }
        }
    }
    return reading;
}

bool IdeaHolds(Idea idea, const IdeaReading& r) {
    switch (idea) {
        case Idea::kNone:
            return true;
        case Idea::kStandGate:
            return r.standCrossings > 0;
        case Idea::kLyingBridge:
            return r.lyingCrossings > 0;
        case Idea::kGoalSide:
            return r.wrongSideLead >= kIdeaLead;
        case Idea::kLongWay:
            return r.nearButFar;
        case Idea::kTwoGates:
            return r.temptingTrap;
    }
    return false;
}

}  // namespace tumbrix::levelgen
