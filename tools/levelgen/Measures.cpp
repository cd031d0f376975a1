// The measures: two breadth-first passes (from the start and from the goal) give every count;
// route counts come from layer-by-layer sums over the distance layers.
#include "tools/levelgen/Measures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "tools/levelgen/PositionGraph.h"

namespace tumbrix::levelgen {
namespace {

std::int64_t CappedAdd(std::int64_t a, std::int64_t b) {
    return std::min(kRouteCountCap, a + b);
}

}  // namespace

double LevelMeasures::Deceptiveness() const {
    if (optimum <= 0) return 0.0;
    const double routes = static_cast<double>(std::max<std::int64_t>(1, shortestRoutes));
    return 3.0 * std::min(falseNear, optimum) + 1.5 * deadEnds + 0.25 * std::min(detours, 4 * optimum) +
           8.0 * (1.0 - reachableShare) - 2.0 * std::log2(routes);
}

LevelMeasures Measure(const MapData& map) {
    LevelMeasures m;
    for (std::int32_t y = 0; y < map.data.SizeY(); ++y) {
        for (std::int32_t x = 0; x < map.data.SizeX(); ++x) {
            if (map.data(x, y) == MapStatus::k_hasGround) ++m.groundCells;
            if (map.data(x, y) == MapStatus::k_hasObject) ++m.obstacleCells;
        }
    }
    PositionGraph graph;
    graph.Build(map);
    m.resting = graph.RestingCount();
    const std::int32_t start = graph.Index(map.cubeStartPosition);
    const std::int32_t goal = graph.Index(map.cubeFinalPosition);
    if (start < 0 || goal < 0 || !graph.Rests(start) || !graph.Rests(goal)) return m;

    std::vector<std::int32_t> fromStart, fromGoal, queue;
    m.reachable = graph.Distances(start, fromStart, queue);
    graph.Distances(goal, fromGoal, queue);
    m.reachableShare = m.resting > 0 ? static_cast<double>(m.reachable) / m.resting : 0.0;
    m.optimum = fromStart[static_cast<std::size_t>(goal)];
    if (m.optimum < 0) return m;

    const CubePosition goalPosition = map.cubeFinalPosition;
    const std::int32_t farEnough = std::max(4, (m.optimum + 1) / 2);
    for (std::int32_t i = 0; i < graph.Size(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (fromStart[at] < 0) continue;
        if (fromStart[at] + fromGoal[at] != m.optimum) ++m.detours;
        if (i != start && i != goal) {
            int exits = 0;
            for (const std::int32_t target : graph.Next(i)) exits += target >= 0 ? 1 : 0;
            if (exits == 1) ++m.deadEnds;
        }
        const CubePosition p = graph.Position(i);
        if (std::abs(p.x - goalPosition.x) + std::abs(p.y - goalPosition.y) <= 2 &&
            fromGoal[at] >= farEnough) {
            ++m.falseNear;
        }
    }

    // Shortest routes: positions in order of distance from the start, each summing the counts of
    // its neighbours one layer closer that lie on a shortest route.
    std::vector<std::int64_t> ways(static_cast<std::size_t>(graph.Size()), 0);
    std::vector<std::int32_t> order;
    for (std::int32_t i = 0; i < graph.Size(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (fromStart[at] >= 0 && fromStart[at] + fromGoal[at] == m.optimum) order.push_back(i);
    }
    std::stable_sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
        return fromStart[static_cast<std::size_t>(a)] < fromStart[static_cast<std::size_t>(b)];
    });
    ways[static_cast<std::size_t>(start)] = 1;
    for (const std::int32_t i : order) {
        const auto at = static_cast<std::size_t>(i);
        for (const std::int32_t target : graph.Next(i)) {
            if (target < 0) continue;
            const auto to = static_cast<std::size_t>(target);
            if (fromStart[to] == fromStart[at] + 1 && fromStart[to] + fromGoal[to] == m.optimum) {
                ways[to] = CappedAdd(ways[to], ways[at]);
            }
        }
    }
    m.shortestRoutes = ways[static_cast<std::size_t>(goal)];

    // Roll sequences of k rolls, k up to optimum + 2, from the start; those ending on the goal.
    std::vector<std::int64_t> now(static_cast<std::size_t>(graph.Size()), 0), next(now.size(), 0);
    now[static_cast<std::size_t>(start)] = 1;
    for (std::int32_t k = 1; k <= m.optimum + 2; ++k) {
        std::fill(next.begin(), next.end(), 0);
        for (std::int32_t i = 0; i < graph.Size(); ++i) {
            const std::int64_t count = now[static_cast<std::size_t>(i)];
            if (count == 0) continue;
            for (const std::int32_t target : graph.Next(i)) {
                if (target >= 0)
                    next[static_cast<std::size_t>(target)] =
                        CappedAdd(next[static_cast<std::size_t>(target)], count);
            }
        }
        now.swap(next);
        m.nearRoutes = CappedAdd(m.nearRoutes, now[static_cast<std::size_t>(goal)]);
    }
    return m;
}

}  // namespace tumbrix::levelgen
