// The level play driver in the game's own play scene, played through the input layer: which level
// is loaded, the board it builds, counted swipes (refused ones too), paused play, completion
// after each roll, reset, the solution replay, and the notice for a missing or broken level.
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "levels/TestPlay.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Label.h"
#include "play/BoardBuild.h"
#include "tests/play/PlayFixture.h"

namespace tumbrix::play_test {
namespace {

using MapType = MapName::MapType;

// A 6 x 4 board of ground; the block of length 2 stands on (1, 1); the goal is standing on (4, 1).
MapData TwoRollBoard() {
    // The third number of a position is the orientation: 0 stands, 1 lies along x, 2 lies along y.
    // The first roll right lays the block on (2, 1) and (3, 1), the second stands it on (4, 1), so
    // the board is solved in exactly two moves and path and step agree with it.
    MapData board = OpenBoard(6, 4, 2, {1, 1, 0}, {4, 1, 0});
    board.path = {kDirRight, kDirRight};
    board.step = 2;
    return board;
}

// Adds a log capture to the play scene, so a test can check which problem the level driver
// reported as well as what it shows.
class GameManagerTest : public PlaySceneFixture {
protected:
    // Picks out the lines logged under one tag, in the order they arrived. The log keeps growing
    // for the whole test, so a test that loops over cases and counts lines has to clear log_ at
    // the start of each case.
    std::vector<std::string> Logged(std::string_view tag) const {
        std::vector<std::string> out;
        for (const auto& [t, line] : log_)
            if (t == tag) out.push_back(line);
        return out;
    }
    // The sink receives views, so both are copied into strings that can outlive the call.
    platform::ScopedLogSink sink_{[this](std::string_view tag, std::string_view line) {
        log_.emplace_back(std::string(tag), std::string(line));
    }};
    std::vector<std::pair<std::string, std::string>> log_;
};

TEST_F(GameManagerTest, LoadsTheChosenLevelOrTheSetsFirstWhenTheIndexIsOutOfRange) {
    struct Case {
        MapType set;
        int currentLevel;
        int loadedWidth;  // each level of the fixture has its own width
    };
    const Case cases[] = {
        {MapType::Easy, 2, 5},    {MapType::Easy, 29, 6},
        {MapType::Easy, 30, 3},  // beyond the last index 29
        {MapType::Hard, 1, 8},   // Hard's second level: the set holds ten
        {MapType::Hard, 10, 3},  // beyond Hard's last index 9
        {MapType::Normal, -3, 3}, {MapType::Before, 59, 7},
        {MapType::Before, 60, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("set " + std::to_string(int(c.set)) + " level " + std::to_string(c.currentLevel));
        ResetBackend();
        for (MapType set : {MapType::Before, MapType::Easy, MapType::Normal, MapType::Hard}) {
            WriteLevel(set, 0, OpenBoard(3, 3, 2, {0, 0, 0}, {2, 2, 0}));
        }
        WriteLevel(MapType::Easy, 1, OpenBoard(4, 3, 2, {0, 0, 0}, {2, 2, 0}));
        WriteLevel(MapType::Easy, 2, OpenBoard(5, 3, 2, {0, 0, 0}, {2, 2, 0}));
        WriteLevel(MapType::Easy, 29, OpenBoard(6, 3, 2, {0, 0, 0}, {2, 2, 0}));
        WriteLevel(MapType::Hard, 1, OpenBoard(8, 3, 2, {0, 0, 0}, {2, 2, 0}));
        WriteLevel(MapType::Before, 59, OpenBoard(7, 3, 2, {0, 0, 0}, {2, 2, 0}));
        StartLevel(c.set, c.currentLevel);
        ASSERT_TRUE(game->hasBoard());
        EXPECT_EQ(game->map.boardSizeX, c.loadedWidth);
        EXPECT_EQ(LevelControl::Instance()->currentLevel, c.currentLevel)
            << "the stored choice is not changed";
        EXPECT_EQ(game->stepCount, 0);
        EXPECT_EQ(gui->stepCountLabel->text(), "0");
    }
}

TEST_F(GameManagerTest, BuildsGroundUnderEveryCellWithGroundAndABoxOnEveryObstacle) {
    WriteLevel(MapType::Easy, 0, AsciiBoard({"#.o", "o##", "#.#"}, 2, {0, 0, 0}, {2, 0, 0}));
    StartLevel(MapType::Easy, 0);
    platform::SceneObject* board = runtime().FindObject("Board");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->transform().parent(), nullptr);
    EXPECT_EQ(board->transform().position(), glm::vec3(0.0f));
    std::vector<std::string> ground, boxes;
    for (const platform::Transform* child : board->transform().children()) {
        const glm::vec3 p = child->localPosition();
        const std::string cell = std::to_string(int(p.x)) + "," + std::to_string(int(p.z));
        if (p.y == -1.5f)
            ground.push_back(cell);
        else if (p.y == 0.5f)
            boxes.push_back(cell);
        else
            ADD_FAILURE() << "a board piece at height " << p.y;
    }
    // Cells in the order the board is walked: x first, then y within it.
    EXPECT_EQ(ground, (std::vector<std::string>{"0,0", "0,1", "0,2", "1,1", "2,0", "2,1", "2,2"}));
    EXPECT_EQ(boxes, (std::vector<std::string>{"0,1", "2,2"}));
    // Each tile is joined to the tiles beside it (obstacle cells have one too), +z along the
    // board's y; the obstacles join nothing.
    using platform::kBoxSideMinusX, platform::kBoxSideMinusZ, platform::kBoxSidePlusX,
        platform::kBoxSidePlusZ;
    const std::map<std::string, int> joined = {
        {"0,0", kBoxSidePlusZ},  {"0,1", kBoxSidePlusX | kBoxSidePlusZ | kBoxSideMinusZ},
        {"0,2", kBoxSideMinusZ}, {"1,1", kBoxSidePlusX | kBoxSideMinusX},
        {"2,0", kBoxSidePlusZ},  {"2,1", kBoxSideMinusX | kBoxSidePlusZ | kBoxSideMinusZ},
        {"2,2", kBoxSideMinusZ},
    };
    for (const platform::Transform* child : board->transform().children()) {
        const glm::vec3 p = child->localPosition();
        const std::string cell = std::to_string(int(p.x)) + "," + std::to_string(int(p.z));
        for (const auto* r : child->object().GetComponentsInChildren<platform::MeshRenderer>(true)) {
            if (r->object().name() == "Lip") continue;  // the goal's recess, below
            if (p.y == -1.5f) {
                EXPECT_GT(r->joinReach, 0.0f) << cell;
                EXPECT_EQ(int(r->joinedSides), joined.at(cell)) << "tile " << cell;
            } else {
                EXPECT_EQ(int(r->joinedSides), 0) << "box " << cell;
            }
        }
    }
    EXPECT_EQ(cube->map, &game->map) << "the block plays on the driver's own board";
    EXPECT_EQ(overview->map, &game->map);
}

// The goal is a shallow recess: its cells' tiles sunk, a lip at the board's level round the
// footprint's outside (none between the cells of a lying goal), the other tiles untouched.
TEST_F(GameManagerTest, TheGoalIsARecessWithALipRoundItsFootprint) {
    struct Case {
        const char* name;
        CubePosition goal;
        std::vector<std::string> sunk;
    } cases[] = {
        {"standing", {1, 1, kStateStanding}, {"1,1"}},
        {"lying along x", {1, 1, kStateAlongX}, {"1,1", "2,1"}},
        {"lying along y at the edge", {0, 0, kStateAlongY}, {"0,0", "0,1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteLevel(MapType::Easy, 0, AsciiBoard({"####", "####", "####"}, 2, {3, 2, 0}, c.goal));
        StartLevel(MapType::Easy, 0);
        platform::SceneObject* board = runtime().FindObject("Board");
        ASSERT_NE(board, nullptr);
        std::vector<std::string> sunk;
        std::vector<std::pair<glm::vec3, glm::vec3>> lips;  // world min, max
        for (const platform::Transform* child : board->transform().children()) {
            const glm::vec3 p = child->localPosition();
            const std::string cell = std::to_string(int(p.x)) + "," + std::to_string(int(p.z));
            for (const platform::Transform* part : child->children()) {
                const glm::vec3 at = part->position(), half = part->localScale() * 0.5f;
                const float top = at.y + half.y;
                if (part->object().name() == "Lip") {
                    EXPECT_NEAR(top, 0.0f, 1e-5f) << "a lip of " << cell << " at the board's level";
                    lips.emplace_back(at - half, at + half);
                } else if (std::abs(top + kGoalDepth) < 1e-5f) {
                    sunk.push_back(cell);
                } else {
                    EXPECT_NEAR(top, 0.0f, 1e-5f) << cell;
                }
            }
        }
        EXPECT_EQ(sunk, c.sunk);
        const auto covered = [&](float x, float z) {
            for (const auto& [lo, hi] : lips)
                if (x > lo.x && x < hi.x && z > lo.z && z < hi.z) return true;
            return false;
        };
        // Round the footprint's outside the lip stands; its middles and the seam between its
        // cells are open.
        const glm::vec2 first{float(c.goal.x), float(c.goal.y)};
        const glm::vec2 step = c.goal.state == kStateAlongX   ? glm::vec2(1, 0)
                               : c.goal.state == kStateAlongY ? glm::vec2(0, 1)
                                                              : glm::vec2(0, 0);
        const glm::vec2 last = first + step * float(c.sunk.size() - 1);
        const glm::vec2 lo = glm::min(first, last) - 0.46f, hi = glm::max(first, last) + 0.46f;
        for (const glm::vec2 edge : {glm::vec2(lo.x, first.y), glm::vec2(hi.x, last.y),
                                     glm::vec2(first.x, lo.y), glm::vec2(last.x, hi.y), lo, hi})
            EXPECT_TRUE(covered(edge.x, edge.y)) << "no lip at " << edge.x << "," << edge.y;
        for (std::size_t i = 0; i < c.sunk.size(); ++i) {
            const glm::vec2 middle = first + step * float(i);
            EXPECT_FALSE(covered(middle.x, middle.y)) << "the recess is covered at its middle";
            if (i > 0) {
                EXPECT_FALSE(covered(middle.x - 0.5f * step.x, middle.y - 0.5f * step.y)) << "a seam";
            }
        }
        // The goal's glow stands on the recess's floor.
        EXPECT_FLOAT_EQ(runtime().FindObject("Final")->transform().position().y, -kGoalDepth);
    }
}

TEST_F(GameManagerTest, EverySwipeCountsAndTheMapFollowsTheBlock) {
    WriteLevel(MapType::Easy, 0,
               AsciiBoard({"######", "######", "######", "##o###"}, 2, {1, 1, 0}, {5, 3, 0}));
    // The block starts standing on (1, 1). The only obstacle is at (2, 0) in the bottom row,
    // placed so that one roll right is allowed and the roll down after it is refused.
    StartLevel(MapType::Easy, 0);
    Swipe(kDirRight);
    EXPECT_EQ(cube->position, (CubePosition{2, 1, 1}));
    EXPECT_EQ(game->stepCount, 1);
    EXPECT_EQ(gui->stepCountLabel->text(), "1");
    // The marker on the map moves 100 units per cell, so the block's cell (2, 1) puts it at (200,
    // 100).
    EXPECT_EQ(overview->currentBody->transform().localPosition(), glm::vec3(200, 100, 0));

    Swipe(kDirDown);  // along x onto (2, 0) and (3, 0): (2, 0) is an obstacle
    EXPECT_EQ(cube->position, (CubePosition{2, 1, 1})) << "refused: the block stays";
    EXPECT_EQ(game->stepCount, 2) << "a refused roll is counted";
    EXPECT_EQ(gui->stepCountLabel->text(), "2");

    // A block lying along x rolls up or down over its long side, so it moves by a single row and
    // keeps its orientation: from (2, 1) and (3, 1) to (2, 2) and (3, 2).
    Swipe(kDirUp);
    EXPECT_EQ(cube->position, (CubePosition{2, 2, 1}));
    EXPECT_EQ(game->stepCount, 3);
    EXPECT_EQ(overview->currentBody->transform().localPosition(), glm::vec3(200, 200, 0));
}

TEST_F(GameManagerTest, PausedPlayIgnoresSwipesKeysAndSelection) {
    // The block at the board's left end: beside the options panel, not under its buttons.
    WriteLevel(MapType::Easy, 0, OpenBoard(10, 4, 2, {0, 1, 0}, {8, 1, 0}));
    StartLevel(MapType::Easy, 0);
    Click(gui->optionButton);
    ASSERT_TRUE(gui->OptionMenu->activeSelf());
    // Swipes and keys are separate ways to ask for a roll, so both are tried while the options are
    // open.
    Swipe(kDirUp);
    Key("up");
    EXPECT_EQ(cube->position, (CubePosition{0, 1, 0}));
    EXPECT_EQ(game->stepCount, 0) << "not performed and not counted";
    EXPECT_EQ(gui->stepCountLabel->text(), "0");

    // A press on the block shows no selection marks while paused.
    ASSERT_EQ(platform::UIInput::ButtonAt(BlockOnScreen()), nullptr);
    // The check above makes sure the press lands on the block and not on a button; otherwise the
    // marks would stay hidden for the wrong reason.
    backend().MouseDown(BlockOnScreen());
    backend().RunFrames(1);
    for (platform::SceneObject* mark : cube->selection) EXPECT_FALSE(mark->activeSelf());
    backend().MouseUp();
    backend().RunFrames(1);

    Click(ButtonIn(gui->OptionMenu, "Return"));
    ASSERT_FALSE(gui->OptionMenu->activeSelf());
    Swipe(kDirUp);
    // The standing block falls onto (0, 2) and (0, 3), the last of the four rows, hence
    // orientation 2. The count of 1 shows that the input ignored during the pause was not saved up
    // and performed later.
    EXPECT_EQ(cube->position, (CubePosition{0, 2, 2})) << "play resumed";
    EXPECT_EQ(game->stepCount, 1);
}

TEST_F(GameManagerTest, PausingHidesTheSelectionMarksOfAPressOnTheBlock) {
    WriteLevel(MapType::Easy, 0, TwoRollBoard());
    StartLevel(MapType::Easy, 0);
    // The button stays down until the end of the test, so the marks can only disappear because of
    // the pause and not because of a release.
    backend().MouseDown(BlockOnScreen());
    backend().RunFrames(1);
    int shown = 0;
    // Each active mark adds one. Left and down stay hidden because a block of length 2 falling
    // from (1, 1) would need column -1 or row -1.
    for (platform::SceneObject* mark : cube->selection) shown += mark->activeSelf();
    EXPECT_EQ(shown, 2) << "up and right are open from (1, 1)";
    Key("escape");  // the options open while the block is still held
    ASSERT_TRUE(gui->OptionMenu->activeSelf());
    for (platform::SceneObject* mark : cube->selection) EXPECT_FALSE(mark->activeSelf());
    backend().MouseUp();
    backend().RunFrames(1);
}

TEST_F(GameManagerTest, CompletionIsTestedAfterEachRollAndNeedsTheGoalsOrientation) {
    // The same two rolls are played twice, first with a goal that differs from the final position
    // in orientation only, then with the matching goal, so the orientation alone decides the
    // outcome.
    MapData board = TwoRollBoard();
    board.cubeFinalPosition = {4, 1, 2};  // lying along y on (4, 1) and (4, 2)
    WriteLevel(MapType::Easy, 0, board);
    StartLevel(MapType::Easy, 0);
    Swipe(kDirRight);
    Swipe(kDirRight);
    EXPECT_EQ(cube->position, (CubePosition{4, 1, 0})) << "on the goal's cell, standing";
    // Thirty more frames give a wrongly triggered panel time to appear before its absence is
    // checked.
    backend().RunFrames(30);
    EXPECT_FALSE(gui->gameCompletedMenu->activeSelf()) << "the wrong orientation is not completion";
    EXPECT_TRUE(gui->optionButton->isEnabled());

    ResetBackend();
    WriteLevel(MapType::Easy, 0, TwoRollBoard());
    StartLevel(MapType::Easy, 0);
    Swipe(kDirRight);
    EXPECT_FALSE(gui->gameCompletedMenu->activeSelf());
    const glm::vec2 from = BlockOnScreen();
    // The start of the drag is converted to a point on the board, moved 2 units along x and
    // converted back, so the drag runs to the board's right however the camera is turned. Waiting
    // for the panel straight afterwards catches the roll while it is still turning.
    backend().Drag(from, ScreenOf(OnBoard(from) + glm::vec3(2, 0, 0)), 8);
    ASSERT_TRUE(backend().RunUntil([&] { return gui->gameCompletedMenu->activeSelf(); }, 20));
    EXPECT_TRUE(cube->isRotating) << "the panel opens while the last roll is still turning";
    EXPECT_EQ(game->stepCount, 2);
    EXPECT_FALSE(gui->optionButton->isEnabled()) << "completion pauses play";
    // The last roll has to finish first. Otherwise the key below could be ignored because the
    // block is turning, which would prove nothing about the pause.
    Settle();
    Key("left");
    EXPECT_EQ(game->stepCount, 2) << "and rolls are ignored from now on";
}

TEST_F(GameManagerTest, RestartPutsTheBlockBackAndTheCountToZero) {
    // The block of length 3 starts lying along x on (0, 1) to (2, 1). Up moves it to row 2, then
    // right stands it on (3, 2), so both cell and orientation differ from the start when the
    // restart is asked for.
    WriteLevel(MapType::Easy, 0, AsciiBoard({"######", "######", "######"}, 3, {0, 1, 1}, {5, 0, 0}));
    StartLevel(MapType::Easy, 0);
    Swipe(kDirUp);
    Swipe(kDirRight);
    ASSERT_EQ(game->stepCount, 2);
    ASSERT_NE(cube->position, (CubePosition{0, 1, 1}));
    Click(gui->restartButton);
    ASSERT_TRUE(gui->RestartMenu->activeSelf());
    Click(ButtonIn(gui->RestartMenu, "Yes"));
    EXPECT_FALSE(gui->RestartMenu->activeSelf());
    EXPECT_EQ(game->stepCount, 0);
    EXPECT_EQ(gui->stepCountLabel->text(), "0");
    EXPECT_EQ(cube->position, (CubePosition{0, 1, 1})) << "at the start, in the start orientation";
    // Cell (0, 1) is z = 1 in the world but y = 100 on the map, so the block and its map marker
    // are checked separately.
    EXPECT_EQ(cube->transform().position(), glm::vec3(0, 0, 1));
    EXPECT_EQ(overview->currentBody->transform().localPosition(), glm::vec3(0, 100, 0));
    Swipe(kDirRight);
    // From the restored lying position, a roll right stands the block on the cell just past its
    // end, x = 0 + 3. A start orientation restored wrongly would end elsewhere.
    EXPECT_EQ(cube->position, (CubePosition{3, 1, 0})) << "and it plays on from there";
    EXPECT_EQ(game->stepCount, 1);
}

TEST_F(GameManagerTest, TheSolutionReplayCountsNothingNeverCompletesAndEndsWithItsNotice) {
    WriteLevel(MapType::Easy, 0, TwoRollBoard());
    StartLevel(MapType::Easy, 0);
    // This makes the count 1 and takes the block off its start, so the replay's own reset can be
    // seen in the first round.
    Swipe(kDirUp);  // a move of the player's own first
    ASSERT_EQ(game->stepCount, 1);
    // The second round shows that a replay can be started again after its notice has been
    // confirmed.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("replay " + std::to_string(round + 1));
        Click(gui->optionButton);
        Click(ButtonIn(gui->OptionMenu, "Solution"));
        EXPECT_FALSE(gui->OptionMenu->activeSelf());
        bool reachedGoal = false;
        const bool ended = backend().RunUntil(
            [&] {
                // The condition is tested again and again while the replay runs, so it also
                // carries the checks that must hold throughout: the completion panel stays closed
                // even when the block stands on the goal.
                reachedGoal |= cube->position == game->map.cubeFinalPosition;
                EXPECT_FALSE(gui->gameCompletedMenu->activeSelf());
                EXPECT_FALSE(gui->optionButton->isEnabled()) << "the top bar stays disabled";
                return gui->solutionCompletedMenu->activeSelf();
            },
            600);
        ASSERT_TRUE(ended);
        EXPECT_TRUE(reachedGoal);
        EXPECT_EQ(cube->position, game->map.cubeFinalPosition) << "the replay ends on the goal";
        EXPECT_EQ(game->stepCount, 0) << "the replay's reset, and nothing counted after it";
        EXPECT_EQ(gui->stepCountLabel->text(), "0");
        Key("left");  // paused during the notice
        EXPECT_EQ(game->stepCount, 0);

        Click(ButtonIn(gui->solutionCompletedMenu, "Confirm"));
        EXPECT_FALSE(gui->solutionCompletedMenu->activeSelf());
        // Confirming puts the block back at the start, not where the player had left it before the
        // replay, and hands control back with a count of 0.
        EXPECT_EQ(cube->position, (CubePosition{1, 1, 0}));
        EXPECT_EQ(game->stepCount, 0);
        EXPECT_TRUE(gui->optionButton->isEnabled());
        EXPECT_FALSE(gui->gameCompletedMenu->activeSelf());
    }
    Swipe(kDirRight);
    EXPECT_EQ(game->stepCount, 1) << "play goes on after the replay";
}

// The replay waits 0.8 s before it puts the block back at the start, and 0.5 s more before the
// first roll, so the player sees where it begins.
TEST_F(GameManagerTest, TheSolutionReplayPausesBeforeTheResetAndBeforeTheFirstRoll) {
    WriteLevel(MapType::Easy, 0, TwoRollBoard());
    StartLevel(MapType::Easy, 0);
    Swipe(kDirUp);
    ASSERT_EQ(game->stepCount, 1);
    // Kept to show that the reset moved the block as well as the count.
    const CubePosition moved = cube->position;
    Click(gui->optionButton);
    Click(ButtonIn(gui->OptionMenu, "Solution"));
    const double clicked = runtime().time().timeAsDouble();
    // The count falling to 0 marks the moment of the reset. This works only because the swipe
    // above raised it to 1; without that the wait would end at once.
    ASSERT_TRUE(backend().RunUntil([&] { return game->stepCount == 0; }, 200));
    const double reset = runtime().time().timeAsDouble();
    EXPECT_NEAR(reset - clicked, 0.8, 0.1) << "the block stays where the player left it first";
    EXPECT_NE(moved, cube->position) << "then it is back at the start";
    const CubePosition start = cube->position;
    // After the reset, the first change of position marks the start of the first roll, so the
    // difference between the two times is the second pause.
    ASSERT_TRUE(backend().RunUntil([&] { return cube->position != start; }, 200));
    EXPECT_NEAR(runtime().time().timeAsDouble() - reset, 0.5, 0.1) << "and it rests there before rolling";
}

// The editor's test play hands the play scene a board no file reader has checked: a block of no
// length, or one longer than any level allows, gets the notice, not a board.
TEST_F(GameManagerTest, ATestPlayBoardWithAnImpossibleBlockShowsTheNotice) {
    for (int length : {0, 300}) {
        SCOPED_TRACE("block length " + std::to_string(length));
        ResetBackend();
        log_.clear();
        MapData board = OpenBoard(3, 3, 2, {0, 0, 0}, {2, 2, 0});
        // The length is changed after a valid board has been built, so it is the only thing wrong
        // with it.
        board.cubeSize = length;
        runtime();  // the backend, made before the test play begins in it
        TestPlay::Begin(board, "Draft", "MainMenu", nullptr);
        // No file is written for this level. The logged name, Draft, shows that the board came
        // from the test play and not from the chosen set.
        StartLevel(MapType::Easy, 0);
        EXPECT_FALSE(game->hasBoard());
        EXPECT_TRUE(game->missingLevelNotice->activeSelf());
        const std::vector<std::string> lines = Logged("GameManager");
        // The count is asserted before lines[0] is read, since indexing an empty vector is
        // undefined. It also requires that the problem is reported once, not repeatedly.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("\"Draft\""), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("the block length is " + std::to_string(length)), std::string::npos)
            << lines[0];
        TestPlay::End();
        backend().RunFrames(1);
    }
}

// The map's frame is scaled to rows / columns for a board wider than tall, so the thumbnail stays
// on its button; a tall or square board keeps scale 1.
TEST_F(GameManagerTest, TheOverviewMapOfAWideBoardIsScaledToFit) {
    struct Case {
        int columns, rows;
        float scale;
    };
    // 10 columns by 4 rows gives 4 / 10 = 0.4, and 16 by 3 gives 3 / 16 = 0.1875. The 4 by 10
    // board would give 2.5 by the same division, so its expected 1 shows that the map is never
    // enlarged.
    for (const Case c : {Case{10, 4, 0.4f}, Case{4, 10, 1.0f}, Case{6, 6, 1.0f}, Case{16, 3, 0.1875f}}) {
        SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
        ResetBackend();
        WriteLevel(MapType::Easy, 0, OpenBoard(c.columns, c.rows, 2, {0, 0, 0}, {1, 1, 0}));
        StartLevel(MapType::Easy, 0);
        platform::SceneObject* frame = runtime().FindObject("OverviewMapFrame");
        ASSERT_NE(frame, nullptr);
        EXPECT_FLOAT_EQ(frame->transform().localScale().x, c.scale);
        EXPECT_FLOAT_EQ(frame->transform().localScale().y, c.scale);
    }
}

TEST_F(GameManagerTest, AMissingOrBrokenLevelShowsTheNoticeInsteadOfABoard) {
    struct Case {
        const char* what;
        // Stored as a function because the level has to be written inside the loop, after the
        // backend has been reset for that case.
        std::function<void()> write;
        const char* problem;  // part of the log line
    };
    const Case cases[] = {
        {"no file", [] {}, "there is no such level file"},
        {"broken text", [this] { WriteLevelText(MapType::Easy, 3, "{\"boardSizeX\": 3, "); },
         "not valid JSON"},
        {"start off the board",
         [this] {
             // On a 3 x 3 board the cells run from 0 to 2, so x = 5 is off it while the goal is
             // valid. Each case breaks one thing only, so that the expected message is the one
             // reported.
             WriteLevel(MapType::Easy, 3, OpenBoard(3, 3, 2, {5, 1, 0}, {1, 1, 0}));
         },
         "the start (5, 1) lies off the board"},
        {"goal off the board",
         [this] {
             WriteLevel(MapType::Easy, 3, OpenBoard(3, 3, 2, {0, 0, 0}, {1, 7, 0}));
         },
         "the goal (1, 7) lies off the board"},
        // Refused by the reader: the scene would otherwise build one object per block cell.
        {"huge block",
         [this] {
             WriteLevel(MapType::Easy, 3, OpenBoard(3, 3, 2147483647, {0, 0, 0}, {1, 1, 0}));
         },
         "cubeSize is 2147483647; a block is 1 to 256 cells long"},
        {"block of a million",
         [this] {
             WriteLevel(MapType::Easy, 3, OpenBoard(3, 3, 1000000, {0, 0, 0}, {1, 1, 0}));
         },
         "cubeSize is 1000000"},
        {"block just too long",
         [this] {
             // 257 is the first length past the limit of 256, so this case pins the edge that the
             // much larger values above would miss.
             WriteLevel(MapType::Easy, 3, OpenBoard(3, 3, 257, {0, 0, 0}, {1, 1, 0}));
         },
         "cubeSize is 257"},
        {"no block",
         [this] {
             WriteLevel(MapType::Easy, 3, OpenBoard(3, 3, 0, {0, 0, 0}, {1, 1, 0}));
         },
         "cubeSize is 0"},
        {"start orientation 7",
         [this] {
             WriteLevel(MapType::Easy, 3, OpenBoard(3, 3, 2, {0, 0, 7}, {1, 1, 0}));
         },
         "cubeStartPosition.state is 7"},
        {"goal orientation 3",
         [this] {
             // Orientations run from 0 to 2, which makes 3 the first invalid one.
             WriteLevel(MapType::Easy, 3, OpenBoard(3, 3, 2, {0, 0, 0}, {1, 1, 3}));
         },
         "cubeFinalPosition.state is 3"},
        {"no rows",
         [this] {
             MapData empty;
             empty.CreateBoard(4, 0);
             // A normal block length keeps the missing rows as the only problem to report.
             empty.cubeSize = 2;
             WriteLevel(MapType::Easy, 3, empty);
         },
         "the board is 4 x 0 cells"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetBackend();
        log_.clear();
        c.write();
        // Index 3 is within the Easy set, so a bad file there must give the notice and not fall
        // back to level 0.
        StartLevel(MapType::Easy, 3);
        EXPECT_FALSE(game->hasBoard());
        platform::SceneObject* notice = game->missingLevelNotice;
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(notice->activeSelf());
        EXPECT_FALSE(gui->topBar->activeSelf());
        // The label shows the file's name with the index itself, padded to four digits: 3 becomes
        // 0003, with no 1 added.
        EXPECT_EQ(game->missingLevelLabel->text(), "1-Easy/EasyBoard-0003");
        const std::vector<std::string> lines = Logged("GameManager");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("1-Easy/EasyBoard-0003"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.problem), std::string::npos) << lines[0];
        // The level is refused before anything is built, so no partial board is left in the scene.
        EXPECT_EQ(runtime().FindObject("Board"), nullptr);

        // Nothing to play, and nothing breaks when the player tries.
        backend().Drag({100, 620}, {180, 660}, 5);
        Key("up");
        Key("r");
        backend().RunFrames(10);
        EXPECT_EQ(game->stepCount, 0);

        Click(ButtonIn(notice, "MainMenu"));
        EXPECT_EQ(runtime().activeSceneName(), "MainMenu");
    }
}

}  // namespace
}  // namespace tumbrix::play_test
