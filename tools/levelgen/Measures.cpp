// The measures: breadth-first passes from the start and the goal, small bounded searches for the
// pockets behind each roll of the route, and the three simulated players on the flat graph.
#include "tools/levelgen/Measures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "tools/levelgen/BoardShape.h"
#include "tools/levelgen/Ideas.h"
#include "tools/levelgen/PositionGraph.h"
#include "tools/levelgen/Random.h"

namespace tumbrix::levelgen {
namespace {

// The positions reachable from `from` without entering `blocked`, counted until there are more
// than `limit` (0: no limit); sawGoal tells whether the goal was among those seen. mark and stamp
// are scratch space: a position is seen when its mark equals the stamp.
struct Region {
    // The queue is never popped, a head index walks along it, so its size is also the number of
    // positions seen so far.
    std::vector<std::int32_t> mark, queue;
    std::int32_t stamp = 0;

    // Also sets goalRolls: rolls from `from` to the goal within the region (-1 when it is not
    // there, or not yet seen when the search stopped at the limit).
    std::int32_t goalRolls = -1;
    // Runs parallel to queue: rolls[k] is the distance of queue[k] from `from`. Both must grow
    // together.
    std::vector<std::int32_t> rolls;

    // Breadth-first, so goalRolls is the shortest way within the region. The goal does not stop
    // the search: positions beyond it are counted too. Callers that need the exact size or
    // goalRolls must pass limit 0.
    std::int32_t Behind(const PositionGraph& graph, std::int32_t from, std::int32_t blocked,
                        std::int32_t goal, std::int32_t limit, bool& sawGoal) {
        // A graph of another size makes the old marks useless. They go back to 0 along with the
        // stamp, which the increment below raises to 1, so no position starts out as seen. With
        // the size unchanged, the new stamp alone makes all old marks stale without touching the
        // array.
        if (mark.size() != static_cast<std::size_t>(graph.Size())) {
            mark.assign(static_cast<std::size_t>(graph.Size()), 0);
            stamp = 0;
        }
        ++stamp;
        queue.clear();
        rolls.clear();
        queue.push_back(from);
        rolls.push_back(0);
        mark[static_cast<std::size_t>(from)] = stamp;
        // Marking the blocked position as seen keeps the search out of it. It never enters the
        // queue, so it is not part of the returned count.
        if (blocked >= 0) mark[static_cast<std::size_t>(blocked)] = stamp;
        sawGoal = from == goal;
        goalRolls = sawGoal ? 0 : -1;
        for (std::size_t head = 0; head < queue.size(); ++head) {
            for (const std::int32_t next : graph.Next(queue[head])) {
                if (next < 0 || mark[static_cast<std::size_t>(next)] == stamp) continue;
                mark[static_cast<std::size_t>(next)] = stamp;
                queue.push_back(next);
                rolls.push_back(rolls[head] + 1);
                // Tested before the limit, so a goal that is the very position exceeding the limit
                // is still reported.
                if (next == goal) {
                    sawGoal = true;
                    goalRolls = rolls.back();
                }
                // A stopped search returns limit + 1, which callers read as "more than limit" and
                // not as the region's size.
                if (limit > 0 && static_cast<std::int32_t>(queue.size()) > limit)
                    return static_cast<std::int32_t>(queue.size());
            }
        }
        return static_cast<std::int32_t>(queue.size());
    }
};

// The route along `path` from the start, or empty when a roll is refused or it misses the goal.
std::vector<std::int32_t> RouteOfPath(const PositionGraph& graph, std::int32_t start, std::int32_t goal,
                                      const std::vector<std::int32_t>& path) {
    std::vector<std::int32_t> route{start};
    for (const std::int32_t code : path) {
        // The code indexes the exits of a position directly, so anything outside 0 to 3 has to be
        // refused first.
        if (code < 0 || code > 3) return {};
        const std::int32_t next = graph.Next(route.back())[static_cast<std::size_t>(code)];
        if (next < 0) return {};
        route.push_back(next);
    }
    // An empty path gives the start alone, which passes only when the start is the goal.
    return route.back() == goal ? route : std::vector<std::int32_t>{};
}

// Block centre in half cells.
std::array<std::int32_t, 2> Centre(CubePosition p, std::int32_t n) {
    // Doubling keeps the centre of an even block whole. With n = 2 and x = 3 along x, the block
    // covers cells 3 and 4, its centre is 3.5, and the result is 6 + 1 = 7.
    std::array<std::int32_t, 2> c{2 * p.x, 2 * p.y};
    if (p.state == kStateAlongX) c[0] += n - 1;
    if (p.state == kStateAlongY) c[1] += n - 1;
    return c;
}

}  // namespace

// Gives one flag per roll of the route, so the goal has none and the result is one shorter than
// the route. A flag is set when at least two exits, not counting the way back, stay open with the
// current position blocked.
std::vector<bool> RouteDecisions(const PositionGraph& graph, const std::vector<std::int32_t>& route) {
    std::vector<bool> decisions;
    if (route.size() < 2) return decisions;
    const std::int32_t goal = route.back();
    Region region;
    for (std::size_t i = 0; i + 1 < route.size(); ++i) {
        const std::int32_t at = route[i];
        const std::int32_t back = i > 0 ? route[i - 1] : -1;
        int open = 0;
        for (const std::int32_t next : graph.Next(at)) {
            if (next < 0 || next == back) continue;
            bool sawGoal = false;
            // Blocking the current position asks what the exit offers without turning round. The
            // limit keeps this cheap: one position more than kPocketSize already proves that the
            // exit is no mere pocket.
            const std::int32_t size = region.Behind(graph, next, at, goal, kPocketSize, sawGoal);
            if (sawGoal || size > kPocketSize) ++open;
        }
        // On a shortest route the next roll is itself one of the open exits, since the rest of the
        // route never comes back here. A decision therefore means at least one other exit worth
        // considering.
        decisions.push_back(open >= 2);
    }
    return decisions;
}

std::int32_t LongestQuietRun(const std::vector<bool>& decisions) {
    std::int32_t longest = 0, run = 0;
    for (const bool decision : decisions) {
        // A decision resets the run. For the flags yes, no, no, yes, no the run goes 0, 1, 2, 0, 1
        // and the result is 2.
        run = decision ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

std::vector<bool> TrapPositions(const PositionGraph& graph, const std::vector<std::int32_t>& route) {
    std::vector<bool> traps;
    if (route.size() < 2) return traps;
    const std::int32_t optimum = static_cast<std::int32_t>(route.size()) - 1;
    const std::int32_t goal = route.back();
    Region region;
    for (std::size_t i = 0; i + 1 < route.size(); ++i) {
        const std::int32_t at = route[i];
        const std::int32_t back = i > 0 ? route[i - 1] : -1;
        traps.push_back(false);
        for (const std::int32_t next : graph.Next(at)) {
            if (next < 0 || next == back || next == route[i + 1]) continue;
            bool sawGoal = false;
            const std::int32_t size = region.Behind(graph, next, at, goal, 0, sawGoal);
            if (sawGoal ? static_cast<std::int32_t>(i) + 1 + region.goalRolls >= optimum + kTrapDetour
                        : size >= kTrapPocket)
                traps.back() = true;
        }
    }
    return traps;
}

std::vector<std::array<std::int32_t, 2>> TrapRolls(const PositionGraph& graph,
                                                   const std::vector<std::int32_t>& route) {
    std::vector<std::array<std::int32_t, 2>> rolls;
    if (route.size() < 2) return rolls;
    const std::int32_t optimum = static_cast<std::int32_t>(route.size()) - 1;
    const std::int32_t goal = route.back();
    Region region;
    for (std::size_t i = 0; i + 1 < route.size(); ++i) {
        const std::int32_t at = route[i];
        const std::int32_t back = i > 0 ? route[i - 1] : -1;
        for (const std::int32_t next : graph.Next(at)) {
            if (next < 0 || next == back || next == route[i + 1]) continue;
            bool sawGoal = false;
            const std::int32_t size = region.Behind(graph, next, at, goal, 0, sawGoal);
            if (sawGoal ? static_cast<std::int32_t>(i) + 1 + region.goalRolls >= optimum + kTrapDetour
                        : size >= kTrapPocket)
                rolls.push_back({static_cast<std::int32_t>(i), next});
        }
    }
    return rolls;
}

std::int32_t CountTraps(const PositionGraph& graph, const std::vector<std::int32_t>& route) {
    return static_cast<std::int32_t>(TrapRolls(graph, route).size());
}

std::vector<bool> CostlyDecisions(const PositionGraph& graph, const std::vector<std::int32_t>& route,
                                  const std::vector<std::int32_t>& fromGoal) {
    std::vector<bool> costly;
    if (route.size() < 2) return costly;
    const std::int32_t goal = route.back();
    Region region;
    for (std::size_t i = 0; i + 1 < route.size(); ++i) {
        const std::int32_t at = route[i];
        const std::int32_t back = i > 0 ? route[i - 1] : -1;
        int open = 0;
        bool offRoute = false;
        for (const std::int32_t next : graph.Next(at)) {
            if (next < 0 || next == back) continue;
            bool sawGoal = false;
            const std::int32_t size = region.Behind(graph, next, at, goal, kPocketSize, sawGoal);
            if (!sawGoal && size <= kPocketSize) continue;
            ++open;
            if (fromGoal[static_cast<std::size_t>(next)] != fromGoal[static_cast<std::size_t>(at)] - 1)
                offRoute = true;
        }
        costly.push_back(open >= 2 && offRoute);
    }
    return costly;
}

double PlayGames(const PositionGraph& graph, const std::vector<std::int32_t>& nearness, std::int32_t start,
                 std::int32_t goal, std::int64_t cap, double randomShare, std::int32_t tries,
                 std::uint64_t seed) {
    if (tries <= 0) return 0.0;
    if (start == goal) return 1.0;
    Random random(seed);
    std::int32_t solved = 0;
    std::array<std::int32_t, 4> choices{};
    for (std::int32_t game = 0; game < tries; ++game) {
        // A game in which the player never drew (no ties, no random rolls) leaves the random as it
        // was, so every game after it is the same game: its result stands for all of them.
        bool drew = false;
        bool reached = false;
        std::int32_t at = start, back = -1;
        for (std::int64_t roll = 0; roll < cap; ++roll) {
            int count = 0;
            for (const std::int32_t next : graph.Next(at))
                if (next >= 0 && next != back) choices[static_cast<std::size_t>(count++)] = next;
            if (count == 0) {
                if (back < 0) break;  // nowhere to go at all
                choices[0] = back;
                count = 1;
            }
            std::int32_t chosen = -1;
            if (count > 1 && randomShare > 0.0) drew = true;
            if (count > 1 && randomShare > 0.0 && random.Chance(randomShare)) {
                chosen = choices[random.Below(static_cast<std::uint32_t>(count))];
            } else {
                std::int32_t best = -1, ties = 0;
                for (int k = 0; k < count; ++k) {
                    const std::int32_t near =
                        nearness[static_cast<std::size_t>(choices[static_cast<std::size_t>(k)])];
                    if (best < 0 || near < best) {
                        best = near;
                        ties = 0;
                    }
                    if (near == best)
                        choices[static_cast<std::size_t>(ties++)] = choices[static_cast<std::size_t>(k)];
                }
                if (ties > 1) drew = true;
                chosen = choices[ties > 1 ? random.Below(static_cast<std::uint32_t>(ties)) : 0];
            }
            back = at;
            at = chosen;
            if (at == goal) {
                reached = true;
                break;
            }
        }
        if (!drew) {
            if (reached) solved += tries - game;
            break;
        }
        if (reached) ++solved;
    }
    return static_cast<double>(solved) / tries;
}

std::vector<std::int32_t> CentreNearness(const PositionGraph& graph, std::int32_t cubeSize,
                                         std::int32_t goal) {
    const auto goalCentre = Centre(graph.Position(goal), cubeSize);
    std::vector<std::int32_t> nearness(static_cast<std::size_t>(graph.Size()), 0);
    for (std::int32_t i = 0; i < graph.Size(); ++i) {
        if (!graph.Rests(i)) continue;
        const auto c = Centre(graph.Position(i), cubeSize);
        nearness[static_cast<std::size_t>(i)] =
            std::abs(c[0] - goalCentre[0]) + std::abs(c[1] - goalCentre[1]);
    }
    return nearness;
}

double PlayerSuccess(const PositionGraph& graph, std::int32_t cubeSize, std::int32_t start, std::int32_t goal,
                     std::int32_t optimum, double randomShare, std::int32_t tries, std::int32_t capFactor,
                     std::uint64_t seed) {
    if (tries <= 0 || optimum < 0) return 0.0;
    if (start == goal) return 1.0;
    return PlayGames(graph, CentreNearness(graph, cubeSize, goal), start, goal,
                     static_cast<std::int64_t>(capFactor) * std::max(1, optimum), randomShare, tries, seed);
}

std::vector<std::int32_t> GroundNearness(const MapData& map, const PositionGraph& graph, std::int32_t goal) {
    // Steps from each ground cell to the goal's cells along the ground (4 neighbours).
    const std::int32_t w = map.boardSizeX, h = map.boardSizeY;
    std::vector<std::int32_t> steps(static_cast<std::size_t>(w * h), -1), queue;
    auto ground = [&](std::int32_t x, std::int32_t y) {
        return x >= 0 && y >= 0 && x < w && y < h && map.data(x, y) == MapStatus::k_hasGround;
    };
    for (const auto& [x, y] : BlockCells(graph.Position(goal), map.cubeSize)) {
        if (!ground(x, y) || steps[static_cast<std::size_t>(y * w + x)] >= 0) continue;
        steps[static_cast<std::size_t>(y * w + x)] = 0;
        queue.push_back(y * w + x);
    }
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const std::int32_t x = queue[head] % w, y = queue[head] / w;
        for (const auto& [dx, dy] : {std::array<std::int32_t, 2>{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            if (!ground(x + dx, y + dy) || steps[static_cast<std::size_t>((y + dy) * w + x + dx)] >= 0)
                continue;
            steps[static_cast<std::size_t>((y + dy) * w + x + dx)] =
                steps[static_cast<std::size_t>(queue[head])] + 1;
            queue.push_back((y + dy) * w + x + dx);
        }
    }
    // A position is as near as its cells are on average (in cells, scaled by the block length
    // so that a standing and a lying block compare).
    std::vector<std::int32_t> nearness(static_cast<std::size_t>(graph.Size()), 0);
    const std::int32_t far = 4 * w * h;
    for (std::int32_t i = 0; i < graph.Size(); ++i) {
        if (!graph.Rests(i)) continue;
        const auto cells = BlockCells(graph.Position(i), map.cubeSize);
        std::int32_t sum = 0;
        for (const auto& [x, y] : cells) {
            const std::int32_t s = ground(x, y) ? steps[static_cast<std::size_t>(y * w + x)] : -1;
            sum += s >= 0 ? s : far;
        }
        nearness[static_cast<std::size_t>(i)] =
            cells.empty() ? far : sum * map.cubeSize / static_cast<std::int32_t>(cells.size());
    }
    return nearness;
}

double GroundPlayerSuccess(const MapData& map, const PositionGraph& graph, std::int32_t start,
                           std::int32_t goal, std::int32_t optimum, double randomShare, std::int32_t tries,
                           std::int32_t capFactor, std::uint64_t seed) {
    if (tries <= 0 || optimum < 0) return 0.0;
    if (start == goal) return 1.0;
    return PlayGames(graph, GroundNearness(map, graph, goal), start, goal,
                     static_cast<std::int64_t>(capFactor) * std::max(1, optimum), randomShare, tries, seed);
}

// The graph is only working space, and it is left holding the open board: indices taken from it
// before this call no longer apply. The result is negative when the start or goal cannot rest, or
// when no way exists even on open ground.
std::int32_t OpenOptimum(const MapData& map, PositionGraph& graph) {
    MapData open;
    open.boardSizeX = map.boardSizeX;
    open.boardSizeY = map.boardSizeY;
    open.cubeSize = map.cubeSize;
    open.data = MapGrid(map.boardSizeX, map.boardSizeY);
    for (std::int32_t y = 0; y < map.boardSizeY; ++y)
        for (std::int32_t x = 0; x < map.boardSizeX; ++x) open.data(x, y) = MapStatus::k_hasGround;
    graph.Build(open);
    const std::int32_t start = graph.Index(map.cubeStartPosition);
    const std::int32_t goal = graph.Index(map.cubeFinalPosition);
    if (start < 0 || goal < 0 || !graph.Rests(start) || !graph.Rests(goal)) return -1;
    std::vector<std::int32_t> dist, queue;
    graph.Distances(start, dist, queue);
    return dist[static_cast<std::size_t>(goal)];
}

std::int32_t OpenSquares(const MapData& map) {
    std::int32_t squares = 0;
    for (std::int32_t y = 0; y + 3 <= map.boardSizeY; ++y) {
        for (std::int32_t x = 0; x + 3 <= map.boardSizeX; ++x) {
            bool open = true;
            for (std::int32_t dy = 0; dy < 3 && open; ++dy)
                for (std::int32_t dx = 0; dx < 3 && open; ++dx)
                    open = map.data(x + dx, y + dy) == MapStatus::k_hasGround;
            squares += open ? 1 : 0;
        }
    }
    return squares;
}

double RouteCoverage(const MapData& map, const PositionGraph& graph, const std::vector<std::int32_t>& route,
                     std::int32_t groundCells) {
    if (groundCells <= 0) return 0.0;
    std::vector<bool> covered(static_cast<std::size_t>(map.boardSizeX * map.boardSizeY), false);
    std::int32_t count = 0;
    for (const std::int32_t at : route) {
        for (const auto& [x, y] : BlockCells(graph.Position(at), map.cubeSize)) {
            if (!map.data.Contains(x, y)) continue;
            const auto cell = static_cast<std::size_t>(y * map.boardSizeX + x);
            if (!covered[cell]) ++count;
            covered[cell] = true;
        }
    }
    return static_cast<double>(count) / groundCells;
}

LevelMeasures Measure(const MapData& map, const PlayerOptions& players) {
    LevelMeasures m;
    for (std::int32_t y = 0; y < map.data.SizeY(); ++y) {
        for (std::int32_t x = 0; x < map.data.SizeX(); ++x) {
            if (map.data(x, y) == MapStatus::k_hasGround) ++m.groundCells;
            if (map.data(x, y) == MapStatus::k_hasObject) ++m.obstacleCells;
        }
    }
    m.openSquares = OpenSquares(map);
    PositionGraph graph;
    m.openOptimum = OpenOptimum(map, graph);
    graph.Build(map);
    m.resting = graph.RestingCount();
    const std::int32_t start = graph.Index(map.cubeStartPosition);
    const std::int32_t goal = graph.Index(map.cubeFinalPosition);
    if (start < 0 || goal < 0 || !graph.Rests(start) || !graph.Rests(goal)) return m;

    std::vector<std::int32_t> fromStart, fromGoal, queue;
    m.reachable = graph.Distances(start, fromStart, queue);
    graph.Distances(goal, fromGoal, queue);
    std::int32_t degrees = 0;
    for (std::int32_t i = 0; i < graph.Size(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (fromStart[at] < 0) continue;
        int exits = 0;
        for (const std::int32_t target : graph.Next(i)) exits += target >= 0 ? 1 : 0;
        degrees += exits;
        if (exits == 1 && i != start && i != goal) ++m.deadEnds;
    }
    m.edges = degrees / 2;
    m.cycles = m.edges - m.reachable + 1;
    m.optimum = fromStart[static_cast<std::size_t>(goal)];
    if (m.optimum < 0) return m;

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
            if (fromStart[to] == fromStart[at] + 1 && fromStart[to] + fromGoal[to] == m.optimum)
                ways[to] = std::min(kRouteCountCap, ways[to] + ways[at]);
        }
    }
    m.shortestRoutes = ways[static_cast<std::size_t>(goal)];

    std::vector<std::int32_t> route = RouteOfPath(graph, start, goal, map.path);
    if (static_cast<std::int32_t>(route.size()) != m.optimum + 1)
        route = BreadthFirstRoute(graph, start, fromGoal);
    const std::vector<bool> decisions = RouteDecisions(graph, route);
    m.decisions = static_cast<std::int32_t>(std::count(decisions.begin(), decisions.end(), true));
    m.density = m.optimum > 0 ? static_cast<double>(m.decisions) / m.optimum : 0.0;
    m.longestQuiet = LongestQuietRun(decisions);
    m.traps = CountTraps(graph, route);
    const std::vector<bool> costly = CostlyDecisions(graph, route, fromGoal);
    const std::vector<bool> traps = TrapPositions(graph, route);
    m.costlyDecisions = static_cast<std::int32_t>(std::count(costly.begin(), costly.end(), true));
    std::vector<bool> costlyOrTrap(costly.size());
    for (std::size_t i = 0; i < costly.size(); ++i) costlyOrTrap[i] = costly[i] || traps[i];
    m.longestCostlyQuiet = LongestQuietRun(costlyOrTrap);
    m.coverage = RouteCoverage(map, graph, route, m.groundCells);
    m.ideas = ReadIdeas(map, graph, start, goal, route, fromStart, fromGoal, true);

    m.greedySuccess = PlayerSuccess(graph, map.cubeSize, start, goal, m.optimum, 0.0, players.tries,
                                    players.capFactor, players.seed);
    m.eGreedySuccess = PlayerSuccess(graph, map.cubeSize, start, goal, m.optimum, players.randomShare,
                                     players.tries, players.capFactor, players.seed + 1);
    m.groundSuccess = GroundPlayerSuccess(map, graph, start, goal, m.optimum, players.randomShare,
                                          players.tries, players.capFactor, players.seed + 2);
    return m;
}

// Walks downhill on the distances to the goal, one less per roll; among equal exits the first in
// the graph's order wins, so the route is repeatable. fromGoal must come from Distances on this
// same graph: the loop relies on each position having a neighbour one closer. An unreachable goal
// gives an empty route.
std::vector<std::int32_t> BreadthFirstRoute(const PositionGraph& graph, std::int32_t start,
                                            const std::vector<std::int32_t>& fromGoal) {
    std::vector<std::int32_t> route;
    if (start < 0 || fromGoal[static_cast<std::size_t>(start)] < 0) return route;
    route.push_back(start);
    while (fromGoal[static_cast<std::size_t>(route.back())] > 0) {
        const std::int32_t at = route.back();
        for (const std::int32_t next : graph.Next(at)) {
            if (next >= 0 &&
                fromGoal[static_cast<std::size_t>(next)] == fromGoal[static_cast<std::size_t>(at)] - 1) {
                route.push_back(next);
                break;
            }
        }
    }
    return route;
}

std::vector<double> Ranks(const std::vector<double>& values) {
    std::vector<std::size_t> order(values.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t x, std::size_t y) { return values[x] < values[y]; });
    std::vector<double> ranks(values.size());
    for (std::size_t i = 0; i < order.size();) {
        std::size_t j = i;
        while (j + 1 < order.size() && values[order[j + 1]] == values[order[i]]) ++j;
        for (std::size_t k = i; k <= j; ++k) ranks[order[k]] = (static_cast<double>(i + j) / 2.0) + 1.0;
        i = j + 1;
    }
    return ranks;
}

double RankCorrelation(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size() || a.size() < 2) return 0.0;
    const std::vector<double> ra = Ranks(a), rb = Ranks(b);
    const double n = static_cast<double>(a.size());
    double ma = 0, mb = 0;
    for (std::size_t i = 0; i < ra.size(); ++i) {
        ma += ra[i] / n;
        mb += rb[i] / n;
    }
    double cov = 0, va = 0, vb = 0;
    for (std::size_t i = 0; i < ra.size(); ++i) {
        cov += (ra[i] - ma) * (rb[i] - mb);
        va += (ra[i] - ma) * (ra[i] - ma);
        vb += (rb[i] - mb) * (rb[i] - mb);
    }
    return va > 0 && vb > 0 ? cov / std::sqrt(va * vb) : 0.0;
}

// The smallest number of cells in which the two boards' ground differs, over the eight images of b
// and the ways to slide the smaller extent within the larger on each axis. Water, obstacles and
// cells off the board all count as no ground, and start and goal are not compared.
std::int32_t NearDuplicateDistance(const MapData& a, const MapData& b) {
    if (a.cubeSize != b.cubeSize) return kFarApart;
    auto ground = [](const MapData& m, std::int32_t x, std::int32_t y) {
        return m.data.Contains(x, y) && m.data(x, y) == MapStatus::k_hasGround;
    };
    std::int32_t best = kFarApart;
    for (std::int32_t t = 0; t < 8; ++t) {
        const MapData image = Transformed(b, t);
        const std::int32_t dw = a.boardSizeX - image.boardSizeX, dh = a.boardSizeY - image.boardSizeY;
        // With a 6 wide and the image 4, ox runs from 0 to 2; with the widths swapped it runs from
        // -2 to 0.
        for (std::int32_t ox = std::min(0, dw); ox <= std::max(0, dw); ++ox) {
            for (std::int32_t oy = std::min(0, dh); oy <= std::max(0, dh); ++oy) {
                // image cell (x, y) lies on a's cell (x + ox, y + oy)
                const std::int32_t x0 = std::min(0, ox), y0 = std::min(0, oy);
                // The window covers both boards, so ground of one that sticks out past the other
                // counts as a difference.
                const std::int32_t x1 = std::max(a.boardSizeX, image.boardSizeX + ox);
                const std::int32_t y1 = std::max(a.boardSizeY, image.boardSizeY + oy);
                std::int32_t differ = 0;
                // Once a placement reaches the best count it cannot improve on it, so the
                // remaining rows are skipped; the partial count does no harm to the minimum.
                for (std::int32_t y = y0; y < y1 && differ < best; ++y)
                    for (std::int32_t x = x0; x < x1; ++x)
                        differ += ground(a, x, y) != ground(image, x - ox, y - oy) ? 1 : 0;
                best = std::min(best, differ);
            }
        }
    }
    return best;
}

}  // namespace tumbrix::levelgen
