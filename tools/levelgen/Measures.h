// How hard and how misleading a board is, measured on its position graph from its start to its
// goal: the true optimum (breadth-first) and the measures the generator ranks boards by. Relies
// on PositionGraph. Does not run the game's own search (the keep rules in Generator.h do).
#pragma once

#include <cstdint>

#include "core/MapData.h"

namespace tumbrix::levelgen {

// Route counts are capped here so that open boards cannot overflow them.
inline constexpr std::int64_t kRouteCountCap = 1'000'000'000'000;

struct LevelMeasures {
    std::int32_t optimum = -1;        // fewest rolls from start to goal; -1 when unreachable
    std::int32_t resting = 0;         // positions where the block can rest on this board
    std::int32_t reachable = 0;       // of those, reachable from the start (start included)
    double reachableShare = 0.0;      // reachable / resting: low when ground looks usable but is not
    std::int32_t deadEnds = 0;        // reachable positions, start and goal aside, with one roll out
    std::int32_t detours = 0;         // reachable positions that lie on no shortest route
    std::int32_t falseNear = 0;       // reachable positions near the goal (anchor within 2 cells)
                                      // that are at least half the optimum (and 4 rolls) from it
    std::int64_t shortestRoutes = 0;  // distinct shortest routes (capped)
    std::int64_t nearRoutes = 0;      // roll sequences of at most optimum + 2 rolls ending on the
                                      // goal (positions may repeat; capped)
    std::int32_t groundCells = 0;
    std::int32_t obstacleCells = 0;

    // One number for "how much the board misleads", higher is more: rewards dead ends, detours,
    // false nearness (counted up to the optimum) and unreachable resting places, penalises many
    // equally short routes.
    double Deceptiveness() const;
};

// Measures the board from map.cubeStartPosition to map.cubeFinalPosition. The grid must match
// the sizes and the block length must be at least 1; a start or goal that does not rest gives
// optimum -1 and zero counts.
LevelMeasures Measure(const MapData& map);

}  // namespace tumbrix::levelgen
