// The board's own operations: the range-checked cell grid and CreateBoard for the editor.
// Relies only on the standard library. Level-file reading and writing (MapData::Load and
// MapData::Save) live in the levels library, not here.
#include "core/MapData.h"

#include <cstddef>

namespace tumbrix {
namespace {

std::string RangeMessage(std::int32_t x, std::int32_t y, std::int32_t sizeX, std::int32_t sizeY) {
    return "BoardRangeError: cell [" + std::to_string(x) + ", " + std::to_string(y) + "] is outside the " +
           std::to_string(sizeX) + " x " + std::to_string(sizeY) + " board";
}

// A grid with a negative side cannot exist; refusing it here keeps the size invariant simple for
// every reader of the grid.
std::size_t CellCount(std::int32_t sizeX, std::int32_t sizeY) {
    if (sizeX < 0 || sizeY < 0) {
        throw std::invalid_argument("MapGrid: board size " + std::to_string(sizeX) + " x " +
                                    std::to_string(sizeY) + " is negative");
    }
    return static_cast<std::size_t>(sizeX) * static_cast<std::size_t>(sizeY);
}

}  // namespace

BoardRangeError::BoardRangeError(std::int32_t x, std::int32_t y, std::int32_t sizeX, std::int32_t sizeY)
    : std::out_of_range(RangeMessage(x, y, sizeX, sizeY)) {}

MapGrid::MapGrid(std::int32_t sizeX, std::int32_t sizeY, MapStatus fill)
    : sizeX_(sizeX), sizeY_(sizeY), cells_(CellCount(sizeX, sizeY), fill) {}

MapStatus& MapGrid::operator()(std::int32_t x, std::int32_t y) {
    if (!Contains(x, y)) throw BoardRangeError(x, y, sizeX_, sizeY_);
    return cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(sizeX_) +
                  static_cast<std::size_t>(x)];
}

MapStatus MapGrid::operator()(std::int32_t x, std::int32_t y) const {
    if (!Contains(x, y)) throw BoardRangeError(x, y, sizeX_, sizeY_);
    return cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(sizeX_) +
                  static_cast<std::size_t>(x)];
}

void MapData::CreateBoard(std::int32_t x, std::int32_t y) {
    // The grid is built first so that a refused size leaves the board as it was.
    MapGrid grid(x, y, MapStatus::k_noGround);
    boardSizeX = x;
    boardSizeY = y;
    data = std::move(grid);
    // The editor shows the start four columns left of the board and the goal four rows above it.
    cubeStartPosition.x = -4;
    cubeFinalPosition.x = -4;
    cubeFinalPosition.y = 4;
}

}  // namespace tumbrix
