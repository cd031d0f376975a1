// Rolling rules, table driven on small text boards: the answer, where `cube` is left (also on a
// refusal), and which rolls must throw because they read a cell off the grid. The throwing cases
// pin the test order: an edge test that fails first must answer false before any cell is read.
#include "core/CanRoll.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/core/AsciiBoard.h"

namespace tumbrix {
namespace {

using test_support::AsciiBoard;
using test_support::OpenBoard;

enum class Answer { kRolls, kRefused, kThrows };

struct RollCase {
    const char* name;
    std::vector<std::string> rows;
    std::int32_t cubeSize;
    CubePosition from;
    std::int32_t direction;
    Answer answer;
    CubePosition cube;  // where `cube` must be left, whatever the answer
};

// Printed as its name: the bytes of the struct hold pointers, which would put a different test
// name in the test list at every build.
void PrintTo(const RollCase& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<std::string> kOpen3x3 = {"###", "###", "###"};

std::vector<RollCase> RollCases() {
    return {
        // Standing, length 2, in the corner of an open 3 x 3 board.
        {"StandRight", kOpen3x3, 2, {0, 0, 0}, kDirRight, Answer::kRolls, {1, 0, 1}},
        {"StandUp", kOpen3x3, 2, {0, 0, 0}, kDirUp, Answer::kRolls, {0, 1, 2}},
        {"StandLeftOffEdge", kOpen3x3, 2, {0, 0, 0}, kDirLeft, Answer::kRefused, {-2, 0, 1}},
        {"StandDownOffEdge", kOpen3x3, 2, {0, 0, 0}, kDirDown, Answer::kRefused, {0, -2, 2}},
        {"StandDownInside", kOpen3x3, 2, {1, 2, 0}, kDirDown, Answer::kRolls, {1, 0, 2}},
        {"StandLeftInside", kOpen3x3, 2, {2, 1, 0}, kDirLeft, Answer::kRolls, {0, 1, 1}},
        // Lying along x.
        {"AlongXRightStandsUp", kOpen3x3, 2, {0, 0, 1}, kDirRight, Answer::kRolls, {2, 0, 0}},
        {"AlongXLeftOffEdge", kOpen3x3, 2, {0, 0, 1}, kDirLeft, Answer::kRefused, {-1, 0, 0}},
        {"AlongXUpSideways", kOpen3x3, 2, {0, 0, 1}, kDirUp, Answer::kRolls, {0, 1, 1}},
        {"AlongXDownSideways", kOpen3x3, 2, {1, 2, 1}, kDirDown, Answer::kRolls, {1, 1, 1}},
        {"AlongXDownOffEdge", kOpen3x3, 2, {0, 0, 1}, kDirDown, Answer::kRefused, {0, -1, 1}},
        // Lying along y.
        {"AlongYUpPastEdge", kOpen3x3, 2, {1, 1, 2}, kDirUp, Answer::kRefused, {1, 3, 0}},
        {"AlongYUpStandsUp", kOpen3x3, 2, {1, 0, 2}, kDirUp, Answer::kRolls, {1, 2, 0}},
        {"AlongYRightSideways", kOpen3x3, 2, {1, 1, 2}, kDirRight, Answer::kRolls, {2, 1, 2}},
        {"AlongYLeftSideways", kOpen3x3, 2, {1, 1, 2}, kDirLeft, Answer::kRolls, {0, 1, 2}},
        {"AlongYDownStandsUp", kOpen3x3, 2, {1, 1, 2}, kDirDown, Answer::kRolls, {1, 0, 0}},
        // Cells under the block: an obstacle is no ground, and every covered cell counts.
        {"ObstacleUnderNearCell",
         {"###", "###", "#o#"},
         2,
         {0, 0, 0},
         kDirRight,
         Answer::kRefused,
         {1, 0, 1}},
        {"WaterUnderFarCell", {"###", "###", "##."}, 2, {0, 0, 0}, kDirRight, Answer::kRefused, {1, 0, 1}},
        {"ObstacleUnderSidewaysRoll",
         {"###", "#o#", "###"},
         2,
         {0, 0, 1},
         kDirUp,
         Answer::kRefused,
         {0, 1, 1}},
        {"WaterUnderStandingTarget",
         {"###", "###", "##."},
         2,
         {0, 0, 1},
         kDirRight,
         Answer::kRefused,
         {2, 0, 0}},
        // Length 3 on a 4-wide row.
        {"Length3StandRight", {"####"}, 3, {0, 0, 0}, kDirRight, Answer::kRolls, {1, 0, 1}},
        {"Length3AlongXRightPastEdge", {"####"}, 3, {1, 0, 1}, kDirRight, Answer::kRefused, {4, 0, 0}},
        {"Length3AlongXLeftStandsUp", {"####"}, 3, {1, 0, 1}, kDirLeft, Answer::kRolls, {0, 0, 0}},
        // Test order: per cell, the edge before the read. On a 2-row board the second cell
        // above is past the edge; reading it first would throw instead of answering.
        {"EdgeBeforeReadPerCell", {"###", "###"}, 2, {0, 0, 0}, kDirUp, Answer::kRefused, {0, 1, 2}},
        {"EdgeBeforeReadPerCellRight", {"##", "##"}, 2, {0, 1, 0}, kDirRight, Answer::kRefused, {1, 1, 1}},
        // The editor's default start, four columns left of the board: rolls whose first test is
        // an edge answer false; rolls that must read a cell off the grid throw.
        {"OffBoardStartUpThrows", kOpen3x3, 2, {-4, 0, 0}, kDirUp, Answer::kThrows, {-4, 1, 2}},
        {"OffBoardStartRightThrows", kOpen3x3, 2, {-4, 0, 0}, kDirRight, Answer::kThrows, {-3, 0, 1}},
        {"OffBoardStartDownRefused", kOpen3x3, 2, {-4, 0, 0}, kDirDown, Answer::kRefused, {-4, -2, 2}},
        {"OffBoardStartLeftRefused", kOpen3x3, 2, {-4, 0, 0}, kDirLeft, Answer::kRefused, {-6, 0, 1}},
        {"PastRightEdgeRightRefused", kOpen3x3, 2, {5, 0, 0}, kDirRight, Answer::kRefused, {6, 0, 1}},
        // The cross coordinate is never edge-tested: a block hanging over the right edge reads
        // the cell beyond it when rolled sideways.
        {"HangingBlockSidewaysThrows", kOpen3x3, 2, {2, 0, 1}, kDirUp, Answer::kThrows, {2, 1, 1}},
        {"HangingBlockDownEdgeFirst", kOpen3x3, 2, {2, 0, 1}, kDirDown, Answer::kRefused, {2, -1, 1}},
    };
}

class CanRollTableTest : public ::testing::TestWithParam<RollCase> {};

TEST_P(CanRollTableTest, AnswerAndPositionLeftInCube) {
    const RollCase& c = GetParam();
    const MapData map = AsciiBoard(c.rows, c.cubeSize);
    CanRoll roll;
    roll.map = &map;
    roll.cube = c.from;
    switch (c.answer) {
        case Answer::kRolls:
            EXPECT_TRUE(roll.Roll(c.direction));
            break;
        case Answer::kRefused:
            EXPECT_FALSE(roll.Roll(c.direction));
            break;
        case Answer::kThrows:
            EXPECT_THROW(roll.Roll(c.direction), BoardRangeError);
            break;
    }
    EXPECT_EQ(roll.cube, c.cube) << "cube = (" << roll.cube.x << ", " << roll.cube.y << ", "
                                 << roll.cube.state << ")";
}

INSTANTIATE_TEST_SUITE_P(Rolls, CanRollTableTest, ::testing::ValuesIn(RollCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CanRollTest, NamedOperationsMatchTheirDirectionCodes) {
    const MapData map = OpenBoard(5, 5, 2);
    for (std::int32_t state = 0; state <= 2; ++state) {
        for (std::int32_t direction = 0; direction < 4; ++direction) {
            CanRoll byCode, byName;
            byCode.map = byName.map = &map;
            byCode.cube = byName.cube = {1, 1, state};
            const bool codeAnswer = byCode.Roll(direction);
            bool nameAnswer = false;
            switch (direction) {
                case 0:
                    nameAnswer = byName.Up();
                    break;
                case 1:
                    nameAnswer = byName.Right();
                    break;
                case 2:
                    nameAnswer = byName.Down();
                    break;
                case 3:
                    nameAnswer = byName.Left();
                    break;
            }
            EXPECT_EQ(codeAnswer, nameAnswer);
            EXPECT_EQ(byCode.cube, byName.cube) << "state " << state << " dir " << direction;
        }
    }
}

TEST(CanRollTest, CodesOutsideTheFourAreNoRollAndLeaveCube) {
    const MapData map = OpenBoard(3, 3, 2);
    CanRoll roll;
    roll.map = &map;
    for (std::int32_t code : {-1, 4, 99}) {
        roll.cube = {1, 1, 0};
        EXPECT_FALSE(roll.Roll(code));
        EXPECT_EQ(roll.cube, (CubePosition{1, 1, 0}));
    }
}

TEST(CanRollTest, UnknownStateAnswersTrueAndStaysPut) {
    const MapData map = OpenBoard(3, 3, 2);
    CanRoll roll;
    roll.map = &map;
    for (std::int32_t direction = 0; direction < 4; ++direction) {
        roll.cube = {1, 1, 5};
        EXPECT_TRUE(roll.Roll(direction));
        EXPECT_EQ(roll.cube, (CubePosition{1, 1, 5}));
    }
    // Even off the board nothing is read for such a state.
    roll.cube = {-4, 0, 5};
    EXPECT_TRUE(roll.Up());
    EXPECT_EQ(roll.cube, (CubePosition{-4, 0, 5}));
}

TEST(CanRollTest, EveryAllowedRollChangesThePositionAndCanBeRolledBack) {
    const MapData map = AsciiBoard({"#####", "##o##", "#####", ".####", "#####"}, 2);
    const std::int32_t opposite[4] = {kDirDown, kDirLeft, kDirUp, kDirRight};
    CanRoll roll;
    roll.map = &map;
    int allowed = 0;
    for (std::int32_t state = 0; state <= 2; ++state) {
        for (std::int32_t y = 0; y < 5; ++y) {
            for (std::int32_t x = 0; x < 5; ++x) {
                for (std::int32_t direction = 0; direction < 4; ++direction) {
                    const CubePosition from{x, y, state};
                    roll.cube = from;
                    bool rolled = false;
                    try {
                        rolled = roll.Roll(direction);
                    } catch (const BoardRangeError&) {
                        continue;  // hanging over the edge: not a resting position
                    }
                    if (!rolled) continue;
                    ++allowed;
                    EXPECT_NE(roll.cube, from);
                    // Rolling back needs the start cells to be ground, which holds when the
                    // start was a resting position; skip those that were not.
                    CanRoll back;
                    back.map = &map;
                    back.cube = roll.cube;
                    bool rolledBack = false;
                    try {
                        rolledBack = back.Roll(opposite[direction]);
                    } catch (const BoardRangeError&) {
                    }
                    if (rolledBack) {
                        EXPECT_EQ(back.cube, from);
                    }
                }
            }
        }
    }
    EXPECT_GT(allowed, 50);
}

}  // namespace
}  // namespace tumbrix
