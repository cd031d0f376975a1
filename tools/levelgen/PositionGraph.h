// The resting positions of a board and the rolls between them, as flat arrays, with
// breadth-first distances: the generator's fast inner loop. Its rolls equal CanRoll's for every
// resting position (a test holds it to that). Rolls are reversible (the block can always roll
// back where it came from), so the graph is undirected. Does not own or change the board.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/MapData.h"

namespace tumbrix::levelgen {

class PositionGraph {
public:
    // Rebuilds for the board, reusing storage. The grid must match the board's sizes and the
    // block length must be at least 1 (the generator's boards always do).
    void Build(const MapData& map);

    std::int32_t Size() const { return static_cast<std::int32_t>(next_.size()); }
    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }

    // Index (state * H + y) * W + x, or -1 when the anchor is off the grid or the state is not
    // 0, 1 or 2.
    std::int32_t Index(CubePosition position) const;
    CubePosition Position(std::int32_t index) const;
    bool Rests(std::int32_t index) const { return rests_[static_cast<std::size_t>(index)] != 0; }
    // The positions reached by rolling up, right, down and left; -1 where the roll is refused.
    // All -1 for a position that does not rest.
    const std::array<std::int32_t, 4>& Next(std::int32_t index) const {
        return next_[static_cast<std::size_t>(index)];
    }
    std::int32_t RestingCount() const { return restingCount_; }

    // Breadth-first rolls from source to every position (-1 where unreachable) into dist; returns
    // how many positions were reached, the source included. queue is scratch space.
    std::int32_t Distances(std::int32_t source, std::vector<std::int32_t>& dist,
                           std::vector<std::int32_t>& queue) const;

private:
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::int32_t restingCount_ = 0;
    std::vector<std::uint8_t> rests_;
    std::vector<std::array<std::int32_t, 4>> next_;
};

// The cells a block of length n covers at a position (anchor first). Empty for a state that is
// not 0, 1 or 2.
std::vector<std::array<std::int32_t, 2>> BlockCells(CubePosition position, std::int32_t n);

// Whether the block lies wholly on plain ground of the board at that position.
bool RestsOnGround(const MapData& map, CubePosition position);

}  // namespace tumbrix::levelgen
