// Which cells the block covers in a position, and whether it rests on ground there: the check
// behind "start and goal lie on ground". Wide arithmetic, so no position or block length from a
// file can overflow; block lengths outside 1..kMaxBoardSide are refused before any cell list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/MapData.h"

namespace tumbrix {

struct Cell {
    std::int64_t x;
    std::int64_t y;
};

// The cells of a block of length cubeSize at position; empty when the state is not 0, 1 or 2 or
// the length is outside 1..kMaxBoardSide.
std::vector<Cell> BlockCells(const CubePosition& position, std::int32_t cubeSize);

// The first reason the block at position does not rest on ground, or nothing when it lies wholly
// on k_hasGround cells. The one place that decides it; the texts below and the editor's live check
// only word it.
struct GroundFault {
    enum class Kind { BadLength, BadState, OffBoard, Water, Obstacle };
    Kind kind = Kind::OffBoard;
    Cell cell{0, 0};        // the cell at fault (OffBoard, Water, Obstacle)
    std::size_t part = 0;   // which of the block's cells it is, 0 the anchor
    std::size_t parts = 0;  // how many cells the block covers
};
std::optional<GroundFault> FindGroundFault(const MapData& board, const CubePosition& position);

// Empty when the block at position lies wholly on k_hasGround cells of the board; otherwise why
// not, e.g. "cell [3, 1] is water".
std::string WhyNotOnGround(const MapData& board, const CubePosition& position);

// Empty when cubeSize is a usable block length (1..kMaxBoardSide), otherwise why not.
std::string WhyNotBlockLength(std::int32_t cubeSize);

}  // namespace tumbrix
