// Block cells and the on-ground check used by the level checks and tumbrix-levels show. Standard library and
// the board only.
#include "levels/BlockCells.h"

#include "levels/LevelText.h"

namespace tumbrix {

// The position names the block's lowest cell and the block extends towards larger x or y. With
// cubeSize 3, position (2, 1) in state 1 covers [2, 1], [3, 1] and [4, 1].
std::vector<Cell> BlockCells(const CubePosition& position, std::int32_t cubeSize) {
    std::vector<Cell> cells;
    if (!WhyNotBlockLength(cubeSize).empty()) return cells;
    // Widened before the loops add i, so a position near the 32-bit limit cannot overflow.
    const std::int64_t x = position.x;
    const std::int64_t y = position.y;
    switch (position.state) {
        case kStateStanding:
            cells.push_back({x, y});
            break;
        case kStateAlongX:
            for (std::int64_t i = 0; i < cubeSize; ++i) cells.push_back({x + i, y});
            break;
        case kStateAlongY:
            for (std::int64_t i = 0; i < cubeSize; ++i) cells.push_back({x, y + i});
            break;
        default:
            break;
    }
    return cells;
}

std::string WhyNotBlockLength(std::int32_t cubeSize) {
    if (cubeSize >= kMinCubeSize && cubeSize <= kMaxCubeSize) return {};
    return "cubeSize is " + std::to_string(cubeSize) + "; a block is " + std::to_string(kMinCubeSize) +
           " to " + std::to_string(kMaxCubeSize) + " cells long";
}

std::string WhyNotOnGround(const MapData& board, const CubePosition& position) {
    if (const std::string why = WhyNotBlockLength(board.cubeSize); !why.empty()) return why;
    // This has to come before the loop: BlockCells gives an empty list for an unknown state, and a
    // loop over no cells would end in the "on ground" answer.
    if (position.state < 0 || position.state > 2)
        return "state " + std::to_string(position.state) +
               " is not an orientation (0 standing, 1 along x, 2 along y)";
    for (const Cell& cell : BlockCells(position, board.cubeSize)) {
        const std::string where = "cell [" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + "]";
        // The bounds test must precede the board lookup. It also makes the narrowing casts below
        // lossless, since a cell that passes lies within the board's own sizes.
        if (cell.x < 0 || cell.y < 0 || cell.x >= board.boardSizeX || cell.y >= board.boardSizeY)
            return where + " is off the " + std::to_string(board.boardSizeX) + " x " +
                   std::to_string(board.boardSizeY) + " board";
        const MapStatus kind =
            board.data(static_cast<std::int32_t>(cell.x), static_cast<std::int32_t>(cell.y));
        // The first bad cell, counted from the position outwards, decides the message.
        if (kind == MapStatus::k_noGround) return where + " is water";
        if (kind == MapStatus::k_hasObject) return where + " holds an obstacle";
    }
    return {};
}

}  // namespace tumbrix
