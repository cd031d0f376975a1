// Solution search: the worked boards, the edge cases of recording and stopping, and a seeded
// comparison against the literal enumeration (tests/core/LiteralSearch.h) on thousands of small
// generated boards: identical log lines, totals, Stop, step and path, and identical throws.
#include "core/FindSolution.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/CanRoll.h"
#include "tests/core/AsciiBoard.h"
#include "tests/core/LiteralSearch.h"
#include "tests/core/SearchCheck.h"

namespace tumbrix {
namespace {

using test_support::AsciiBoard;
using test_support::LiteralSearch;
using test_support::OpenBoard;
using test_support::RunSearch;
using test_support::SearchOutcome;
using ::testing::ElementsAre;

// The 3 x 2 board with an obstacle at [0, 1], a length-2 block standing at (0, 0), goal (1, 1, 1).
MapData ExampleBoard() {
    return AsciiBoard({"o##", "###"}, 2, {0, 0, 0}, {1, 1, 1});
}

// Both searches on the same board; they must agree on everything observable.
SearchOutcome RunBoth(const MapData& map, CubePosition start) {
    FindSolution fast;
    LiteralSearch literal;
    const SearchOutcome fastOutcome = RunSearch(fast, map, start);
    const SearchOutcome literalOutcome = RunSearch(literal, map, start);
    EXPECT_EQ(fastOutcome, literalOutcome);
    return fastOutcome;
}

// Replays a route with the rolling rules and returns where it ends.
CubePosition Replay(const MapData& map, CubePosition from, const std::vector<std::int32_t>& path) {
    CanRoll roll;
    roll.map = &map;
    for (std::int32_t direction : path) {
        roll.cube = from;
        EXPECT_TRUE(roll.Roll(direction));
        from = roll.cube;
    }
    return from;
}

TEST(FindSolutionTest, ExampleBoardFindsRightThenUp) {
    const MapData map = ExampleBoard();
    const SearchOutcome outcome = RunBoth(map, map.cubeStartPosition);
    EXPECT_THAT(outcome.log, ElementsAre("Start ....", "Total Solution : 1"));
    EXPECT_EQ(outcome.step, 2);
    EXPECT_THAT(outcome.path, ElementsAre(kDirRight, kDirUp));
}

TEST(FindSolutionTest, UnreachableGoalGivesNoSolutionAndClearsOldResult) {
    // The goal sits on an island the block cannot reach.
    const MapData map = AsciiBoard({"####.#", "####.#", "####.#"}, 2, {0, 0, 0}, {5, 1, 0});
    FindSolution search;
    search.step = 7;
    search.path = {1, 1, 1};
    const SearchOutcome outcome = RunSearch(search, map, map.cubeStartPosition);
    EXPECT_THAT(outcome.log, ElementsAre("Start ....", "No Solution"));
    EXPECT_EQ(outcome.step, 0);
    EXPECT_TRUE(outcome.path.empty());
    EXPECT_EQ(outcome.totalSolution, 0);
    RunBoth(map, map.cubeStartPosition);
}

TEST(FindSolutionTest, ManyRoutesStopAtThirtyOneAndLateRoutesLogAgain) {
    // An open board offers far more than 31 routes; expansions still running when Stop is set
    // record the goal children they still find, each with its own message.
    const MapData map = OpenBoard(5, 5, 2, {0, 0, 0}, {2, 3, 0});
    const SearchOutcome outcome = RunBoth(map, map.cubeStartPosition);
    EXPECT_TRUE(outcome.Stop);
    EXPECT_EQ(outcome.totalSolution, 33);
    const auto late = std::count(outcome.log.begin(), outcome.log.end(), "Too many Soultion");
    EXPECT_EQ(late, outcome.totalSolution - 30);
    EXPECT_EQ(outcome.log.front(), "Start ....");
    EXPECT_EQ(outcome.log.back(), "Total Solution : " + std::to_string(outcome.totalSolution));
    EXPECT_EQ(Replay(map, map.cubeStartPosition, outcome.path), map.cubeFinalPosition);
}

TEST(FindSolutionTest, StartThatIsTheGoalMustLeaveAndComeBack) {
    // A single row: the only way out is to lie down and the only way back is straight back.
    const MapData row = AsciiBoard({"###"}, 2, {0, 0, 0}, {0, 0, 0});
    SearchOutcome outcome = RunBoth(row, row.cubeStartPosition);
    EXPECT_THAT(outcome.log, ElementsAre("Start ....", "No Solution"));
    // With room to go round, the route comes back by another way.
    const MapData open = OpenBoard(3, 3, 2, {0, 0, 0}, {0, 0, 0});
    outcome = RunBoth(open, open.cubeStartPosition);
    EXPECT_GT(outcome.step, 2);
    EXPECT_EQ(Replay(open, open.cubeStartPosition, outcome.path), open.cubeStartPosition);
}

TEST(FindSolutionTest, StartOffTheBoardThrowsAfterStartLineAndKeepsOldResult) {
    const MapData map = ExampleBoard();
    FindSolution fast;
    LiteralSearch literal;
    RunSearch(fast, map, map.cubeStartPosition);
    RunSearch(literal, map, map.cubeStartPosition);
    // The editor's default start, four columns left of the board.
    const SearchOutcome fastOutcome = RunSearch(fast, map, {-4, 0, 0});
    const SearchOutcome literalOutcome = RunSearch(literal, map, {-4, 0, 0});
    EXPECT_EQ(fastOutcome, literalOutcome);
    EXPECT_TRUE(fastOutcome.threwRangeError);
    EXPECT_THAT(fastOutcome.log, ElementsAre("Start ...."));
    EXPECT_EQ(fastOutcome.step, 2);
    EXPECT_THAT(fastOutcome.path, ElementsAre(kDirRight, kDirUp));
}

TEST(FindSolutionTest, StartOffTheBoardCanRollOntoIt) {
    // On one row nothing is read above the block, so a block standing just left of the board
    // may tip onto it: no throw, and the route goes on from there.
    const MapData map = AsciiBoard({"####"}, 2, {-1, 0, 0}, {2, 0, 0});
    const SearchOutcome outcome = RunBoth(map, map.cubeStartPosition);
    EXPECT_FALSE(outcome.threwRangeError);
    EXPECT_EQ(outcome.step, 2);
    EXPECT_THAT(outcome.path, ElementsAre(kDirRight, kDirRight));
}

TEST(FindSolutionTest, UnknownStateStartRollsOntoItself) {
    // Every roll of state 5 is granted without moving: the first one reaches a goal equal to the
    // start, and otherwise nothing is open.
    const MapData map = OpenBoard(3, 3, 2);
    MapData same = map;
    same.cubeFinalPosition = {1, 1, 5};
    SearchOutcome outcome = RunBoth(same, {1, 1, 5});
    EXPECT_THAT(outcome.log, ElementsAre("Start ....", "Total Solution : 1"));
    EXPECT_THAT(outcome.path, ElementsAre(kDirUp));
    MapData other = map;
    other.cubeFinalPosition = {2, 2, 0};
    outcome = RunBoth(other, {1, 1, 5});
    EXPECT_THAT(outcome.log, ElementsAre("Start ....", "No Solution"));
}

TEST(FindSolutionTest, BoardsThatCannotHoldABlockAreNotSearched) {
    MapData noLength = ExampleBoard();
    noLength.cubeSize = 0;
    MapData mismatched = ExampleBoard();
    mismatched.boardSizeX = 5;  // the grid is still 3 wide
    for (const MapData* map : {&noLength, &mismatched}) {
        FindSolution search;
        search.step = 4;
        const SearchOutcome outcome = RunSearch(search, *map, map->cubeStartPosition);
        ASSERT_EQ(outcome.log.size(), 3u);
        EXPECT_EQ(outcome.log[0], "Start ....");
        EXPECT_THAT(outcome.log[1], ::testing::StartsWith("FindSolution: "));
        EXPECT_EQ(outcome.log[2], "No Solution");
        EXPECT_EQ(outcome.step, 0);
        EXPECT_FALSE(outcome.threwRangeError);
    }
}

TEST(FindSolutionTest, LargeOpenBoardWithUnreachableGoalEndsWithNoSolution) {
    // 64 x 64 of ground with the goal on a separate 2 x 2 island beyond a water column.
    std::vector<std::string> rows(64, std::string(61, '#') + ".##");
    const MapData map = AsciiBoard(rows, 2, {0, 0, 0}, {62, 0, 0});
    FindSolution search;
    const SearchOutcome outcome = RunSearch(search, map, map.cubeStartPosition);
    EXPECT_THAT(outcome.log, ElementsAre("Start ....", "No Solution"));
    EXPECT_FALSE(search.budgetExceeded);
    EXPECT_EQ(search.nodesExpanded, 1);  // only the start: every child is cut off the goal
}

TEST(FindSolutionTest, NodeBudgetStopsEarlyAndKeepsWhatWasFound) {
    const MapData map = OpenBoard(8, 8, 2, {0, 0, 0}, {7, 7, 0});
    FindSolution unbounded;
    const SearchOutcome full = RunSearch(unbounded, map, map.cubeStartPosition);
    ASSERT_FALSE(unbounded.budgetExceeded);
    ASSERT_GT(unbounded.nodesExpanded, 20);

    // Small budget: stops, says so, and whatever it recorded is a real route.
    for (std::int64_t budget : {std::int64_t{1}, std::int64_t{5}, unbounded.nodesExpanded / 2}) {
        SCOPED_TRACE(budget);
        FindSolution bounded;
        bounded.maxNodes = budget;
        const SearchOutcome partial = RunSearch(bounded, map, map.cubeStartPosition);
        EXPECT_TRUE(bounded.budgetExceeded);
        EXPECT_LE(bounded.nodesExpanded, budget);
        EXPECT_LE(partial.totalSolution, full.totalSolution);
        ASSERT_GE(partial.log.size(), 3u);
        EXPECT_THAT(partial.log[partial.log.size() - 2], ::testing::StartsWith("FindSolution: node budget"));
        if (partial.totalSolution == 0) {
            EXPECT_EQ(partial.log.back(), "No Solution");
        } else {
            EXPECT_EQ(Replay(map, map.cubeStartPosition, partial.path), map.cubeFinalPosition);
        }
    }
    // A budget of exactly the work the search does changes nothing; one node less stops it.
    const std::int64_t work =
        unbounded.nodesExpanded +
        (unbounded.positionsChecked + FindSolution::kCheckedPerNode - 1) / FindSolution::kCheckedPerNode;
    FindSolution roomy;
    roomy.maxNodes = work;
    EXPECT_EQ(RunSearch(roomy, map, map.cubeStartPosition), full);
    EXPECT_FALSE(roomy.budgetExceeded);
    FindSolution tight;
    tight.maxNodes = work - 1;
    RunSearch(tight, map, map.cubeStartPosition);
    EXPECT_TRUE(tight.budgetExceeded);
}

// The reachability checks are paid for: on a large board whose goal lies beyond water, the search
// enters only the start, but its first check walks the whole shore. A budget of ten nodes (the
// start is one of them) stops that check after 9 x 32 positions instead of letting it walk thousands.
TEST(FindSolutionTest, NodeBudgetBoundsTheReachabilityChecksToo) {
    std::vector<std::string> rows(64, std::string(61, '#') + ".##");
    const MapData map = AsciiBoard(rows, 2, {0, 0, 0}, {62, 0, 0});
    FindSolution unbounded;
    RunSearch(unbounded, map, map.cubeStartPosition);
    ASSERT_EQ(unbounded.nodesExpanded, 1);
    ASSERT_GT(unbounded.positionsChecked, 10'000);

    FindSolution bounded;
    bounded.maxNodes = 10;
    const SearchOutcome outcome = RunSearch(bounded, map, map.cubeStartPosition);
    EXPECT_TRUE(bounded.budgetExceeded);
    EXPECT_EQ(bounded.nodesExpanded, 1);
    EXPECT_EQ(bounded.positionsChecked, 9 * FindSolution::kCheckedPerNode);
    EXPECT_THAT(
        outcome.log,
        ElementsAre("Start ....", ::testing::StartsWith("FindSolution: node budget of 10"), "No Solution"));
}

TEST(FindSolutionTest, NodeTypeFollowsItsRoute) {
    FindSolution::Node root;
    root.position = {1, 1, 0};
    FindSolution::Node child(&root);
    child.position = {1, 2, 2};
    FindSolution::Node grandchild(&child);
    grandchild.position = {1, 1, 0};
    EXPECT_EQ(root.count, 0);
    EXPECT_EQ(grandchild.count, 2);
    EXPECT_TRUE(root.isOpenNode());
    EXPECT_TRUE(child.isOpenNode());
    EXPECT_FALSE(grandchild.isOpenNode());  // back on the root's position
    EXPECT_TRUE(grandchild.isEqual(&root));
    EXPECT_FALSE(grandchild.isEqual(&child));
    EXPECT_FALSE(grandchild.isEqual(nullptr));
    for (const auto& slot : grandchild.child) EXPECT_EQ(slot, nullptr);
}

// ---- seeded comparison against the literal enumeration ----

struct Coverage {
    int compared = 0, skipped = 0, noSolution = 0, startIsGoal = 0, manyRoutes = 0, lateMessages = 0,
        throws = 0, lengthThree = 0;
};

// Sides from 2 to `maxSide`; ground on 55 to 100 % of the cells, or on 60 to 80 % when `sparse`.
MapData RandomBoard(std::mt19937& random, int maxSide = 5, bool sparse = false) {
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const int width = pick(2, maxSide), height = pick(2, maxSide);
    const int groundPercent = sparse ? pick(60, 80) : std::array<int, 4>{55, 70, 85, 100}[pick(0, 3)];
    std::vector<std::string> rows(static_cast<std::size_t>(height),
                                  std::string(static_cast<std::size_t>(width), '#'));
    for (auto& row : rows) {
        for (char& cell : row) {
            if (pick(1, 100) > groundPercent) cell = pick(0, 2) == 0 ? 'o' : '.';
        }
    }
    const int length = std::array<int, 8>{2, 2, 2, 2, 3, 3, 3, 1}[pick(0, 7)];
    MapData map = AsciiBoard(rows, length);

    auto anyPosition = [&] { return CubePosition{pick(0, width - 1), pick(0, height - 1), pick(0, 2)}; };
    // A resting position: make the cells under the block ground (when they fit on the board).
    auto restingPosition = [&] {
        for (;;) {
            const CubePosition p = anyPosition();
            const int dx = p.state == kStateAlongX ? length - 1 : 0;
            const int dy = p.state == kStateAlongY ? length - 1 : 0;
            if (p.x + dx >= width || p.y + dy >= height) continue;
            for (int i = 0; i <= std::max(dx, dy); ++i) {
                map.data(p.x + (dx ? i : 0), p.y + (dy ? i : 0)) = MapStatus::k_hasGround;
            }
            return p;
        }
    };
    const int startKind = pick(1, 100);
    if (startKind <= 80) {
        map.cubeStartPosition = restingPosition();
    } else if (startKind <= 90) {
        map.cubeStartPosition = anyPosition();  // maybe over water or hanging over an edge
    } else if (startKind <= 96) {
        map.cubeStartPosition = {pick(-4, -1), pick(0, height - 1), pick(0, 2)};  // off the board
    } else {
        map.cubeStartPosition = {pick(0, width - 1), pick(0, height - 1), 5};
    }
    const int goalKind = pick(1, 100);
    if (goalKind <= 15) {
        map.cubeFinalPosition = map.cubeStartPosition;
    } else if (goalKind <= 80) {
        map.cubeFinalPosition = restingPosition();
    } else {
        map.cubeFinalPosition = anyPosition();
    }
    return map;
}

TEST(FindSolutionTest, MatchesTheLiteralEnumerationOnGeneratedBoards) {
    std::mt19937 random(20240611u);
    Coverage coverage;
    FindSolution fast;  // one object for all boards: nothing may leak from one search to the next
    LiteralSearch literal;
    literal.nodeLimit = 100000;
    while (coverage.compared < 3000) {
        const MapData map = RandomBoard(random);
        SearchOutcome expected;
        try {
            expected = RunSearch(literal, map, map.cubeStartPosition);
        } catch (const LiteralSearch::TooLarge&) {
            ++coverage.skipped;
            continue;
        }
        const SearchOutcome actual = RunSearch(fast, map, map.cubeStartPosition);
        ASSERT_EQ(actual, expected) << "board " << coverage.compared << " " << map.boardSizeX << "x"
                                    << map.boardSizeY << " n " << map.cubeSize << " start "
                                    << map.cubeStartPosition.x << "," << map.cubeStartPosition.y << ","
                                    << map.cubeStartPosition.state << " goal " << map.cubeFinalPosition.x
                                    << "," << map.cubeFinalPosition.y << "," << map.cubeFinalPosition.state;
        ++coverage.compared;
        coverage.noSolution += expected.totalSolution == 0 && !expected.threwRangeError;
        coverage.startIsGoal += map.cubeStartPosition == map.cubeFinalPosition;
        coverage.manyRoutes += expected.totalSolution > 31;
        coverage.lateMessages +=
            std::count(expected.log.begin(), expected.log.end(), "Too many Soultion") > 1;
        coverage.throws += expected.threwRangeError;
        coverage.lengthThree += map.cubeSize == 3;
    }
    // The generator must actually reach the interesting cases, or the comparison proves little.
    EXPECT_GT(coverage.noSolution, 100);
    EXPECT_GT(coverage.startIsGoal, 100);
    EXPECT_GT(coverage.manyRoutes, 50);
    EXPECT_GT(coverage.lateMessages, 50);
    EXPECT_GT(coverage.throws, 20);
    EXPECT_GT(coverage.lengthThree, 300);
    EXPECT_LT(coverage.skipped, coverage.compared / 10);
    RecordProperty("skipped", coverage.skipped);
    std::printf(
        "compared %d, skipped %d, no solution %d, start=goal %d, >31 routes %d, late "
        "messages %d, throws %d, length 3 %d\n",
        coverage.compared, coverage.skipped, coverage.noSolution, coverage.startIsGoal, coverage.manyRoutes,
        coverage.lateMessages, coverage.throws, coverage.lengthThree);
}

// Larger boards with much water: long winding corridors, dead ends and pockets cut off by the
// route itself, where the search's reachability shortcut has to find its way around the route.
TEST(FindSolutionTest, MatchesTheLiteralEnumerationOnLargerSparseBoards) {
    std::mt19937 random(20251225u);
    FindSolution fast;
    LiteralSearch literal;
    literal.nodeLimit = 200000;
    int compared = 0, skipped = 0, reachable = 0, deep = 0;
    while (compared < 400) {
        const MapData map = RandomBoard(random, 12, true);
        SearchOutcome expected;
        try {
            expected = RunSearch(literal, map, map.cubeStartPosition);
        } catch (const LiteralSearch::TooLarge&) {
            ++skipped;
            continue;
        }
        ASSERT_EQ(RunSearch(fast, map, map.cubeStartPosition), expected)
            << "board " << compared << " " << map.boardSizeX << "x" << map.boardSizeY;
        ++compared;
        reachable += expected.totalSolution > 0;
        deep += expected.step >= 12;
    }
    EXPECT_GT(reachable, 90);
    EXPECT_GT(deep, 35);
    std::printf("compared %d, skipped %d, reachable %d, step >= 12 %d\n", compared, skipped, reachable, deep);
}

}  // namespace
}  // namespace tumbrix
