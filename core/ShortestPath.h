// Breadth-first shortest route of the block from a start to the board's goal, over positions
// (x, y, state) with the rolling rules. For level tools and checks (the true optimum of a board);
// relies on CanRoll's rules and the development log. Does not modify the board or log progress.
#pragma once

#include <cstdint>
#include <vector>

#include "core/MapData.h"

namespace tumbrix {

struct ShortestRoute {
    bool reachable = false;
    std::int32_t length = 0;         // rolls of the route; 0 when unreachable or start == goal
    std::vector<std::int32_t> path;  // direction codes, first roll first
    std::int64_t visited = 0;        // distinct positions reached, the start included
};

// The fewest rolls from `start` to map.cubeFinalPosition.
// - Among routes of that length it returns the one whose direction codes come first in the
//   order up, right, down, left at the first roll where they differ.
// - start == goal answers reachable with length 0. (FindSolution differs here: its routes must
//   leave the start and come back, so it never answers 0 rolls.)
// - The start's own rolls follow CanRoll exactly, except that a roll that would read a cell off
//   the grid counts as refused instead of throwing. A start whose anchor is off the grid, or whose
//   state is not 0, 1 or 2, has no rolls at all: unreachable unless it is the goal.
// - A board whose grid does not match its size, or whose block length is below 1, logs one line
//   and answers unreachable (unless start == goal).
// Cost: flat arrays sized to the board, allocated per call; no hashing.
ShortestRoute FindShortestRoute(const MapData& map, CubePosition start);

}  // namespace tumbrix
