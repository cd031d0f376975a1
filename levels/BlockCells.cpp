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

std::optional<GroundFault> FindGroundFault(const MapData& board, const CubePosition& position) {
    if (!WhyNotBlockLength(board.cubeSize).empty()) return GroundFault{GroundFault::Kind::BadLength};
    if (position.state < 0 || position.state > 2) return GroundFault{GroundFault::Kind::BadState};
    const std::vector<Cell> cells = BlockCells(position, board.cubeSize);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell& cell = cells[i];
        GroundFault fault{GroundFault::Kind::OffBoard, cell, i, cells.size()};
        if (cell.x < 0 || cell.y < 0 || cell.x >= board.boardSizeX || cell.y >= board.boardSizeY ||
            !board.data.Contains(static_cast<std::int32_t>(cell.x), static_cast<std::int32_t>(cell.y)))
            return fault;
        const MapStatus kind =
            board.data(static_cast<std::int32_t>(cell.x), static_cast<std::int32_t>(cell.y));
        if (kind == MapStatus::k_noGround) return fault.kind = GroundFault::Kind::Water, fault;
        if (kind == MapStatus::k_hasObject) return fault.kind = GroundFault::Kind::Obstacle, fault;
    }
    return std::nullopt;
}

std::string WhyNotOnGround(const MapData& board, const CubePosition& position) {
    const std::optional<GroundFault> fault = FindGroundFault(board, position);
    if (!fault) return {};
    const std::string where =
        "cell [" + std::to_string(fault->cell.x) + ", " + std::to_string(fault->cell.y) + "]";
    switch (fault->kind) {
        case GroundFault::Kind::BadLength:
            return WhyNotBlockLength(board.cubeSize);
        case GroundFault::Kind::BadState:
            return "state " + std::to_string(position.state) +
                   " is not an orientation (0 standing, 1 along x, 2 along y)";
        case GroundFault::Kind::OffBoard:
            return where + " is off the " + std::to_string(board.boardSizeX) + " x " +
                   std::to_string(board.boardSizeY) + " board";
        case GroundFault::Kind::Water:
            return where + " is water";
        case GroundFault::Kind::Obstacle:
            return where + " holds an obstacle";
    }
    return {};
}

}  // namespace tumbrix
