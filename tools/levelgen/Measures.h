// What a board asks of a player, measured on its graph of positions from its start to its goal:
// the true optimum (breadth-first), the decisions met along an optimal route, the traps beside
// it, the independent cycles (alternative routes), and how often two naive simulated players
// (greedy and e-greedy) get through. Relies on PositionGraph. Does not run the game's own search.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/MapData.h"
#include "tools/levelgen/Ideas.h"

namespace tumbrix::levelgen {

class PositionGraph;

// Route counts are capped here so that open boards cannot overflow them.
inline constexpr std::int64_t kRouteCountCap = 1'000'000'000'000;

// A roll leads into a pocket when the region behind it (the positions reachable from where it
// lands without passing back through the position it left) holds at most this many positions
// and not the goal: rolling there is no choice, the block can only come back.
inline constexpr std::int32_t kPocketSize = 2;
// An off-route roll is a trap when, without coming back through the position it left, the goal
// costs at least this many rolls more than the optimum ...
inline constexpr std::int32_t kTrapDetour = 6;
// ... or leads into a region without the goal of at least this many positions.
inline constexpr std::int32_t kTrapPocket = 4;

// How the naive players are run.
struct PlayerOptions {
    std::int32_t tries = 1000;    // games per player
    std::int32_t capFactor = 10;  // a game ends unsolved after capFactor x optimum rolls
    double randomShare = 0.2;     // the e-greedy player's share of random rolls
    std::uint64_t seed = 0x5EED;  // both players' random source (ties, random rolls)
};

struct LevelMeasures {
    std::int32_t optimum = -1;        // fewest rolls from start to goal; -1 when unreachable
    std::int32_t openOptimum = -1;    // the optimum with every cell of the board plain ground: how
                                      // far the goal is, as against how far the board makes it
    std::int32_t resting = 0;         // positions where the block can rest on this board
    std::int32_t reachable = 0;       // of those, reachable from the start (start included)
    std::int32_t edges = 0;           // rolls between reachable positions (each pair once)
    std::int32_t cycles = 0;          // independent cycles: edges - reachable + 1
    std::int32_t deadEnds = 0;        // reachable positions, start and goal aside, with one roll out
    std::int64_t shortestRoutes = 0;  // distinct shortest routes (capped)

    // Along the measured optimal route (see Measure): a position is a decision when at least two
    // of its rolls, the roll straight back aside, lead out of pockets (kPocketSize).
    std::int32_t decisions = 0;
    double density = 0.0;           // decisions / optimum
    std::int32_t longestQuiet = 0;  // most consecutive rolls of the route that start on no decision
    std::int32_t traps = 0;         // off-route rolls from route positions that are traps

    // Decisions whose choices cost: at least one of the rolls out of pockets leads off every
    // shortest route (a free choice is one where every such roll stays on one), and the longest
    // run of rolls of the route that start on neither a costly decision nor a trap.
    std::int32_t costlyDecisions = 0;
    std::int32_t longestCostlyQuiet = 0;
    // Share of the ground the block covers along the route (0..1): a tour covers most of it.
    double coverage = 0.0;

    double greedySuccess = 0.0;   // share of the greedy player's games that reach the goal
    double eGreedySuccess = 0.0;  // the same for the e-greedy player
    // The same for the ground-reading player: it heads for the goal along the ground, round
    // water and boxes (the cells' distance on the ground), blind to the block's orientation,
    // with the e-greedy player's share of random rolls.
    double groundSuccess = 0.0;

