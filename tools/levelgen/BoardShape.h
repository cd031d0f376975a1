// Shape operations on boards for the generator: ASCII rows in and out, pruning ground that no
// route can touch, cropping to the used cells, the eight mirror and rotation images of a board,
// and a key that is equal for a board and all of its images. Relies on PositionGraph for
// reachability. None of these keep step and path: callers search again after a change.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/MapData.h"

namespace tumbrix::levelgen {

// Rows of a board, first row = largest y (so "up" is up): '.' water, '#' ground, 'o' obstacle,
// 'S' the start's cells, 'G' the goal's cells (both on ground). The start and goal orientation
// follow from their cells: one cell standing, a row of n cells lying along x, a column lying
// along y. Start and goal may not share a cell in this form.
std::vector<std::string> DrawRows(const MapData& map, bool markStartAndGoal = true);
// Nothing (and a reason in error) when the rows are ragged, hold other characters, or the S or G
// cells are not exactly one block of length cubeSize.
std::optional<MapData> ParseRows(const std::vector<std::string>& rows, std::int32_t cubeSize,
                                 std::string& error);

// Turns every ground cell that no position reachable from the start covers into water, and every
// obstacle with no kept ground beside it (4 neighbours) into water. Returns the cells changed.
// A start that does not rest leaves the board as it is.
std::int32_t PruneUntouchable(MapData& map);

// Shrinks the board to the bounding box of its ground and obstacle cells, moving start and goal
// with it. A board with no such cell is left as it is.
void CropToContent(MapData& map);

// Image t (0..7) of the board: bit 2 swaps x and y, then bit 0 mirrors x and bit 1 mirrors y.
// Image 0 is the board itself. Start and goal move with their cells; step and path are cleared.
MapData Transformed(const MapData& map, std::int32_t t);

// Equal for boards whose cells are images of each other, with the same block length, wherever
// their start and goal are (one board with two starts is one puzzle played twice), obstacles and
// water counting alike (the rules treat them alike).
std::string CanonicalKey(const MapData& map);

}  // namespace tumbrix::levelgen
