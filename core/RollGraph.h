// The board's resting positions as a flat graph, for the solution search and the shortest route.
// Relies on MapData; its answers equal CanRoll's for every resting position of a searchable board
// (grid exactly boardSizeX x boardSizeY, block length at least 1). Internal to core: callers of
// the game use CanRoll, which also covers positions that are not resting.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/MapData.h"

namespace tumbrix::detail {

// A position (x, y, state) of the grid has index (state * H + y) * W + x. It "rests" when every
// cell under the block lies on the grid and holds k_hasGround. Every granted roll lands on a
// resting position, and from a resting position a roll is granted exactly when its target rests.
class RollGraph {
public:
    // Why the board cannot be searched with this graph, or nothing when it can.
    static std::optional<std::string> Unsearchable(const MapData& map);

    // Rebuilds for `map`, reusing storage. `map` must be searchable.
    void Build(const MapData& map);

    std::int32_t Size() const { return static_cast<std::int32_t>(rests_.size()); }
    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }

    // -1 when the anchor is off the grid or the state is not 0, 1 or 2.
    std::int32_t Index(CubePosition position) const;
    CubePosition Position(std::int32_t index) const;
    bool Rests(std::int32_t index) const { return rests_[static_cast<std::size_t>(index)] != 0; }

    // Index of the position reached by rolling the resting position (x, y, state) in `direction`,
    // or -1 when the roll is refused.
    std::int32_t Target(std::int32_t x, std::int32_t y, std::int32_t state, std::int32_t direction) const {
        std::int64_t tx = x, ty = y;
        std::int32_t ts = state;
        const std::int64_t n = length_;
        switch (state * 4 + direction) {
            case 0:
                ty += 1;
                ts = kStateAlongY;
                break;  // standing, up
            case 1:
                tx += 1;
                ts = kStateAlongX;
                break;  // standing, right
            case 2:
                ty -= n;
                ts = kStateAlongY;
                break;  // standing, down
            case 3:
                tx -= n;
                ts = kStateAlongX;
                break;  // standing, left
            case 4:
                ty += 1;
                break;  // along x, up
            case 5:
                tx += n;
                ts = kStateStanding;
                break;  // along x, right
            case 6:
                ty -= 1;
                break;  // along x, down
            case 7:
                tx -= 1;
                ts = kStateStanding;
                break;  // along x, left
            case 8:
                ty += n;
                ts = kStateStanding;
                break;  // along y, up
            case 9:
                tx += 1;
                break;  // along y, right
            case 10:
                ty -= 1;
                ts = kStateStanding;
                break;  // along y, down
            case 11:
                tx -= 1;
                break;  // along y, left
            default:
                return -1;
        }
        if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) return -1;
        const auto index = static_cast<std::int32_t>((ts * height_ + ty) * width_ + tx);
        return rests_[static_cast<std::size_t>(index)] != 0 ? index : -1;
    }

private:
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::int32_t length_ = 1;
    std::vector<std::uint8_t> rests_;
};

}  // namespace tumbrix::detail
