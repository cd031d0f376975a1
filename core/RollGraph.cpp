// Resting positions of a board, computed from runs of ground cells so a lying block costs no
// more to test than a standing one. Relies on MapData's grid; reads only cells inside it.
#include "core/RollGraph.h"

#include <cstdint>

namespace tumbrix::detail {

std::optional<std::string> RollGraph::Unsearchable(const MapData& map) {
    if (map.data.SizeX() != map.boardSizeX || map.data.SizeY() != map.boardSizeY) {
        return "board size " + std::to_string(map.boardSizeX) + " x " + std::to_string(map.boardSizeY) +
               " does not match its grid of " + std::to_string(map.data.SizeX()) + " x " +
               std::to_string(map.data.SizeY());
    }
    // The three orientations share one index space of 3 * W * H held in 32 bits, so the product is
    // widened first: 30000 x 30000 gives 2,700,000,000, above INT32_MAX, and is refused.
    if (3 * static_cast<std::int64_t>(map.boardSizeX) * map.boardSizeY > INT32_MAX) {
        return "board of " + std::to_string(map.boardSizeX) + " x " + std::to_string(map.boardSizeY) +
               " cells is too large to search";
    }
    // With a length of 0, the test run >= n in Build would hold even on water, so every lying
    // position would count as resting.
    if (map.cubeSize < 1) {
        return "block length " + std::to_string(map.cubeSize) + " is not a block";
    }
    return std::nullopt;
}

void RollGraph::Build(const MapData& map) {
    width_ = map.data.SizeX();
    height_ = map.data.SizeY();
    length_ = map.cubeSize;
    const std::size_t plane = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    // One plane per state, in the order 0, 1, 2 that Index relies on.
    rests_.assign(3 * plane, 0);
    std::uint8_t* standing = rests_.data();
    std::uint8_t* alongX = standing + plane;
    std::uint8_t* alongY = alongX + plane;
    const std::int64_t n = length_;

    for (std::int32_t y = 0; y < height_; ++y) {
        std::int64_t run = 0;  // ground cells from x to the right, x included
        // Going right to left has the run ready at the anchor, the block's leftmost cell. With n =
        // 2, the row ground, ground, water, ground gives runs 2, 1, 0, 1, so only x = 0 rests.
        for (std::int32_t x = width_ - 1; x >= 0; --x) {
            const bool ground = map.data(x, y) == MapStatus::k_hasGround;
            run = ground ? run + 1 : 0;
            const std::size_t at = static_cast<std::size_t>(y) * width_ + x;
            standing[at] = ground ? 1 : 0;
            alongX[at] = run >= n ? 1 : 0;
        }
    }
    // Must follow the first pass, whose standing plane it reads as the ground map.
    for (std::int32_t x = 0; x < width_; ++x) {
        std::int64_t run = 0;  // ground cells from y upwards, y included
        for (std::int32_t y = height_ - 1; y >= 0; --y) {
            const std::size_t at = static_cast<std::size_t>(y) * width_ + x;
            run = standing[at] ? run + 1 : 0;
            alongY[at] = run >= n ? 1 : 0;
        }
    }
}

std::int32_t RollGraph::Index(CubePosition position) const {
    if (position.state < 0 || position.state > 2) return -1;
    // Without this, x = -1 would alias the last cell of the row before.
    if (position.x < 0 || position.y < 0 || position.x >= width_ || position.y >= height_) {
        return -1;
    }
    return (position.state * height_ + position.y) * width_ + position.x;
}

// Inverse of Index, for indices from 0 to Size() - 1. With W = 5 and H = 4, (2, 3, state 1) is 37;
// 37 % 20 = 17 gives x = 2, y = 3, and 37 / 20 gives state 1.
CubePosition RollGraph::Position(std::int32_t index) const {
    const std::int32_t plane = width_ * height_;
    const std::int32_t inPlane = index % plane;
    return CubePosition{inPlane % width_, inPlane / width_, index / plane};
}

}  // namespace tumbrix::detail
