// The title screen's self-playing roll loop as direction codes, and the check that a board lets
// the block make every roll of it: the contract the "main" board is made to. Relies on CanRoll.
#pragma once

#include <cstdint>
#include <vector>

#include "core/MapData.h"

namespace tumbrix::levelgen {

// The first `count` rolls of the loop: three up, three right, then two each of down, right, up
// and left, for ever (0 0 0 1 1 1, then 2 2 1 1 0 0 3 3 repeated).
std::vector<std::int32_t> TitleLoopRolls(std::int32_t count);

// The index of the first roll of the first `count` loop rolls that the rules refuse from the
// board's start, or -1 when all are allowed.
std::int32_t FirstRefusedTitleRoll(const MapData& map, std::int32_t count);

}  // namespace tumbrix::levelgen
