// Rolling a stored route from a position by the rolling rules, as the level check, the editor's
// live check and the level generator all do: where the block ends, and the first move that is not
// a roll or that the rules refuse. Relies on CanRoll only; changes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/CanRoll.h"
#include "core/MapData.h"

namespace tumbrix {

struct ReplayedRoute {
    enum class Stop {
        Finished,  // every move rolled
        NotARoll,  // a code other than 0..3
        Refused,   // the rules refused the roll (or the block stood off the board)
    };
    Stop stop = Stop::Finished;
    std::size_t moves = 0;  // moves rolled before the stop; the failing move is path[moves]
    CubePosition end;       // where the block is after those moves

    bool finished() const { return stop == Stop::Finished; }
    // Every move rolled and the block rests on the board's goal.
    bool reachesGoal(const MapData& map) const { return finished() && end == map.cubeFinalPosition; }
};

ReplayedRoute ReplayRoute(const MapData& map, const CubePosition& from,
                          const std::vector<std::int32_t>& path);

}  // namespace tumbrix
