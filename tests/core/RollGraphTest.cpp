// The search's internal position graph must answer exactly as CanRoll for every resting position;
// checked exhaustively on generated boards, lengths 1 to 4.
#include "core/RollGraph.h"

#include <gtest/gtest.h>

#include <random>

#include "core/CanRoll.h"
#include "tests/core/AsciiBoard.h"

namespace tumbrix {
namespace {

bool RestsByHand(const MapData& map, CubePosition p) {
    for (int i = 0; i < map.cubeSize; ++i) {
        const int x = p.x + (p.state == kStateAlongX ? i : 0);
        const int y = p.y + (p.state == kStateAlongY ? i : 0);
        if (!map.data.Contains(x, y) || map.data(x, y) != MapStatus::k_hasGround) return false;
        if (p.state == kStateStanding) break;
    }
    return true;
}

TEST(RollGraphTest, AgreesWithTheRollingRulesOnEveryRestingPosition) {
    std::mt19937 random(99u);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    int rollsCompared = 0;
    detail::RollGraph graph;  // reused: Build must forget the previous board
    for (int board = 0; board < 400; ++board) {
        const int width = pick(1, 9), height = pick(1, 9), length = pick(1, 4);
        std::vector<std::string> rows(static_cast<std::size_t>(height),
                                      std::string(static_cast<std::size_t>(width), '#'));
        for (auto& row : rows) {
            for (char& cell : row) cell = "##.o"[pick(0, 3)];
        }
        const MapData map = test_support::AsciiBoard(rows, length);
        ASSERT_FALSE(detail::RollGraph::Unsearchable(map));
        graph.Build(map);
        ASSERT_EQ(graph.Size(), 3 * width * height);
        for (int index = 0; index < graph.Size(); ++index) {
            const CubePosition p = graph.Position(index);
            ASSERT_EQ(graph.Index(p), index);
            ASSERT_EQ(graph.Rests(index), RestsByHand(map, p)) << p.x << "," << p.y << "," << p.state;
            if (!graph.Rests(index)) continue;
            for (int direction = 0; direction < 4; ++direction) {
                CanRoll roll;
                roll.map = &map;
                roll.cube = p;
                const bool granted = roll.Roll(direction);  // never throws from a resting position
                const int target = graph.Target(p.x, p.y, p.state, direction);
                ASSERT_EQ(target >= 0, granted);
                if (granted) {
                    ASSERT_EQ(graph.Position(target), roll.cube);
                }
                ++rollsCompared;
            }
        }
    }
    EXPECT_GT(rollsCompared, 10000);
}

TEST(RollGraphTest, IndexRefusesPositionsOffTheGridAndUnknownStates) {
    const MapData map = test_support::OpenBoard(3, 2, 2);
    detail::RollGraph graph;
    graph.Build(map);
    for (CubePosition p : {CubePosition{-4, 0, 0}, CubePosition{3, 0, 0}, CubePosition{0, 2, 1},
                           CubePosition{0, 0, 3}, CubePosition{0, 0, -1}}) {
        EXPECT_EQ(graph.Index(p), -1);
    }
}

}  // namespace
}  // namespace tumbrix
