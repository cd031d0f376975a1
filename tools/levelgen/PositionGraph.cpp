// Resting positions from runs of ground cells, then the four roll targets of each one from the
// rolling rules' geometry (a standing block tips onto the n cells beside it, a lying block
// rolled along its length stands just past its end, rolled sideways it moves one cell).
#include "tools/levelgen/PositionGraph.h"

namespace tumbrix::levelgen {

// Works in three passes that must keep this order: standing and along-x rests from each row,
// along-y rests from each column, then the roll targets, which look up rests in all three planes.
// Each plane holds width x height entries, in the order standing, along x, along y, so an index
// splits into state, row and column.
void PositionGraph::Build(const MapData& map) {
    width_ = map.data.SizeX();
    height_ = map.data.SizeY();
    const std::int32_t n = map.cubeSize;
    const std::size_t plane = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    // Assigning zeroes rather than resizing clears what an earlier, perhaps differently sized,
    // board left behind.
    rests_.assign(3 * plane, 0);
    for (std::int32_t y = 0; y < height_; ++y) {
        std::int32_t run = 0;  // ground cells from x rightwards
        for (std::int32_t x = width_ - 1; x >= 0; --x) {
            const bool ground = map.data(x, y) == MapStatus::k_hasGround;
            // Scanning from the right makes run the ground length starting at x, the anchor being
            // the block's lowest cell. With n = 2 and the row ground, ground, water, ground, run
            // reads 2, 1, 0, 1 from left to right, so a block along x rests only at x = 0.
            run = ground ? run + 1 : 0;
            const std::size_t at = static_cast<std::size_t>(y) * width_ + x;
            rests_[at] = ground ? 1 : 0;
            rests_[plane + at] = run >= n ? 1 : 0;
        }
    }
    for (std::int32_t x = 0; x < width_; ++x) {
        std::int32_t run = 0;  // ground cells from y upwards
        for (std::int32_t y = height_ - 1; y >= 0; --y) {
            const std::size_t at = static_cast<std::size_t>(y) * width_ + x;
            // Reads the standing plane, which the row pass has already filled with plain ground.
            run = rests_[at] ? run + 1 : 0;
            rests_[2 * plane + at] = run >= n ? 1 : 0;
        }
    }
    next_.resize(3 * plane);
    restingCount_ = 0;
    for (std::int32_t state = 0; state < 3; ++state) {
        for (std::int32_t y = 0; y < height_; ++y) {
            for (std::int32_t x = 0; x < width_; ++x) {
                const std::int32_t index = (state * height_ + y) * width_ + x;
                auto& targets = next_[static_cast<std::size_t>(index)];
                // resize keeps old entries, so every position is reset here, before the skip for
                // those that do not rest.
                targets = {-1, -1, -1, -1};
                if (!rests_[static_cast<std::size_t>(index)]) continue;
                ++restingCount_;
                for (std::int32_t direction = 0; direction < 4; ++direction) {
                    std::int32_t tx = x, ty = y, ts = state;
                    // The case number is state * 4 + direction. With n = 2, a block along x
                    // anchored at 3 covers 3 and 4: case 5 stands it at 5, case 7 at 2. A standing
                    // block rolled down or left moves its anchor by n, because the anchor is the
                    // far end of the cells it then covers.
                    switch (state * 4 + direction) {
                        case 0:
                            ty += 1;
                            ts = kStateAlongY;
                            break;
                        case 1:
                            tx += 1;
                            ts = kStateAlongX;
                            break;
                        case 2:
                            ty -= n;
                            ts = kStateAlongY;
                            break;
                        case 3:
                            tx -= n;
                            ts = kStateAlongX;
                            break;
                        case 4:
                            ty += 1;
                            break;
                        case 5:
                            tx += n;
                            ts = kStateStanding;
                            break;
                        case 6:
                            ty -= 1;
                            break;
                        case 7:
                            tx -= 1;
                            ts = kStateStanding;
                            break;
                        case 8:
                            ty += n;
                            ts = kStateStanding;
                            break;
                        case 9:
                            tx += 1;
                            break;
                        case 10:
                            ty -= 1;
                            ts = kStateStanding;
                            break;
                        default:
                            tx -= 1;
                            break;
                    }
                    // Must come before the index is formed: x = -1 would otherwise alias the last
                    // cell of the row before. Only the anchor needs testing, since the runs stop
                    // at the board's edge and so already cover the block's far end.
                    if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
                    const std::int32_t target = (ts * height_ + ty) * width_ + tx;
                    if (rests_[static_cast<std::size_t>(target)])
                        targets[static_cast<std::size_t>(direction)] = target;
                }
            }
        }
    }
}

// With width 5 and height 4, state 1 at x = 2, y = 3 gives (1 * 4 + 3) * 5 + 2 = 37.
std::int32_t PositionGraph::Index(CubePosition position) const {
    if (position.state < 0 || position.state > 2) return -1;
    if (position.x < 0 || position.y < 0 || position.x >= width_ || position.y >= height_) return -1;
    return (position.state * height_ + position.y) * width_ + position.x;
}

// Inverse of Index for 0 .. Size() - 1, with no range check: on that 5 by 4 board, 37 leaves 17 in
// plane 1, hence x = 2, y = 3.
CubePosition PositionGraph::Position(std::int32_t index) const {
    const std::int32_t plane = width_ * height_;
    const std::int32_t inPlane = index % plane;
    return CubePosition{inPlane % width_, inPlane / width_, index / plane};
}

std::int32_t PositionGraph::Distances(std::int32_t source, std::vector<std::int32_t>& dist,
                                      std::vector<std::int32_t>& queue) const {
    dist.assign(next_.size(), -1);
    queue.resize(next_.size());
    // dist is already all -1 here, so a source that is negative or does not rest reads as reaching
    // nothing.
    if (source < 0 || !Rests(source)) return 0;
    std::size_t head = 0, tail = 0;
    dist[static_cast<std::size_t>(source)] = 0;
    queue[tail++] = source;
    while (head < tail) {
        const std::int32_t at = queue[head++];
        const std::int32_t next = dist[static_cast<std::size_t>(at)] + 1;
        for (const std::int32_t target : next_[static_cast<std::size_t>(at)]) {
            if (target < 0 || dist[static_cast<std::size_t>(target)] >= 0) continue;
            // Marking the distance on entry, not on removal, lets a position enter the queue only
            // once, so the queue never outgrows its size and tail ends as the count reached.
            dist[static_cast<std::size_t>(target)] = next;
            queue[tail++] = target;
        }
    }
    return static_cast<std::int32_t>(tail);
}

std::vector<std::array<std::int32_t, 2>> BlockCells(CubePosition position, std::int32_t n) {
    std::vector<std::array<std::int32_t, 2>> cells;
    if (position.state == kStateStanding) {
        cells.push_back({position.x, position.y});
    } else if (position.state == kStateAlongX || position.state == kStateAlongY) {
        for (std::int32_t i = 0; i < n; ++i) {
            cells.push_back(position.state == kStateAlongX
                                ? std::array<std::int32_t, 2>{position.x + i, position.y}
                                : std::array<std::int32_t, 2>{position.x, position.y + i});
        }
    }
    return cells;
}

bool RestsOnGround(const MapData& map, CubePosition position) {
    const auto cells = BlockCells(position, map.cubeSize);
    // An unknown state covers no cells and would otherwise pass the loop unchallenged.
    if (cells.empty()) return false;
    for (const auto& [x, y] : cells) {
        // Contains comes first so that only cells on the board are read.
        if (!map.data.Contains(x, y) || map.data(x, y) != MapStatus::k_hasGround) return false;
    }
    return true;
}

}  // namespace tumbrix::levelgen