    std::int32_t groundCells = 0;
    std::int32_t obstacleCells = 0;
    // 3 x 3 windows of the board that are ground throughout: open fields where a choice is free.
    std::int32_t openSquares = 0;
    // The ideas the route turns on (crossings only standing or only lying, and the others).
    IdeaReading ideas;
};

// The 3 x 3 windows of the board that are ground throughout.
std::int32_t OpenSquares(const MapData& map);
// Share of the board's ground the block covers at the route's positions (graph indices).
double RouteCoverage(const MapData& map, const PositionGraph& graph, const std::vector<std::int32_t>& route,
                     std::int32_t groundCells);

// Measures the board from map.cubeStartPosition to map.cubeFinalPosition along its stored path
// when that replays to the goal in the optimal number of rolls, otherwise along the
// breadth-first route (FindShortestRoute's choice among equals). The grid must match the sizes
// and the block length must be at least 1; a start or goal that does not rest gives optimum -1
// and zero counts. players.tries 0 skips the players (both rates 0).
LevelMeasures Measure(const MapData& map, const PlayerOptions& players = {});

// The optimum from start to goal with every cell of the board plain ground (-1 when start or
// goal lies off the board). graph is scratch space.
class PositionGraph;
std::int32_t OpenOptimum(const MapData& map, PositionGraph& graph);

// Graph-level pieces, shared with the generator's inner loop. `route` is a list of graph indices
// from the start to the goal, one per position (so optimum + 1 entries).
class PositionGraph;
std::vector<bool> RouteDecisions(const PositionGraph& graph, const std::vector<std::int32_t>& route);
// The breadth-first route from start (FindShortestRoute's among equals: at each position the
// first direction, up, right, down, left, that brings the goal one roll nearer). fromGoal:
// breadth-first distances to the goal. Empty when the goal cannot be reached.
std::vector<std::int32_t> BreadthFirstRoute(const PositionGraph& graph, std::int32_t start,
                                            const std::vector<std::int32_t>& fromGoal);
// Longest run of consecutive route positions (the goal aside) that are not decisions.
std::int32_t LongestQuietRun(const std::vector<bool>& decisions);
// Per route position (the goal aside): a decision (as RouteDecisions) where a roll out of a
// pocket leads off every shortest route, by fromGoal, the breadth-first distances to the goal.
std::vector<bool> CostlyDecisions(const PositionGraph& graph, const std::vector<std::int32_t>& route,
                                  const std::vector<std::int32_t>& fromGoal);
// Per route position (the goal aside): one of its off-route rolls is a trap (as CountTraps).
std::vector<bool> TrapPositions(const PositionGraph& graph, const std::vector<std::int32_t>& route);
// The ground-reading player's success (see LevelMeasures::groundSuccess), in the terms of
// PlayerSuccess.
double GroundPlayerSuccess(const MapData& map, const PositionGraph& graph, std::int32_t start,
                           std::int32_t goal, std::int32_t optimum, double randomShare, std::int32_t tries,
                           std::int32_t capFactor, std::uint64_t seed);
// Off-route rolls from route positions that are traps: in the region behind the roll (not
// passing back through the position it left) the goal is at least kTrapDetour rolls further
// than by the route, or is not there and the region holds kTrapPocket positions or more.
std::int32_t CountTraps(const PositionGraph& graph, const std::vector<std::int32_t>& route);
// The same trap rolls one by one: {index on the route of the position rolled from, the position
// rolled to}.
std::vector<std::array<std::int32_t, 2>> TrapRolls(const PositionGraph& graph,
                                                   const std::vector<std::int32_t>& route);
// Share of `tries` games that reach the goal within capFactor x optimum rolls. The player rolls
// to the allowed position whose block centre lies nearest the goal's centre (Manhattan), ties
// broken at random, never straight back unless nothing else is allowed; with randomShare > 0 it
// rolls to a random allowed position (the roll back aside) that share of the time.
double PlayerSuccess(const PositionGraph& graph, std::int32_t cubeSize, std::int32_t start, std::int32_t goal,
                     std::int32_t optimum, double randomShare, std::int32_t tries, std::int32_t capFactor,
                     std::uint64_t seed);

// The naive players' common game: from start, `tries` games of at most `cap` rolls each; at every
// position the player rolls to the allowed position of least `nearness` (ties at random), never
// straight back unless nothing else is allowed, and to a random allowed one (the roll back aside)
// randomShare of the time. The share of games that reach the goal (1 when start is the goal).
double PlayGames(const PositionGraph& graph, const std::vector<std::int32_t>& nearness, std::int32_t start,
                 std::int32_t goal, std::int64_t cap, double randomShare, std::int32_t tries,
                 std::uint64_t seed);
// Nearness of every position to the goal as the e-greedy player judges it: the Manhattan distance
// of the block's centre from the goal's, in half cells.
std::vector<std::int32_t> CentreNearness(const PositionGraph& graph, std::int32_t cubeSize,
                                         std::int32_t goal);
// Nearness as the ground-reading player judges it: its cells' mean steps over ground to the goal's
// cells, scaled by the block length (see LevelMeasures::groundSuccess).
std::vector<std::int32_t> GroundNearness(const MapData& map, const PositionGraph& graph, std::int32_t goal);

// The rank of each value in the list, 1 for the smallest; equal values take their mean rank.
std::vector<double> Ranks(const std::vector<double>& values);

// Spearman's rank correlation of two lists of the same length (ties take their mean rank): 1
// when they order the items alike, -1 when reversed; 0 when fewer than two items or a list of
// one value throughout.
double RankCorrelation(const std::vector<double>& a, const std::vector<double>& b);

// The smallest number of cells in which the two boards differ (ground against water or obstacle;
// the rules treat those two alike) over the eight mirror and rotation images of b and every
// placement of the smaller board inside the larger one; cells outside a board count as water.
// Boards with different block lengths are different puzzles: kFarApart.
inline constexpr std::int32_t kFarApart = 1000;
std::int32_t NearDuplicateDistance(const MapData& a, const MapData& b);

}  // namespace tumbrix::levelgen
