// Breadth-first search over the board's resting positions. The queue is one flat array in which
// each position appears once; the parent of a position is the first queued position that rolls
// onto it, which is what makes ties fall to the earliest direction code.
#include "core/ShortestPath.h"

#include <algorithm>
#include <string>

#include "core/CanRoll.h"
#include "core/DebugLog.h"
#include "core/RollGraph.h"

namespace tumbrix {

ShortestRoute FindShortestRoute(const MapData& map, CubePosition start) {
    ShortestRoute route;
    route.visited = 1;
    const CubePosition goal = map.cubeFinalPosition;
    if (start == goal) {
        route.reachable = true;
        return route;
    }
    if (const auto problem = detail::RollGraph::Unsearchable(map)) {
        DebugLog("FindShortestRoute: " + *problem + "; no route");
        return route;
    }
    detail::RollGraph graph;
    graph.Build(map);
    const std::int32_t root = graph.Index(start);
    if (root < 0) return route;
    const std::int32_t target = graph.Index(goal);

    const auto size = static_cast<std::size_t>(graph.Size());
    std::vector<std::int32_t> parent(size, -1);
    std::vector<std::uint8_t> via(size, 0);  // direction code of the roll into a position
    std::vector<std::int32_t> queue(size);
    std::size_t head = 0, tail = 0;
    parent[static_cast<std::size_t>(root)] = root;
    bool found = false;

    auto reach = [&](std::int32_t from, std::int32_t to, std::int32_t direction) {
        auto& slot = parent[static_cast<std::size_t>(to)];
        if (slot >= 0) return;
        slot = from;
        via[static_cast<std::size_t>(to)] = static_cast<std::uint8_t>(direction);
        queue[tail++] = to;
        found = to == target;
    };

    // The start need not rest (it may stand over water or hang over an edge), so its rolls are
    // asked of the rules themselves.
    for (std::int32_t direction = 0; direction < 4 && !found; ++direction) {
        CanRoll roll;
        roll.map = &map;
        roll.cube = start;
        bool granted = false;
        try {
            granted = roll.Roll(direction);
        } catch (const BoardRangeError&) {
            granted = false;
        }
        if (!granted) continue;
        // Every granted roll lands on a resting position; should the rules and the graph ever
        // disagree, the roll is left out rather than read outside the search's tables.
        const std::int32_t landing = graph.Index(roll.cube);
        if (landing < 0 || !graph.Rests(landing)) {
            DebugLog("FindShortestRoute: a granted roll in direction " + std::to_string(direction) +
                     " lands on (" + std::to_string(roll.cube.x) + ", " + std::to_string(roll.cube.y) + ", " +
                     std::to_string(roll.cube.state) + "), not a resting position; roll ignored");
            continue;
        }
        reach(root, landing, direction);
    }

    const std::int32_t width = graph.Width();
    const std::int32_t plane = width * graph.Height();
    while (head < tail && !found) {
        const std::int32_t at = queue[head++];
        const std::int32_t state = at / plane;
        const std::int32_t inPlane = at - state * plane;
        const std::int32_t y = inPlane / width;
        const std::int32_t x = inPlane - y * width;
        for (std::int32_t direction = 0; direction < 4 && !found; ++direction) {
            const std::int32_t next = graph.Target(x, y, state, direction);
            if (next >= 0) reach(at, next, direction);
        }
    }

    route.visited = 1 + static_cast<std::int64_t>(tail);
    if (!found) return route;
    route.reachable = true;
    for (std::int32_t at = target; at != root; at = parent[static_cast<std::size_t>(at)]) {
        route.path.push_back(via[static_cast<std::size_t>(at)]);
    }
    std::reverse(route.path.begin(), route.path.end());
    route.length = static_cast<std::int32_t>(route.path.size());
    return route;
}

}  // namespace tumbrix
