// What is wrong with a level record, as `tumbrix-levels check` and the import of a shared level
// code report it: the grid against the sizes, the block length, start and goal on ground, step
// against path, the path replayed with the rolling rules, and step against the true optimum.
// Relies on the rolling rules and the breadth-first route; reads no file and changes nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/ShortestPath.h"
#include "levels/MapSavedData.h"

namespace tumbrix {

struct LevelReport {
    std::vector<std::string> problems;  // the level cannot be played as stored
    std::vector<std::string> notes;     // playable, but the stored route is longer than the optimum
    ShortestRoute optimum;              // from the start; unreachable when the start is not on ground
};

// requireOptimal: a stored step above the optimum is a problem instead of a note.
LevelReport InspectLevel(const MapSavedData& record, bool requireOptimal);

// "up", "right", "down", "left", or "not a roll" for other codes.
std::string_view DirectionName(std::int32_t code);
// "1 0 3" (codes separated by single spaces); empty for an empty path.
std::string JoinCodes(const std::vector<std::int32_t>& codes);
// "(x, y, state)".
std::string PositionText(const CubePosition& position);

}  // namespace tumbrix
