// The rolling rules. Each operation writes the whole new position into `cube` first, then tests
// cells in a fixed order and stops at the first failure, so a refused roll still reports where
// it would have gone and which cell read (if any) went off the grid.
// Arithmetic is done in 64 bits so extreme coordinates from bad data cannot overflow.
#include "core/CanRoll.h"

#include <cassert>

namespace tumbrix {
namespace {

using Wide = std::int64_t;

// Reads through the grid's range check; a coordinate outside 32 bits is off the grid as well.
bool Ground(const MapData& map, Wide x, Wide y) {
    // The casts wrap, so 4294967301 (2^32 + 5) would become 5, a plausible cell. Comparing with
    // the wide value catches this before the grid is read.
    const auto narrowX = static_cast<std::int32_t>(x);
    const auto narrowY = static_cast<std::int32_t>(y);
    if (narrowX != x || narrowY != y) {
        throw BoardRangeError(narrowX, narrowY, map.data.SizeX(), map.data.SizeY());
    }
    // The grid throws for coordinates outside its size, so false here means an existing cell whose
    // status is not k_hasGround.
    return map.data(narrowX, narrowY) == MapStatus::k_hasGround;
}

void Place(CubePosition& cube, Wide x, Wide y, std::int32_t state) {
    // Wrapping conversion (well defined since C++20); only reachable with absurd coordinates.
    cube = CubePosition{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), state};
}

// Called only inside the three known states, so a roll of an unknown state needs no map.
const MapData& Board(const CanRoll& roll) {
    assert(roll.map != nullptr && "CanRoll: map must be set before rolling");
    return *roll.map;
}

}  // namespace

bool CanRoll::Up() {
    // The old position is kept in locals because Place overwrites cube before the cells are
    // tested.
    const Wide x = cube.x, y = cube.y;
    switch (cube.state) {
        // The upright block tips over. With n = 2 at (3, 4) it comes to lie on (3, 5) and (3, 6);
        // cube names the cell with the smallest coordinate, (3, 5).
        case kStateStanding: {
            const MapData& m = Board(*this);
            const Wide n = m.cubeSize, h = m.boardSizeY;
            Place(cube, x, y + 1, kStateAlongY);
            for (Wide k = 1; k <= n; ++k) {
                // The edge test must come first: it makes a roll over the edge answer false, where
                // reading the cell would reach the grid's range check and throw.
                if (!(y + k < h) || !Ground(m, x, y + k)) return false;
            }
            return true;
        }
        case kStateAlongX: {
            const MapData& m = Board(*this);
            const Wide n = m.cubeSize, h = m.boardSizeY;
            Place(cube, x, y + 1, kStateAlongX);
            // The block rolls sideways and all its new cells share y + 1, so one edge test covers
            // them.
            if (!(y + 1 < h)) return false;
            for (Wide i = 0; i < n; ++i) {
                if (!Ground(m, x + i, y + 1)) return false;
            }
            return true;
        }
        case kStateAlongY: {
            const MapData& m = Board(*this);
            const Wide n = m.cubeSize, h = m.boardSizeY;
            // The block stands up just past its far end: with n = 2 at y = 4 it covers 4 and 5 and
            // lands on 6.
            Place(cube, x, y + n, kStateStanding);
            return y + n < h && Ground(m, x, y + n);
        }
        // Callers must recognise this case themselves; FindSolution::ExpandStart does so by
        // comparing the child with the start.
        default:
            return true;
    }
}

