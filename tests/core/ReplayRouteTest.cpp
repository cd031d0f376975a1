// The one route replay the level check, the editor and the generator share: where it stops and
// why, on a small board, including a start off the board (which the rules cannot roll from).
#include <gtest/gtest.h>

#include <vector>

#include "core/ReplayRoute.h"
#include "tests/core/AsciiBoard.h"

namespace tumbrix {
namespace {

using test_support::AsciiBoard;

TEST(ReplayRouteTest, StopsAtTheFirstMoveThatIsNotARollOrIsRefused) {
    // 4 x 1 strip: standing at (0, 0), right twice stands it on (3, 0), the goal.
    const MapData strip = AsciiBoard({"####"}, 2, {0, 0, 0}, {3, 0, 0});
    struct Case {
        const char* what;
        CubePosition from;
        std::vector<std::int32_t> path;
        ReplayedRoute::Stop stop;
        std::size_t moves;
        CubePosition end;
        bool onGoal;
    };
    const std::vector<Case> cases = {
        {"the route", {0, 0, 0}, {1, 1}, ReplayedRoute::Stop::Finished, 2, {3, 0, 0}, true},
        {"no moves", {0, 0, 0}, {}, ReplayedRoute::Stop::Finished, 0, {0, 0, 0}, false},
        {"one short", {0, 0, 0}, {1}, ReplayedRoute::Stop::Finished, 1, {1, 0, 1}, false},
        {"off the strip", {0, 0, 0}, {1, 0}, ReplayedRoute::Stop::Refused, 1, {1, 0, 1}, false},
        {"not a roll", {0, 0, 0}, {1, 7, 1}, ReplayedRoute::Stop::NotARoll, 1, {1, 0, 1}, false},
        {"start off the board", {-4, 0, 0}, {1}, ReplayedRoute::Stop::Refused, 0, {-4, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReplayedRoute replay = ReplayRoute(strip, c.from, c.path);
        EXPECT_EQ(replay.stop, c.stop);
        EXPECT_EQ(replay.moves, c.moves);
        EXPECT_EQ(replay.end, c.end);
        EXPECT_EQ(replay.reachesGoal(strip), c.onGoal);
    }
}

}  // namespace
}  // namespace tumbrix
