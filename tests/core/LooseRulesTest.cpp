// The searches against rules that grant every roll, linked in place of the real rolling rules:
// the start's rolls come from the rules, so a granted roll can land off the board or over water,
// where the searches' tables have no resting position. Such a roll is logged and left out; it
// must never index the tables (the sanitizer build reads out of bounds otherwise).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/CanRoll.h"
#include "core/DebugLog.h"
#include "core/FindSolution.h"
#include "core/ShortestPath.h"

namespace tumbrix {

// Loose rules: the block lands where the real rules would put it, and every roll is granted.
namespace {
bool Loose(CubePosition& cube, std::int32_t n, std::int32_t direction) {
    const std::int32_t x = cube.x, y = cube.y;
    switch (cube.state * 4 + direction) {
        case 0:
            cube = {x, y + 1, kStateAlongY};
            break;
        case 1:
            cube = {x + 1, y, kStateAlongX};
            break;
        case 2:
            cube = {x, y - n, kStateAlongY};
            break;
        case 3:
            cube = {x - n, y, kStateAlongX};
            break;
        case 4:
            cube = {x, y + 1, kStateAlongX};
            break;
        case 5:
            cube = {x + n, y, kStateStanding};
            break;
        case 6:
            cube = {x, y - 1, kStateAlongX};
            break;
        case 7:
            cube = {x - 1, y, kStateStanding};
            break;
        case 8:
            cube = {x, y + n, kStateStanding};
            break;
        case 9:
            cube = {x + 1, y, kStateAlongY};
            break;
        case 10:
            cube = {x, y - 1, kStateStanding};
            break;
        case 11:
            cube = {x - 1, y, kStateAlongY};
            break;
        default:
            break;
    }
    return true;
}
}  // namespace

bool CanRoll::Up() {
    return Loose(cube, map->cubeSize, kDirUp);
}
bool CanRoll::Right() {
    return Loose(cube, map->cubeSize, kDirRight);
}
bool CanRoll::Down() {
    return Loose(cube, map->cubeSize, kDirDown);
}
bool CanRoll::Left() {
    return Loose(cube, map->cubeSize, kDirLeft);
}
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
        default:
            return false;
    }
}

namespace {

// A 3 x 3 board of ground for a block of length 2 lying along y at the left edge, (0, 1): up
// lands standing on (0, 3), off the board; left lands on (-1, 1), off it too.
MapData Board() {
    MapData map;
    map.boardSizeX = 3;
    map.boardSizeY = 3;
    map.data = MapGrid(3, 3, MapStatus::k_hasGround);
    map.cubeSize = 2;
    map.cubeStartPosition = {0, 1, kStateAlongY};
    map.cubeFinalPosition = {2, 0, kStateStanding};
    return map;
}

class LooseRules : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = SetDebugLogSink([this](std::string_view line) { log_.emplace_back(line); });
    }
    void TearDown() override { SetDebugLogSink(previous_); }
    int Ignored(const std::string& who) const {
        int count = 0;
        for (const std::string& line : log_)
            count += line.rfind(who + ": a granted roll", 0) == 0 &&
                     line.find("roll ignored") != std::string::npos;
        return count;
    }
    std::vector<std::string> log_;
    std::function<void(std::string_view)> previous_;
};

TEST_F(LooseRules, ShortestRouteLeavesOutRollsOffTheBoard) {
    const MapData map = Board();
    const ShortestRoute route = FindShortestRoute(map, map.cubeStartPosition);
    EXPECT_EQ(Ignored("FindShortestRoute"), 2);
    // Right onto (1, 1), right onto (2, 1), down to stand on the goal.
    EXPECT_TRUE(route.reachable);
    EXPECT_EQ(route.path, (std::vector<std::int32_t>{kDirRight, kDirRight, kDirDown}));
}

TEST_F(LooseRules, SolutionSearchLeavesOutRollsOffTheBoard) {
    FindSolution search;
    search.map = Board();
    search.cube = search.map.cubeStartPosition;
    search.Find();
    EXPECT_EQ(Ignored("FindSolution"), 2);
    EXPECT_GT(search.totalSolution, 0);
}

}  // namespace
}  // namespace tumbrix
