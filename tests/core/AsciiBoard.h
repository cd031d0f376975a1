// Test and benchmark fixture: builds a board from rows of text, top row = largest y.
// '#' ground, '.' no ground (water), 'o' ground with an obstacle. Header-only; relies on MapData.
// Ragged rows or unknown characters throw std::invalid_argument (a broken fixture, not game data).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/MapData.h"

namespace tumbrix::test_support {

inline MapData AsciiBoard(const std::vector<std::string>& rows, std::int32_t cubeSize,
                          CubePosition start = {}, CubePosition goal = {}) {
    const auto height = static_cast<std::int32_t>(rows.size());
    const auto width = height == 0 ? 0 : static_cast<std::int32_t>(rows.front().size());
    MapData map;
    map.CreateBoard(width, height);
    map.cubeSize = cubeSize;
    map.cubeStartPosition = start;
    map.cubeFinalPosition = goal;
    for (std::int32_t row = 0; row < height; ++row) {
        const std::string& text = rows[static_cast<std::size_t>(row)];
        if (static_cast<std::int32_t>(text.size()) != width) {
            throw std::invalid_argument("AsciiBoard: ragged row \"" + text + "\"");
        }
        const std::int32_t y = height - 1 - row;
        for (std::int32_t x = 0; x < width; ++x) {
            switch (text[static_cast<std::size_t>(x)]) {
                case '#':
                    map.data(x, y) = MapStatus::k_hasGround;
                    break;
                case '.':
                    map.data(x, y) = MapStatus::k_noGround;
                    break;
                case 'o':
                    map.data(x, y) = MapStatus::k_hasObject;
                    break;
                default:
                    throw std::invalid_argument("AsciiBoard: unknown cell in \"" + text + "\"");
            }
        }
    }
    return map;
}

inline MapData AsciiBoard(std::initializer_list<std::string_view> rows, std::int32_t cubeSize,
                          CubePosition start = {}, CubePosition goal = {}) {
    return AsciiBoard(std::vector<std::string>(rows.begin(), rows.end()), cubeSize, start, goal);
}

// An open board of ground, width x height.
inline MapData OpenBoard(std::int32_t width, std::int32_t height, std::int32_t cubeSize,
                         CubePosition start = {}, CubePosition goal = {}) {
    return AsciiBoard(std::vector<std::string>(static_cast<std::size_t>(height),
                                               std::string(static_cast<std::size_t>(width), '#')),
                      cubeSize, start, goal);
}

}  // namespace tumbrix::test_support
