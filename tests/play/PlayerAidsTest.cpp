// The player's aids in the game's own play scene, used the way a player does: undo (top-bar
// button, Backspace, Ctrl+Z, U, the gamepad's west button) rolls the block back along its route
// as a counted move; a hint (button, Shift+H) pulses the mark of the next roll of a shortest
// route from wherever the block is and costs three moves; the gamepad rolls, orbits, zooms and
// opens the map, the options and the restart question.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ShortestPath.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Label.h"
#include "play/KeyboardControl.h"
#include "play/RouteReplay.h"
#include "tests/play/PlayFixture.h"

namespace tumbrix::play_test {
namespace {

using MapType = MapName::MapType;

class PlayerAidsTest : public PlaySceneFixture {
protected:
    int RollSounds() const {
        int n = 0;
        for (const auto& p : const_cast<PlayerAidsTest*>(this)->backend().mixer().plays())
            n += p.clip == "Sounds/roll-a" || p.clip == "Sounds/roll-b";
        return n;
    }
    // Holds `modifier` while `key` is pressed.
    void Chord(std::string_view modifier, std::string_view key) {
        backend().KeyDown(modifier);
        backend().PressKey(key);
        backend().KeyUp(modifier);
        backend().RunFrames(4);
        Settle();
    }
    void Press(std::string_view key) {
        Key(key);
        Settle();
    }
    // A gamepad control: the d-pad as the arrow keys, or a "pad ..." key.
    void Pad(std::string_view key) {
        backend().PressPad(key);
        backend().RunFrames(2);
        Settle();
    }
    glm::vec3 BodyCentre() const { return cube->transform().Find("CubeImage")->position(); }
};

// Standing at (1, 1) on a 6 x 4 board with an obstacle at (2, 0).
MapData RouteBoard() {
    MapData m = AsciiBoard({"######", "######", "######", "##o###"}, 2, {1, 1, 0}, {5, 3, 0});
    m.path = {kDirRight, kDirUp};
    m.step = 2;
    return m;
}

TEST_F(PlayerAidsTest, UndoRollsBackAlongTheRouteSkippingTheRefusedRollAndCountsEachStep) {
    WriteLevel(MapType::Easy, 0, RouteBoard());
    StartLevel(MapType::Easy, 0);
    LevelControl* progress = LevelControl::Instance();
    const int unlockedBefore = progress->nextLevel();
    const glm::vec3 startBody = BodyCentre();

    Swipe(kDirRight);  // along x on (2, 1), (3, 1)
    Swipe(kDirDown);   // onto the obstacle at (2, 0): refused, counted
    Swipe(kDirUp);     // along x on (2, 2), (3, 2)
    ASSERT_EQ(cube->position, (CubePosition{2, 2, 1}));
    ASSERT_EQ(game->stepCount, 3);
    EXPECT_EQ(game->route(), (std::vector<int>{kDirRight, kDirUp})) << "the refused roll is not on the route";
    const int soundsBefore = RollSounds();

    Press("u");
    EXPECT_EQ(cube->position, (CubePosition{2, 1, 1})) << "the up roll is undone first";
    EXPECT_EQ(game->stepCount, 4) << "an undo is a move";
    EXPECT_EQ(gui->stepCountLabel->text(), "4");
    EXPECT_EQ(RollSounds(), soundsBefore + 1) << "the undo rolls with its sound";
    EXPECT_EQ(overview->currentBody->transform().localPosition(), glm::vec3(200, 100, 0));

    Click(gui->undoButton);
    Settle();
    EXPECT_EQ(cube->position, (CubePosition{1, 1, 0})) << "back at the start; the refused roll is skipped";
    EXPECT_EQ(game->stepCount, 5);
    EXPECT_LT(glm::length(BodyCentre() - startBody), 1e-4f) << "the block stands exactly as it started";

    // At the start every way of undoing is refused and costs nothing.
    Press("backspace");
    Chord("left ctrl", "z");
    Pad("pad west");
    Click(gui->undoButton);
    Settle();
    EXPECT_EQ(cube->position, (CubePosition{1, 1, 0}));
    EXPECT_EQ(game->stepCount, 5) << "nothing to undo at the start";
    EXPECT_EQ(RollSounds(), soundsBefore + 2);

    const std::vector<std::int32_t> stored{kDirRight, kDirUp};
    EXPECT_EQ(game->map.path, stored) << "the stored solution stays";
    EXPECT_EQ(progress->nextLevel(), unlockedBefore);
    EXPECT_EQ(progress->ScoreOfLevel(0), 0);
    EXPECT_FALSE(gui->gameCompletedMenu->activeSelf());
}

TEST_F(PlayerAidsTest, EveryUndoKeyWorksAndPlainZDoesNot) {
    WriteLevel(MapType::Easy, 0, OpenBoard(9, 9, 2, {4, 4, 0}, {0, 0, 0}));
    StartLevel(MapType::Easy, 0);
    const struct {
        const char* modifier;
        const char* key;
        bool undoes;
    } cases[] = {{"", "backspace", true},   {"left ctrl", "z", true}, {"right ctrl", "z", true},
                 {"", "u", true},           {"", "pad west", true},   {"", "z", false},
                 {"left shift", "u", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.modifier) + "+" + c.key);
        Press("right");
        const CubePosition rolled = cube->position;
        const int count = game->stepCount;
        if (*c.modifier != '\0') {
            Chord(c.modifier, c.key);
        } else {
            Press(c.key);
        }
        EXPECT_EQ(cube->position, c.undoes ? (CubePosition{4, 4, 0}) : rolled);
        EXPECT_EQ(game->stepCount, count + (c.undoes ? 1 : 0));
        if (!c.undoes) game->Reset();
    }
}

TEST_F(PlayerAidsTest, UndoIsKeptDuringARollRefusedWhilePausedAndRestartStillWorks) {
    WriteLevel(MapType::Easy, 0, OpenBoard(9, 9, 2, {4, 4, 0}, {0, 0, 0}));
    StartLevel(MapType::Easy, 0);

    backend().PressKey("up");
    backend().RunFrames(1);
    ASSERT_TRUE(cube->isRotating);
    backend().PressKey("u");
    backend().RunFrames(1);
    EXPECT_TRUE(cube->isRotating) << "still the first roll";
    EXPECT_EQ(game->stepCount, 1) << "the undo waits for the roll";
    Settle();
    backend().RunFrames(2);
    Settle();
    EXPECT_EQ(cube->position, (CubePosition{4, 4, 0})) << "an undo pressed during a roll is made after it";
    EXPECT_EQ(game->stepCount, 2) << "and counted as a move";
    Press("up");
    Settle();
    ASSERT_EQ(cube->position, (CubePosition{4, 5, 2}));

    Press("escape");  // the options: paused
    ASSERT_TRUE(gui->OptionMenu->activeSelf());
    EXPECT_FALSE(gui->undoButton->isEnabled());
    EXPECT_FALSE(gui->hintButton->isEnabled());
    Press("u");
    Pad("pad west");
    EXPECT_EQ(cube->position, (CubePosition{4, 5, 2}));
    EXPECT_EQ(game->stepCount, 3);
    Press("escape");
    EXPECT_TRUE(gui->undoButton->isEnabled());

    Press("right");
    Press("r");
    Click(ButtonIn(gui->RestartMenu, "Yes"));
    Settle();
    EXPECT_EQ(cube->position, (CubePosition{4, 4, 0}));
    EXPECT_EQ(game->stepCount, 0);
    EXPECT_TRUE(game->route().empty());
    Press("u");
    EXPECT_EQ(game->stepCount, 0) << "after a restart there is nothing to undo";
}

// A board with a wall of water in the middle: the shortest way round is not the obvious one.
MapData DetourBoard() {
    MapData m = AsciiBoard(
        {
            "#########",
            "#########",
            "###...###",
            "###...###",
            "#########",
            "##o######",
        },
        2, {0, 0, 0}, {7, 4, 0});
    m.path = FindShortestRoute(m, m.cubeStartPosition).path;
    m.step = std::int32_t(m.path.size());
    return m;
}

TEST_F(PlayerAidsTest, AHintAfterADetourPointsAlongAShortestRouteAndCostsThreeMoves) {
    WriteLevel(MapType::Easy, 0, DetourBoard());
    StartLevel(MapType::Easy, 0);
    // Detours of the player's own; after each the hint is asked again from where the block is.
    const std::vector<std::vector<int>> detours = {
        {}, {kDirUp, kDirUp}, {kDirRight}, {kDirUp, kDirRight, kDirDown}, {kDirLeft, kDirUp, kDirUp}};
    for (const auto& detour : detours) {
        for (int d : detour)
            Press(d == kDirUp ? "up" : d == kDirRight ? "right" : d == kDirDown ? "down" : "left");
        const CubePosition here = cube->position;
        SCOPED_TRACE("from (" + std::to_string(here.x) + ", " + std::to_string(here.y) + ", " +
                     std::to_string(here.state) + ")");
        const std::int32_t distance = FindShortestRoute(game->map, here).length;
        ASSERT_GT(distance, 0);
        const int count = game->stepCount;

        Chord("left shift", "h");
        const int hinted = cube->hintDirection();
        ASSERT_GE(hinted, 0) << "a mark pulses";
        EXPECT_EQ(game->stepCount, count + GameManager::kHintCost);
        EXPECT_EQ(gui->stepCountLabel->text(), std::to_string(count + 3));
        EXPECT_EQ(cube->position, here) << "a hint rolls nothing";
        CanRoll tester{&game->map, here};
        ASSERT_TRUE(tester.Roll(hinted));
        EXPECT_EQ(FindShortestRoute(game->map, tester.cube).length, distance - 1)
            << "the hinted roll is the first of a shortest route";
        // The mark shows where that roll leads, and it pulses.
        platform::SceneObject* mark = cube->selection[std::size_t(hinted)];
        ASSERT_TRUE(mark->activeSelf());
        const glm::vec3 at = mark->transform().position();
        EXPECT_NEAR(at.x, float(tester.cube.x) + (tester.cube.state == kStateAlongX ? 0.5f : 0.0f), 1e-4f);
        EXPECT_NEAR(at.z, float(tester.cube.y) + (tester.cube.state == kStateAlongY ? 0.5f : 0.0f), 1e-4f);
        auto* renderer = mark->GetComponent<platform::MeshRenderer>();
        float low = 1.0f, high = 0.0f;
        for (int f = 0; f < 20; ++f) {
            backend().RunFrames(1);
            low = std::min(low, renderer->material().color.a);
            high = std::max(high, renderer->material().color.a);
        }
        EXPECT_GT(high - low, 0.3f) << "the mark pulses";
        backend().RunFrames(int(GameManager::kHintSeconds / backend().fixedDeltaTime()));
        EXPECT_FALSE(mark->activeSelf()) << "the pulse ends after two seconds";
        EXPECT_EQ(cube->hintDirection(), -1);
    }

    // The button gives the same hint; H alone is the home view, not a hint.
    const int count = game->stepCount;
    Click(gui->hintButton);
    EXPECT_GE(cube->hintDirection(), 0);
    EXPECT_EQ(game->stepCount, count + 3);
    Press("h");
    EXPECT_EQ(game->stepCount, count + 3);
    Press("right");  // a roll ends the pulse at once
    EXPECT_EQ(cube->hintDirection(), -1);
}

TEST_F(PlayerAidsTest, AHintWithNoWayToTheGoalSaysSoAndCostsNothing) {
    // The goal lies on an island the block can never reach.
    WriteLevel(MapType::Easy, 0, AsciiBoard({"####.##", "####.##", "####.##"}, 2, {0, 0, 0}, {5, 1, 0}));
    StartLevel(MapType::Easy, 0);
    Press("up");
    ASSERT_FALSE(gui->hintNotice->activeSelf());
    Chord("right shift", "h");
    EXPECT_TRUE(gui->hintNotice->activeSelf());
    EXPECT_EQ(cube->hintDirection(), -1);
    EXPECT_EQ(game->stepCount, 1);
    backend().RunFrames(int(3.1f / backend().fixedDeltaTime()));
    EXPECT_FALSE(gui->hintNotice->activeSelf()) << "the notice goes by itself";
}

// The gamepad: the d-pad (arrow keys) rolls away from the camera from any angle the right stick
// orbits to; the triggers zoom; north shows and hides the map; start opens the options; back
// asks before restarting.
TEST_F(PlayerAidsTest, TheGamepadRollsFromFourCameraAnglesAndDrivesTheCameraAndMenus) {
    WriteLevel(MapType::Easy, 0, OpenBoard(9, 9, 2, {4, 4, 0}, {0, 0, 0}));
    StartLevel(MapType::Easy, 0);
    const auto viewOnBoard = [] {
        const glm::vec3 f = platform::Camera::main()->transform().forward();
        return glm::normalize(glm::vec2(f.x, f.z));
    };
    const auto stepOf = [&](std::string_view key) {
        const glm::vec3 before = BodyCentre();
        Pad(key);
        const glm::vec3 after = BodyCentre();
        return glm::vec2(after.x - before.x, after.z - before.z);
    };
    std::vector<glm::vec2> views;
    for (int angle = 0; angle < 4; ++angle) {
        if (angle > 0) {
            // A quarter turn: the right stick held for one second.
            const int frames = int(1.0f / backend().fixedDeltaTime());
            backend().PressPad("pad rs right", frames - 1);
            backend().RunFrames(frames + 1);
        }
        const glm::vec2 view = viewOnBoard();
        views.push_back(view);
        SCOPED_TRACE("view (" + std::to_string(view.x) + ", " + std::to_string(view.y) + ")");
        const glm::vec2 right(view.y, -view.x);
        const struct {
            const char* key;
            glm::vec2 along;
        } presses[] = {{"up", view}, {"down", -view}, {"right", right}, {"left", -right}};
        for (const auto& p : presses) {
            const glm::vec2 step = stepOf(p.key);
            ASSERT_GT(glm::length(step), 0.4f) << p.key << " rolled nothing";
            EXPECT_GT(glm::dot(glm::normalize(step), p.along), 0.7f) << p.key;
        }
    }
    for (int i = 1; i < 4; ++i)
        EXPECT_LT(glm::dot(views[std::size_t(i - 1)], views[std::size_t(i)]), 0.5f)
            << "the stick turned the view";

    const float fov = platform::Camera::main()->fieldOfView;
    backend().PressPad("pad rt", 10);
    backend().RunFrames(12);
    EXPECT_LT(platform::Camera::main()->fieldOfView, fov - 3.0f) << "the right trigger zooms in";
    const float in = platform::Camera::main()->fieldOfView;
    backend().PressPad("pad lt", 10);
    backend().RunFrames(12);
    EXPECT_GT(platform::Camera::main()->fieldOfView, in + 3.0f) << "the left trigger zooms out";

    Pad("pad north");
    EXPECT_TRUE(gui->mapBackButton->activeSelf()) << "north shows the map";
    Pad("pad north");
    EXPECT_FALSE(gui->mapBackButton->activeSelf()) << "and hides it";
    Pad("pad start");
    EXPECT_TRUE(gui->OptionMenu->activeSelf());
    Pad("pad start");
    EXPECT_FALSE(gui->OptionMenu->activeSelf());
    const int count = game->stepCount;
    Pad("pad back");
    EXPECT_TRUE(gui->RestartMenu->activeSelf()) << "back asks first";
    EXPECT_EQ(game->stepCount, count);
    Press("escape");  // the pad's B
    EXPECT_FALSE(gui->RestartMenu->activeSelf());
    EXPECT_EQ(game->stepCount, count);
}

// The level-complete panel remembers the best count per level and replays the player's own
// route: the rolls just made, undo rolls included, from the start at roll speed.
TEST_F(PlayerAidsTest, TheLevelCompletePanelKeepsTheBestCountAndReplaysThePlayersOwnRoute) {
    MapData board = OpenBoard(6, 2, 2, {0, 1, 0}, {3, 1, 0});
    board.path = {kDirRight, kDirRight};
    board.step = 2;
    WriteLevel(MapType::Easy, 0, board);
    StartLevel(MapType::Easy, 0);
    LevelControl* progress = LevelControl::Instance();
    ASSERT_EQ(progress->BestMovesOfLevel(0), 0) << "never finished";

    Press("right");  // along x on (1, 1), (2, 1)
    Press("down");   // along x on (1, 0), (2, 0)
    Press("u");      // back up
    Press("up");     // off the board's top edge: refused, counted
    Press("right");  // standing on the goal
    ASSERT_TRUE(gui->gameCompletedMenu->activeSelf());
    EXPECT_EQ(game->stepCount, 5);
    EXPECT_EQ(game->moves(), (std::vector<int>{kDirRight, kDirDown, kDirUp, kDirRight}));
    backend().RunFrames(2);
    EXPECT_EQ(progress->BestMovesOfLevel(0), 5) << "stored on the panel's first showing";
    auto* route = gui->gameCompletedMenu->GetComponent<RouteReplay>();
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(route->bestLabel->text(), "k_bestMoves") << "no table loaded: the key stands for its text";
    EXPECT_FALSE(route->button->activeSelf()) << "not before the reveal is over";
    ASSERT_TRUE(backend().RunUntil([&] { return route->button->activeSelf(); }, 1200));
    const int stars = progress->ScoreOfLevel(0);
    EXPECT_EQ(stars, 2);

    // The replay: the panel steps aside and the block makes the player's rolls again, from the
    // start (each roll's destination is recorded as it begins).
    std::vector<CubePosition> seen;
    const auto previous = cube->onRollStarted;
    cube->onRollStarted = [&](int d) {
        seen.push_back(cube->position);
        previous(d);
    };
    Click(route->button->GetComponent<platform::Button>());
    EXPECT_TRUE(route->replaying());
    EXPECT_FALSE(route->panel->activeSelf());
    int frames = 2;
    while (route->replaying() && frames < 600) {
        backend().RunFrames(1);
        ++frames;
    }
    const std::vector<CubePosition> expected = {{1, 1, 1}, {1, 0, 1}, {1, 1, 1}, {3, 1, 0}};
    EXPECT_EQ(seen, expected) << "from the start, the four rolls";
    EXPECT_EQ(cube->position, (CubePosition{3, 1, 0}));
    // At the solution's pace: half a second at the start, each roll (0.1 s) with 0.3 s of rest,
    // 0.6 s at the end and 0.6 s before the panel comes back.
    const float seconds = float(frames) * backend().fixedDeltaTime();
    EXPECT_GT(seconds, 0.5f + 4 * 0.4f + 0.6f) << "at the solution's pace, not roll speed";
    EXPECT_LT(seconds, 0.5f + 4 * 0.45f + 1.2f + 0.2f);
    EXPECT_TRUE(route->panel->activeSelf()) << "the panel is back";
    EXPECT_EQ(game->stepCount, 5) << "the replay counts nothing";
    EXPECT_EQ(game->moves().size(), 4u);
    EXPECT_EQ(progress->ScoreOfLevel(0), stars);

    // Played again: a worse count keeps the best, a better one takes its place.
    for (const auto& [keys, best] : std::vector<std::pair<std::vector<const char*>, int>>{
             {{"up", "down", "up", "right", "right"}, 5}, {{"right", "right"}, 2}}) {
        StartLevel(MapType::Easy, 0);
        for (const char* key : keys) Press(key);
        ASSERT_TRUE(gui->gameCompletedMenu->activeSelf());
        backend().RunFrames(2);
        EXPECT_EQ(progress->BestMovesOfLevel(0), best);
    }
    EXPECT_EQ(progress->ScoreOfLevel(0), 3);
}

}  // namespace
}  // namespace tumbrix::play_test
