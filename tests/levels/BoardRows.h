// Test helper: a board from rows of characters, top row = largest y, so a fixture reads like the
// board on screen. '.' water, '#' ground, 'o' obstacle. Only the grid and sizes are set.
#pragma once

#include <string>
#include <vector>

#include "core/MapData.h"

namespace tumbrix::test {

inline MapData BoardFromRows(const std::vector<std::string>& rows) {
    MapData board;
    const auto height = static_cast<std::int32_t>(rows.size());
    const auto width = height == 0 ? 0 : static_cast<std::int32_t>(rows.front().size());
    board.CreateBoard(width, height);
    for (std::int32_t row = 0; row < height; ++row) {
        const std::int32_t y = height - 1 - row;
        for (std::int32_t x = 0; x < width; ++x) {
            const char c = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)];
            board.data(x, y) = c == '#'   ? MapStatus::k_hasGround
                               : c == 'o' ? MapStatus::k_hasObject
                                          : MapStatus::k_noGround;
        }
    }
    return board;
}

// The 3 x 2 example board: obstacle at [0, 1], a block of length 2 standing at (0, 0), the goal
// lying along x at (1, 1), stored solution right, up.
inline MapData ExampleBoard() {
    MapData board = BoardFromRows({"o##", "###"});
    board.cubeSize = 2;
    board.cubeStartPosition = {0, 0, 0};
    board.cubeFinalPosition = {1, 1, 1};
    board.step = 2;
    board.path = {1, 0};
    return board;
}

inline const std::string kExampleText =
    R"({"boardSizeX":3,"boardSizeY":2,"data":[1,1,1,-1,1,1],"cubeSize":2,)"
    R"("cubeStartPosition":{"x":0,"y":0,"state":0},"cubeFinalPosition":{"x":1,"y":1,"state":1},)"
    R"("step":2,"path":[1,0]})";

}  // namespace tumbrix::test