// Not a plain mirror of Up: the position is the block's lowest cell, so lying down moves it by n
// and standing up by 1, the reverse of Up.
bool CanRoll::Down() {
    const Wide x = cube.x, y = cube.y;
    switch (cube.state) {
        case kStateStanding: {
            const MapData& m = Board(*this);
            const Wide n = m.cubeSize;
            Place(cube, x, y - n, kStateAlongY);
            for (Wide i = 0; i < n; ++i) {
                // Cells are tested from the far end inwards. With n = 2 and y = 1 the first is -1,
                // so the roll is refused before any cell is read.
                if (!(y - n + i >= 0) || !Ground(m, x, y - n + i)) return false;
            }
            return true;
        }
        case kStateAlongX: {
            const MapData& m = Board(*this);
            const Wide n = m.cubeSize;
            Place(cube, x, y - 1, kStateAlongX);
            if (!(y - 1 >= 0)) return false;
            for (Wide i = 0; i < n; ++i) {
                if (!Ground(m, x + i, y - 1)) return false;
            }
            return true;
        }
        case kStateAlongY: {
            const MapData& m = Board(*this);
            // The landing cell is next to the lowest cell, whatever the block's length, so
            // cubeSize is not needed.
            Place(cube, x, y - 1, kStateStanding);
            return y - 1 >= 0 && Ground(m, x, y - 1);
        }
        default:
            return true;
    }
}

// Up with the axes exchanged: x changes, boardSizeX is the limit, and the two lying states swap
// roles.
bool CanRoll::Right() {
    const Wide x = cube.x, y = cube.y;
    switch (cube.state) {
        case kStateStanding: {
            const MapData& m = Board(*this);
            const Wide n = m.cubeSize, w = m.boardSizeX;
            Place(cube, x + 1, y, kStateAlongX);
            for (Wide k = 1; k <= n; ++k) {
                if (!(x + k < w) || !Ground(m, x + k, y)) return false;
            }
            return true;
        }
        case kStateAlongX: {
            const MapData& m = Board(*this);
            const Wide n = m.cubeSize, w = m.boardSizeX;
            Place(cube, x + n, y, kStateStanding);
            // With n = 2 at x = 4 the block covers 4 and 5 and stands up on 6, which needs a board
            // at least 7 wide.
            return x + n < w && Ground(m, x + n, y);
        }
        case kStateAlongY: {
            const MapData& m = Board(*this);
            const Wide n = m.cubeSize, w = m.boardSizeX;
            Place(cube, x + 1, y, kStateAlongY);
            if (!(x + 1 < w)) return false;
            for (Wide i = 0; i < n; ++i) {
                if (!Ground(m, x + 1, y + i)) return false;
            }
            return true;
        }
        default:
            return true;
    }
}

// Down with the axes exchanged; the lower edge is 0, so no board size is read.
bool CanRoll::Left() {
    const Wide x = cube.x, y = cube.y;
    switch (cube.state) {
        case kStateStanding: {
            const MapData& m = Board(*this);
            const Wide n = m.cubeSize;
            // With n = 2 at x = 5 the block lies on 3 and 4, and cube.x becomes 3.
            Place(cube, x - n, y, kStateAlongX);
            for (Wide i = 0; i < n; ++i) {
                if (!(x - n + i >= 0) || !Ground(m, x - n + i, y)) return false;
            }
            return true;
        }
        case kStateAlongX: {
            const MapData& m = Board(*this);
            Place(cube, x - 1, y, kStateStanding);
            return x - 1 >= 0 && Ground(m, x - 1, y);
        }
        case kStateAlongY: {
            const MapData& m = Board(*this);
            const Wide n = m.cubeSize;
            Place(cube, x - 1, y, kStateAlongY);
            // Only x is tested against the edge; a y + i off the grid throws from Ground.
            if (!(x - 1 >= 0)) return false;
            for (Wide i = 0; i < n; ++i) {
                if (!Ground(m, x - 1, y + i)) return false;
            }
            return true;
        }
        default:
            return true;
    }
}

// FindSolution tries the codes in the order 0 to 3 and keeps the first of equally short routes, so
// renumbering them can change which route it reports.
bool CanRoll::Roll(std::int32_t direction) {
    switch (direction) {
        case kDirUp:
            return Up();
        case kDirRight:
            return Right();
        case kDirDown:
            return Down();
        case kDirLeft:
            return Left();
        // An unknown direction is refused, whereas an unknown state is granted by the four methods
        // above.
        default:
            return false;
    }
}

}  // namespace tumbrix
