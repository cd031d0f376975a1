// The rolling rules: whether the block may roll one step from a position, and where it lands.
// Every roll of the game goes through here (player block, solution search, editor). Relies on
// MapData's range-checked grid. Does not move any block itself and keeps no history.
#pragma once

#include <cstdint>

#include "core/MapData.h"

namespace tumbrix {

// Usage: write the block's position into `cube`, call one direction, and on true take `cube` as
// the new position. After every call `cube` holds the position the roll would reach, also when
// the answer is false. Only the coordinate that changes along the roll is checked against the
// board's edges; the other one is the caller's current position, which callers keep on the board.
// A cell read off the grid (a current position off the board) throws BoardRangeError. A `state`
// other than 0, 1 or 2 answers true and leaves `cube` unchanged.
struct CanRoll {
    const MapData* map = nullptr;  // not owned; must be set before any roll of a real state
    CubePosition cube;

    bool Up();     // towards larger y
    bool Down();   // towards smaller y
    bool Left();   // towards smaller x
    bool Right();  // towards larger x

    // Applies a direction code: 0 Up, 1 Right, 2 Down, 3 Left; any other code is not a roll and
    // answers false without touching `cube`.
    bool Roll(std::int32_t direction);
};

}  // namespace tumbrix
