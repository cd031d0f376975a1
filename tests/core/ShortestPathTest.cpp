// Shortest route: hand-worked boards, an independent reference on generated boards (distances
// back from the goal over CanRoll, then the earliest direction at each roll), and agreement with
// the solution search wherever that search ends by itself.
#include "core/ShortestPath.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <random>
#include <tuple>

#include "core/CanRoll.h"
#include "core/FindSolution.h"
#include "tests/core/AsciiBoard.h"
#include "tests/core/SearchCheck.h"

namespace tumbrix {
namespace {

using test_support::AsciiBoard;
using test_support::OpenBoard;
using ::testing::ElementsAre;

TEST(ShortestPathTest, ExampleBoard) {
    const MapData map = AsciiBoard({"o##", "###"}, 2, {0, 0, 0}, {1, 1, 1});
    const ShortestRoute route = FindShortestRoute(map, map.cubeStartPosition);
    EXPECT_TRUE(route.reachable);
    EXPECT_EQ(route.length, 2);
    EXPECT_THAT(route.path, ElementsAre(kDirRight, kDirUp));
}

TEST(ShortestPathTest, StartOnTheGoalIsZeroRolls) {
    const MapData map = OpenBoard(3, 3, 2, {1, 1, 0}, {1, 1, 0});
    const ShortestRoute route = FindShortestRoute(map, map.cubeStartPosition);
    EXPECT_TRUE(route.reachable);
    EXPECT_EQ(route.length, 0);
    EXPECT_TRUE(route.path.empty());
    EXPECT_EQ(route.visited, 1);
}

TEST(ShortestPathTest, UnreachableGoalVisitsTheWholeReachableSet) {
    // One row of three: standing at 0 the block can only lie down on cells 1-2 and come back.
    const MapData row = AsciiBoard({"###.#"}, 2, {0, 0, 0}, {4, 0, 0});
    ShortestRoute route = FindShortestRoute(row, row.cubeStartPosition);
    EXPECT_FALSE(route.reachable);
    EXPECT_EQ(route.length, 0);
    EXPECT_TRUE(route.path.empty());
    EXPECT_EQ(route.visited, 2);
    // 256 x 256 of ground, goal off the board: every resting position is reached once.
    const MapData open = OpenBoard(256, 256, 2, {0, 0, 0}, {-4, 4, 0});
    route = FindShortestRoute(open, open.cubeStartPosition);
    EXPECT_FALSE(route.reachable);
    EXPECT_EQ(route.visited, 256 * 256 + 2 * 255 * 256);
}

TEST(ShortestPathTest, TiesGoToTheEarliestDirection) {
    // Standing at (2, 2) with the goal standing at (5, 5): x and y each need two rolls (tip over,
    // stand up: +3), so 4 rolls is the optimum, reached as up-up-right-right, right-right-up-up
    // and others. Up first wins; from (2, 3) lying along y, "up, right" cannot finish in 4.
    const MapData map = OpenBoard(7, 7, 2, {2, 2, 0}, {5, 5, 0});
    const ShortestRoute route = FindShortestRoute(map, map.cubeStartPosition);
    ASSERT_TRUE(route.reachable);
    EXPECT_THAT(route.path, ElementsAre(kDirUp, kDirUp, kDirRight, kDirRight));
    // With water above the bottom row, up is refused and the route goes right.
    const MapData wide = AsciiBoard({"......", "......", "######"}, 2, {0, 0, 0}, {3, 0, 0});
    EXPECT_THAT(FindShortestRoute(wide, wide.cubeStartPosition).path, ElementsAre(kDirRight, kDirRight));
}

TEST(ShortestPathTest, StartsThatDoNotRest) {
    // Standing over water next to ground: the rules only look at the cells rolled onto.
    const MapData water = AsciiBoard({".##"}, 2, {0, 0, 0}, {1, 0, 1});
    ShortestRoute route = FindShortestRoute(water, water.cubeStartPosition);
    EXPECT_TRUE(route.reachable);
    EXPECT_THAT(route.path, ElementsAre(kDirRight));
    // Hanging over the right edge: rolling up would read off the grid (refused here, not thrown);
    // rolling left stands the block up inside the board.
    const MapData hang = OpenBoard(3, 3, 2, {2, 0, 1}, {1, 0, 0});
    route = FindShortestRoute(hang, hang.cubeStartPosition);
    EXPECT_TRUE(route.reachable);
    EXPECT_THAT(route.path, ElementsAre(kDirLeft));
    // Off the board and an unknown state: no rolls at all.
    const MapData open = OpenBoard(3, 3, 2, {-4, 0, 0}, {1, 1, 0});
    EXPECT_FALSE(FindShortestRoute(open, {-4, 0, 0}).reachable);
    EXPECT_FALSE(FindShortestRoute(open, {1, 1, 5}).reachable);
    EXPECT_EQ(FindShortestRoute(open, {1, 1, 5}).visited, 1);
    MapData offGoal = open;
    offGoal.cubeFinalPosition = {-4, 0, 0};
    EXPECT_TRUE(FindShortestRoute(offGoal, {-4, 0, 0}).reachable);
}

TEST(ShortestPathTest, BoardsThatCannotHoldABlockLogAndAnswerUnreachable) {
    MapData map = OpenBoard(3, 3, 0, {0, 0, 0}, {1, 1, 0});
    DebugLogCapture capture;
    EXPECT_FALSE(FindShortestRoute(map, map.cubeStartPosition).reachable);
    map.cubeSize = 2;
    map.boardSizeY = 9;
    EXPECT_FALSE(FindShortestRoute(map, map.cubeStartPosition).reachable);
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_THAT(capture.Lines()[0], ::testing::HasSubstr("block length 0"));
    EXPECT_THAT(capture.Lines()[1], ::testing::HasSubstr("does not match its grid"));
}

// ---- independent reference ----

using Key = std::tuple<int, int, int>;
Key KeyOf(CubePosition p) {
    return {p.x, p.y, p.state};
}

ShortestRoute ReferenceRoute(const MapData& map, CubePosition start) {
    ShortestRoute route;
    const CubePosition goal = map.cubeFinalPosition;
    if (start == goal) {
        route.reachable = true;
        return route;
    }
    auto rollsFrom = [&](CubePosition from) {
        std::vector<std::pair<int, CubePosition>> rolls;
        if (!map.data.Contains(from.x, from.y) || from.state < 0 || from.state > 2) return rolls;
        for (int direction = 0; direction < 4; ++direction) {
            CanRoll roll;
            roll.map = &map;
            roll.cube = from;
            try {
                if (roll.Roll(direction)) rolls.emplace_back(direction, roll.cube);
            } catch (const BoardRangeError&) {
            }
        }
        return rolls;
    };
    // Everything reachable, with the rolls into each position.
    std::map<Key, std::vector<Key>> into;
    std::map<Key, CubePosition> seen{{KeyOf(start), start}};
    std::deque<CubePosition> open{start};
    while (!open.empty()) {
        const CubePosition at = open.front();
        open.pop_front();
        for (const auto& [direction, to] : rollsFrom(at)) {
            into[KeyOf(to)].push_back(KeyOf(at));
            if (seen.emplace(KeyOf(to), to).second) open.push_back(to);
        }
    }
    route.visited = static_cast<std::int64_t>(seen.size());
    if (!seen.count(KeyOf(goal))) return route;
    // Distances back from the goal, then at every roll the earliest direction that gets closer.
    std::map<Key, int> toGoal{{KeyOf(goal), 0}};
    std::deque<Key> back{KeyOf(goal)};
    while (!back.empty()) {
        const Key at = back.front();
        back.pop_front();
        for (const Key& from : into[at]) {
            if (toGoal.emplace(from, toGoal[at] + 1).second) back.push_back(from);
        }
    }
    route.reachable = true;
    route.length = toGoal.at(KeyOf(start));
    CubePosition at = start;
    while (!(at == goal)) {
        for (const auto& [direction, to] : rollsFrom(at)) {
            auto it = toGoal.find(KeyOf(to));
            if (it != toGoal.end() && it->second == toGoal.at(KeyOf(at)) - 1) {
                route.path.push_back(direction);
                at = to;
                break;
            }
        }
    }
    return route;
}

MapData RandomBoard(std::mt19937& random, int maxSide) {
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const int width = pick(1, maxSide), height = pick(1, maxSide);
    const int groundPercent = pick(50, 100);
    std::vector<std::string> rows(static_cast<std::size_t>(height),
                                  std::string(static_cast<std::size_t>(width), '#'));
    for (auto& row : rows) {
        for (char& cell : row) {
            if (pick(1, 100) > groundPercent) cell = pick(0, 2) == 0 ? 'o' : '.';
        }
    }
    MapData map = AsciiBoard(rows, pick(1, 3));
    auto anyPosition = [&] { return CubePosition{pick(0, width - 1), pick(0, height - 1), pick(0, 2)}; };
    map.cubeStartPosition = anyPosition();
    map.cubeFinalPosition = pick(0, 9) == 0 ? map.cubeStartPosition : anyPosition();
    return map;
}

TEST(ShortestPathTest, MatchesTheReferenceOnGeneratedBoards) {
    std::mt19937 random(777u);
    int reachable = 0, unreachable = 0;
    for (int board = 0; board < 3000; ++board) {
        const MapData map = RandomBoard(random, 8);
        const ShortestRoute expected = ReferenceRoute(map, map.cubeStartPosition);
        const ShortestRoute actual = FindShortestRoute(map, map.cubeStartPosition);
        ASSERT_EQ(actual.reachable, expected.reachable) << "board " << board;
        ASSERT_EQ(actual.length, expected.length) << "board " << board;
        ASSERT_EQ(actual.path, expected.path) << "board " << board;
        if (!expected.reachable) {
            ASSERT_EQ(actual.visited, expected.visited) << "board " << board;
            ++unreachable;
        } else {
            ++reachable;
        }
    }
    EXPECT_GT(reachable, 500);
    EXPECT_GT(unreachable, 500);
}

TEST(ShortestPathTest, SearchThatEndsByItselfFindsTheOptimum) {
    std::mt19937 random(4242u);
    int checked = 0, withRoute = 0;
    FindSolution search;
    for (int board = 0; board < 4000; ++board) {
        MapData map = RandomBoard(random, 6);
        if (map.cubeStartPosition == map.cubeFinalPosition) continue;
        search.maxNodes = 200000;
        const auto outcome = test_support::RunSearch(search, map, map.cubeStartPosition);
        if (outcome.threwRangeError || search.budgetExceeded || outcome.totalSolution >= 31) continue;
        const ShortestRoute route = FindShortestRoute(map, map.cubeStartPosition);
        ASSERT_EQ(outcome.step, route.length) << "board " << board;
        ASSERT_EQ(outcome.totalSolution > 0, route.reachable) << "board " << board;
        ++checked;
        withRoute += route.reachable;
    }
    EXPECT_GT(checked, 1500);
    EXPECT_GT(withRoute, 300);
}

}  // namespace
}  // namespace tumbrix
