// Touch and pointer input of the play scene, driven through the headless backend's input layer:
// presses on the block show the marks and roll it once in the board direction of the drag (from
// any camera angle, on touch and with the mouse, at the three thresholds), other drags pan, a
// second finger cancels a press, two fingers move, zoom and orbit, the right button orbits, the
// wheel zooms, nothing moves the camera during the glide home, and UI presses stay the UI's.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CanRoll.h"
#include "tests/play/CameraInputFixture.h"

namespace tumbrix::play_test {
namespace {

constexpr int kUp = 0, kRight = 1, kDown = 2, kLeft = 3;

// An open 11 x 11 board; a block of length 2 stands in the middle, the goal is far off.
MapData OpenPlayBoard() {
    return OpenBoard(11, 11, 2, CubePosition{5, 5, 0}, CubePosition{0, 0, 1});
}

// Two fingers about `centre`, `radius` apart from it, at `degrees` (counter-clockwise).
std::vector<platform::ScriptTouch> TwoFingers(glm::vec2 centre, float radius, float degrees) {
    const float a = glm::radians(degrees);
    const glm::vec2 arm = radius * glm::vec2(std::cos(a), std::sin(a));
    return {{1, centre + arm}, {2, centre - arm}};
}

class TouchManagerTest : public CameraInputFixture {
protected:
    // Where the rules put the block after one roll from `from` (the board's own rules).
    CubePosition After(CubePosition from, int direction) {
        CanRoll rules;
        rules.map = &board;
        rules.cube = from;
        EXPECT_TRUE(rules.Roll(direction)) << "the test's roll must be allowed";
        return rules.cube;
    }
    void Start(bool mousePresent) {
        settings.mousePresent = mousePresent;
        StartPlay(board);
    }
    // Orbits the camera by `degrees` (clockwise seen from above): with the right mouse button
    // when a mouse is present, else by twisting two fingers.
    void Orbit(float degrees, bool mouse) {
        const int frames = std::max(1, static_cast<int>(std::fabs(degrees) / 10.0f));
        const float step = degrees / static_cast<float>(frames);
        const glm::vec2 centre(200.0f, 600.0f);
        if (mouse) {
            // 0.04 degree per pixel of horizontal movement.
            std::vector<glm::vec2> path;
            for (int k = 0; k <= frames; ++k)
                path.push_back(centre + glm::vec2(step * static_cast<float>(k) / 0.04f, 0.0f));
            Press(path, true, true, platform::PointerButton::Secondary);
        } else {
            // A counter-clockwise twist orbits the camera clockwise.
            std::vector<std::vector<platform::ScriptTouch>> lists;
            for (int k = 0; k <= frames; ++k)
                lists.push_back(TwoFingers(centre, 120.0f, step * static_cast<float>(k)));
            lists.push_back({});
            backend().TouchFrames(lists);
        }
        backend().RunFrames(frames + 3);
    }
    float CameraBearing() const {
        const glm::vec3 d = LookAt() - camera->transform().position();
        return glm::degrees(std::atan2(d.x, d.z));
    }

    MapData board = OpenPlayBoard();
};

// ---- presses on the block ----

TEST_F(TouchManagerTest, ATapOnTheBlockShowsTheMarksWhileHeldAndRollsNothing) {
    for (bool mouse : {true, false}) {
        ResetBackend();
        Start(mouse);
        const CubePosition start = cube->position;
        Press({BlockPixel()}, mouse, false);
        backend().RunFrames(3);
        EXPECT_TRUE(MarksShown()) << (mouse ? "mouse" : "touch");
        if (mouse) {
            backend().MouseUp();
        } else {
            backend().TouchFrames({{}});
        }
        backend().RunFrames(1);
        EXPECT_FALSE(MarksShown());
        EXPECT_EQ(game->stepCount, 0);
        EXPECT_EQ(cube->position, start);
    }
}

TEST_F(TouchManagerTest, SwipesRollInBoardDirectionsFromEveryCameraAngle) {
    for (bool mouse : {true, false}) {
        for (float angle : {0.0f, 90.0f, 180.0f, -135.0f, 30.0f}) {
            const std::string where =
                std::string(mouse ? "mouse" : "touch") + ", camera turned " + std::to_string(angle);
            ResetBackend();
            Start(mouse);
            const float bearing = CameraBearing();
            Orbit(angle, mouse);
            ASSERT_NEAR(std::remainder(CameraBearing() - bearing - angle, 360.0f), 0.0f, 0.5f) << where;
            // Each swipe is 1.2 cells across the board: it rolls during the drag with the mouse
            // and on release on a touch screen.
            const struct {
                int direction;
                glm::vec2 delta;
            } swipes[] = {{kUp, {0.1f, 1.2f}},
                          {kRight, {1.2f, -0.2f}},
                          {kDown, {-0.3f, -1.2f}},
                          {kLeft, {-1.2f, 0.0f}}};
            int count = 0;
            for (const auto& swipe : swipes) {
                const CubePosition expected = After(cube->position, swipe.direction);
                SwipeFromBlock(swipe.delta, mouse);
                WaitRollEnd();
                EXPECT_EQ(cube->position, expected) << where << ", direction " << swipe.direction;
                EXPECT_EQ(game->stepCount, ++count) << where;
                EXPECT_FALSE(MarksShown()) << where;
            }
        }
    }
}

TEST_F(TouchManagerTest, ADragFromTheBlockRollsOnceWhenItPassesTheThreshold) {
    // 0.35 cells per frame across the water. The roll test measures from the press to where the
    // finger was in the previous frame: 1.75 > 1.5 in frame 6 on touch, 1.05 > 1.0 in frame 4
    // with the mouse.
    struct Case {
        bool mouse;
        int rollFrame;
    };
    for (const Case c : {Case{false, 6}, Case{true, 4}}) {
        ResetBackend();
        Start(c.mouse);
        const CubePosition expected = After(cube->position, kRight);
        Press(BoardPath(BlockPixel(), {3.5f, 0.0f}, 10), c.mouse);
        backend().RunFrames(c.rollFrame);  // the press and the moves up to the frame before
        EXPECT_EQ(game->stepCount, 0) << (c.mouse ? "mouse" : "touch");
        EXPECT_TRUE(MarksShown());
        backend().RunFrames(1);
        EXPECT_EQ(game->stepCount, 1) << "rolls while the finger is still down";
        EXPECT_FALSE(MarksShown()) << "the roll hides the marks";
        EXPECT_EQ(cube->position, expected);
        backend().RunFrames(10 - c.rollFrame + 1);  // drags on to 3.5 cells and lifts
        EXPECT_EQ(game->stepCount, 1) << "one roll per press";
        EXPECT_FALSE(MarksShown());
        EXPECT_FALSE(touch->isTouchedCube);
    }
}

TEST_F(TouchManagerTest, AShortDragRollsOnReleaseOnlyPastSixTenths) {
    for (bool mouse : {false, true}) {
        ResetBackend();
        Start(mouse);
        const CubePosition start = cube->position;
        SwipeFromBlock({0.0f, 0.5f}, mouse);
        EXPECT_EQ(game->stepCount, 0) << "0.5 cells roll nothing";
        EXPECT_EQ(cube->position, start);
        EXPECT_FALSE(MarksShown());

        Press(BoardPath(BlockPixel(), {0.0f, 0.8f}, 6), mouse, false);
        backend().RunFrames(8);
        EXPECT_EQ(game->stepCount, 0) << "0.8 cells do not roll while held";
        if (mouse) {
            backend().MouseUp();
        } else {
            backend().TouchFrames({{}});
        }
        backend().RunFrames(1);
        EXPECT_EQ(game->stepCount, 1) << "0.8 cells roll on release";
        EXPECT_EQ(cube->position, After(start, kUp));
        EXPECT_FALSE(MarksShown());
    }
}

// A touch screen with a mouse: each finger keeps its own rule. A finger drags 1.25 cells from the
// block and rolls nothing until it lifts (the touch threshold is 1.5), and a 2-cell finger drag
// rolls while it is held, with no mouse button down; the mouse rolls at 1.0.
TEST_F(TouchManagerTest, WithAMouseAttachedAFingerKeepsTheTouchRule) {
    Start(true);
    Press(BoardPath(BlockPixel(), {1.25f, 0.0f}, 5), false, false);
    backend().RunFrames(7);
    EXPECT_EQ(game->stepCount, 0) << "1.25 cells of a finger do not roll while held";
    backend().TouchFrames({{}});
    backend().RunFrames(1);
    EXPECT_EQ(game->stepCount, 1) << "they roll on release";
    WaitRollEnd();

    Press(BoardPath(BlockPixel(), {2.0f, 0.0f}, 5), false, false);
    backend().RunFrames(7);
    EXPECT_EQ(game->stepCount, 2) << "2 cells of a finger roll while it is held";
    backend().TouchFrames({{}});
    backend().RunFrames(1);
    WaitRollEnd();

    Press(BoardPath(BlockPixel(), {1.25f, 0.0f}, 5), true, false);
    backend().RunFrames(7);
    EXPECT_EQ(game->stepCount, 3) << "the mouse rolls past 1.0";
    backend().MouseUp();
    backend().RunFrames(1);
    EXPECT_EQ(game->stepCount, 3);
}

TEST_F(TouchManagerTest, TheLargerAxisOfTheDisplacementPicksTheDirection) {
    struct Case {
        glm::vec2 delta;
        int direction;
    };
    // Released on a touch screen (each shorter than 1.5, longer than 0.6).
    for (const Case c : {Case{{0.95f, 1.0f}, kUp}, Case{{-1.2f, 0.9f}, kLeft}, Case{{0.3f, -0.9f}, kDown},
                         Case{{1.0f, 0.95f}, kRight}, Case{{-0.5f, -0.7f}, kDown}}) {
        ResetBackend();
        Start(false);
        const CubePosition expected = After(cube->position, c.direction);
        SwipeFromBlock(c.delta, false);
        EXPECT_EQ(cube->position, expected) << c.delta.x << ", " << c.delta.y;
        EXPECT_EQ(game->stepCount, 1);
    }
}

TEST_F(TouchManagerTest, ExactDiagonalsRollUpOrDownAndTinyDisplacementsRollNothing) {
    struct Case {
        glm::vec2 delta;
        int direction;  // -1: no roll
    };
    for (const Case c : {Case{{1.0f, 1.0f}, kUp}, Case{{-1.0f, 1.0f}, kUp}, Case{{1.0f, -1.0f}, kDown},
                         Case{{-0.8f, -0.8f}, kDown}, Case{{1e-5f, 0.0f}, kRight},
                         Case{{0.0f, -1e-5f}, kDown}, Case{{9e-6f, 0.0f}, -1}, Case{{0.0f, 0.0f}, -1}}) {
        ResetBackend();
        Start(false);
        const CubePosition start = cube->position;
        Press({BlockPixel()}, false, false);
        backend().RunFrames(1);
        ASSERT_TRUE(MarksShown());
        calls->pending.push_back([&] { touch->MovePlayer(c.delta); });
        backend().RunFrames(1);
        EXPECT_FALSE(MarksShown()) << "every MovePlayer ends the press's roll";
        EXPECT_TRUE(touch->isFinishedRoll);
        EXPECT_EQ(cube->position, c.direction < 0 ? start : After(start, c.direction))
            << c.delta.x << ", " << c.delta.y;
        // Releasing after it rolls nothing more, however far the finger went.
        backend().TouchFrames({{{kFingerId, BlockPixel() + glm::vec2(0.0f, 200.0f)}}, {}});
        backend().RunFrames(12);
        EXPECT_EQ(game->stepCount, c.direction < 0 ? 0 : 1);
    }
}

TEST_F(TouchManagerTest, ASecondFingerCancelsThePressOnTheBlock) {
    Start(false);
    const CubePosition start = cube->position;
    const glm::vec2 block = BlockPixel();
    const glm::vec2 far = BoardPath(block, {2.0f, 0.0f}, 1).back();  // 2 cells to the right
    const glm::vec2 other(100.0f, 100.0f);
    backend().TouchFrames({
        {{1, block}},
        {{1, block}},
        {{1, block}, {2, other}},  // a second finger: marks hidden, press over
        {{1, far}, {2, other + glm::vec2(5, 0)}},
        {{1, far}},  // the second lifts, the first drags on
        {{1, far}},
        {},  // and lifts 2 cells away
    });
    backend().RunFrames(2);
    EXPECT_TRUE(MarksShown());
    backend().RunFrames(1);
    EXPECT_FALSE(MarksShown());
    EXPECT_FALSE(touch->isTouchedCube);
    backend().RunFrames(6);
    EXPECT_EQ(game->stepCount, 0);
    EXPECT_EQ(cube->position, start);
    EXPECT_FALSE(MarksShown());
}

TEST_F(TouchManagerTest, ADragOffTheBlockPansOnlyInFramesThatMovedMoreThanTwoPixels) {
    for (bool mouse : {true, false}) {
        ResetBackend();
        Start(mouse);
        const glm::vec3 home = LookAt();
        const glm::vec2 block = BlockPixel();
        const glm::vec2 from = block + glm::vec2(-300.0f, -150.0f);
        ASSERT_FALSE(rig->CheckIsTouchCube(from));
        // 1.5 pixels a frame: no pan.
        backend().Drag(from, from + glm::vec2(30.0f, 0.0f), 20,
                       mouse ? platform::ScriptPointer::Mouse : platform::ScriptPointer::Touch);
        backend().RunFrames(22);
        EXPECT_EQ(LookAt(), home) << (mouse ? "mouse" : "touch");
        // 10 pixels a frame, ending on the block: pans, never rolls, never shows the marks.
        bool marksSeen = false;
        backend().SetRenderHook([&] { marksSeen = marksSeen || MarksShown(); });
        backend().Drag(from, block, 30,
                       mouse ? platform::ScriptPointer::Mouse : platform::ScriptPointer::Touch);
        backend().RunFrames(32);
        backend().SetRenderHook(nullptr);
        EXPECT_NE(LookAt(), home);
        EXPECT_EQ(game->stepCount, 0);
        EXPECT_FALSE(marksSeen);
    }
}

TEST_F(TouchManagerTest, PansKeepTheLookAtPointInsideTheBoard) {
    Start(false);
    for (glm::vec2 drag :
         {glm::vec2(1500, 0), glm::vec2(-3000, 0), glm::vec2(0, 2000), glm::vec2(0, -4000)}) {
        const glm::vec2 from(640.0f, 100.0f);
        backend().Drag(from, from + drag, 40, platform::ScriptPointer::Touch);
        backend().RunFrames(42);
        const glm::vec3 p = LookAt();
        EXPECT_GE(p.x, 1.0f);
        EXPECT_LE(p.x, 11.0f - 1.5f);
        EXPECT_GE(p.z, 1.0f);
        EXPECT_LE(p.z, 11.0f - 1.5f);
    }
    EXPECT_EQ(game->stepCount, 0);
}

// ---- the mouse's other controls ----

TEST_F(TouchManagerTest, TheRightButtonOrbitsAndMovesNearerButNeverRolls) {
    Start(true);
    const float bearing = CameraBearing();
    const float distance = LineDistance();
    // Sideways from the block: 50 pixels a frame for 5 frames is 10 degrees of orbit.
    bool marksSeen = false;
    backend().SetRenderHook([&] { marksSeen = marksSeen || MarksShown(); });
    const glm::vec2 block = BlockPixel();
    std::vector<glm::vec2> path;
    for (int k = 0; k <= 5; ++k) path.push_back(block + glm::vec2(50.0f * static_cast<float>(k), 0.0f));
    Press(path, true, true, platform::PointerButton::Secondary);
    backend().RunFrames(7);
    EXPECT_NEAR(std::remainder(CameraBearing() - bearing - 10.0f, 360.0f), 0.0f, 0.05f);
    EXPECT_NEAR(LineDistance(), distance, 1e-3f);
    EXPECT_EQ(game->stepCount, 0) << "a right-button drag from the block is no swipe";
    EXPECT_FALSE(marksSeen);

    // Upwards: 30 pixels a frame moves 0.3 nearer per frame; 8 pixels a frame is below the
    // nearer/farther threshold.
    const auto vertical = [&](float pixelsPerFrame, int frames) {
        std::vector<glm::vec2> up;
        for (int k = 0; k <= frames; ++k)
            up.push_back(glm::vec2(900.0f, 100.0f + pixelsPerFrame * static_cast<float>(k)));
        Press(up, true, true, platform::PointerButton::Secondary);
        backend().RunFrames(frames + 2);
    };
    const float before = LineDistance();
    const float unit = cameraParent->transform().localScale().x;  // steps are in the rig's units
    vertical(8.0f, 5);
    EXPECT_NEAR(LineDistance(), before, 1e-4f);
    vertical(30.0f, 4);
    EXPECT_NEAR(LineDistance(), before - 1.2f * unit, 1e-3f);
    backend().SetRenderHook(nullptr);
    EXPECT_EQ(game->stepCount, 0);
}

TEST_F(TouchManagerTest, TheWheelZoomsPastOneStep) {
    Start(true);
    struct Case {
        float steps, change;
    };
    for (const Case c : {Case{1.0f, 0.0f}, Case{-1.0f, 0.0f}, Case{0.5f, 0.0f}, Case{3.0f, -3.0f},
                         Case{-3.0f, 12.0f}, Case{1.5f, -1.5f}}) {
        calls->pending.push_back([&] { rig->ConfigCameraZoom(48.0f); });
        backend().RunFrames(1);
        backend().Wheel(c.steps);
        backend().RunFrames(1);
        EXPECT_NEAR(camera->fieldOfView, 48.0f + c.change, 1e-4f) << c.steps;
    }
    for (int i = 0; i < 10; ++i) backend().Wheel(-4.0f);
    backend().RunFrames(10);
    EXPECT_EQ(camera->fieldOfView, rig->maxZoom);
    // About the cursor: the board's point under it stays under it.
    const glm::vec3 pointed(1.0f, 0.0f, 1.0f);
    backend().MouseMove(PixelOf(pointed));
    backend().RunFrames(1);
    const glm::vec2 cursor = PixelOf(pointed);
    backend().Wheel(3.0f);
    backend().RunFrames(2);
    EXPECT_NEAR(camera->fieldOfView, rig->maxZoom - 3.0f, 1e-4f);
    EXPECT_NEAR(PixelOf(pointed).x, cursor.x, 1.0f);
    EXPECT_NEAR(PixelOf(pointed).y, cursor.y, 1.0f);
    for (int i = 0; i < 30; ++i) backend().Wheel(5.0f);
    backend().RunFrames(30);
    EXPECT_EQ(camera->fieldOfView, rig->minZoom);
}

// ---- two fingers ----

TEST_F(TouchManagerTest, TwoFingersMoveNearerZoomAndOrbit) {
    Start(false);
    const glm::vec2 centre(640.0f, 360.0f);

    // Spreading by a tenth in one frame narrows the view by 1.5 degrees, about the fingers'
    // middle: the board's point between them stays between them.
    const float fov = camera->fieldOfView;
    const glm::vec2 pinchAt = centre + glm::vec2(-150.0f, -120.0f);
    const std::optional<glm::vec3> between = PlanePointUnder(pinchAt);
    ASSERT_TRUE(between.has_value());
    backend().TouchFrames({TwoFingers(pinchAt, 100.0f, 0.0f), TwoFingers(pinchAt, 110.0f, 0.0f), {}});
    backend().RunFrames(3);
    EXPECT_NEAR(camera->fieldOfView, fov - 1.5f, 1e-2f);
    EXPECT_NEAR(PixelOf(*between).x, pinchAt.x, 1.0f);
    EXPECT_NEAR(PixelOf(*between).y, pinchAt.y, 1.0f);

    // A counter-clockwise twist of 10 degrees a frame for 3 frames orbits 30 degrees clockwise.
    const float bearing = CameraBearing();
    backend().TouchFrames({TwoFingers(centre, 100.0f, 0.0f),
                           TwoFingers(centre, 100.0f, 10.0f),
                           TwoFingers(centre, 100.0f, 20.0f),
                           TwoFingers(centre, 100.0f, 30.0f),
                           {}});
    backend().RunFrames(5);
    EXPECT_NEAR(std::remainder(CameraBearing() - bearing - 30.0f, 360.0f), 0.0f, 0.05f);

    // Both fingers up by 20 pixels a frame: 0.4 nearer each frame; 4 pixels: nothing.
    const float distance = LineDistance();
    backend().TouchFrames(
        {TwoFingers(centre, 100.0f, 0.0f), TwoFingers(centre + glm::vec2(0, 4), 100.0f, 0.0f), {}});
    backend().RunFrames(3);
    EXPECT_NEAR(LineDistance(), distance, 1e-4f);
    backend().TouchFrames({TwoFingers(centre, 100.0f, 0.0f),
                           TwoFingers(centre + glm::vec2(0, 20), 100.0f, 0.0f),
                           TwoFingers(centre + glm::vec2(0, 40), 100.0f, 0.0f),
                           {}});
    backend().RunFrames(4);
    EXPECT_NEAR(LineDistance(), distance - 0.8f * cameraParent->transform().localScale().x, 1e-3f);

    // Pinch and spread storms stay inside the zoom band.
    std::vector<std::vector<platform::ScriptTouch>> storm;
    for (int k = 0; k < 20; ++k) storm.push_back(TwoFingers(centre, k % 2 == 0 ? 40.0f : 300.0f, 0.0f));
    storm.push_back({});
    backend().TouchFrames(storm);
    for (int k = 0; k < 21; ++k) {
        backend().RunFrames(1);
        EXPECT_GE(camera->fieldOfView, rig->minZoom);
        EXPECT_LE(camera->fieldOfView, rig->maxZoom);
    }
    EXPECT_EQ(game->stepCount, 0);
}

TEST_F(TouchManagerTest, NoGestureOrWheelMovesTheCameraDuringTheGlideHome) {
    // The same level twice: once untouched, once with pans, pinches, twists, two-finger moves
    // and wheel steps through the whole glide. The camera's path must be the same, frame by frame.
    struct Pose {
        glm::vec3 eye, look;
        float fov;
    };
    auto run = [&](bool disturb) {
        ResetBackend();
        settings.mousePresent = false;
        BuildPlay(board);
        std::vector<Pose> poses;
        backend().SetRenderHook([&] {
            poses.push_back({camera->transform().position(), LookAt(), camera->fieldOfView});
        });
        if (disturb) {
            // Frame 1 starts the scene (and the glide, after that frame's input); frames 2 to
            // 20 are the glide's own: wheel steps, then a pan, then two fingers.
            const glm::vec2 c(640.0f, 360.0f);
            backend().Wait(1);
            for (float w : {3.0f, -3.0f, 2.0f, -3.0f}) backend().Wheel(w);
            std::vector<std::vector<platform::ScriptTouch>> lists;
            for (int k = 0; k < 6; ++k)
                lists.push_back({{5, c + glm::vec2(30.0f * static_cast<float>(k), 0.0f)}});
            lists.push_back({});
            for (int k = 0; k < 7; ++k)
                lists.push_back(TwoFingers(c + glm::vec2(0.0f, 25.0f * static_cast<float>(k)),
                                           80.0f + 15.0f * static_cast<float>(k),
                                           12.0f * static_cast<float>(k)));
            lists.push_back({});
            backend().TouchFrames(lists);
            EXPECT_EQ(backend().scriptedFramesLeft(), 20u);
        }
        backend().RunFrames(21);
        EXPECT_FALSE(rig->isGoingToHome);
        backend().SetRenderHook(nullptr);
        return poses;
    };
    const std::vector<Pose> quiet = run(false);
    const std::vector<Pose> pushed = run(true);
    ASSERT_EQ(quiet.size(), pushed.size());
    for (std::size_t i = 0; i < quiet.size(); ++i) {
        EXPECT_EQ(pushed[i].eye, quiet[i].eye) << "frame " << i;
        EXPECT_EQ(pushed[i].look, quiet[i].look) << "frame " << i;
        EXPECT_EQ(pushed[i].fov, quiet[i].fov) << "frame " << i;
    }
    // Once home, the same gestures do move it.
    const glm::vec3 home = LookAt();
    backend().Drag({640.0f, 100.0f}, {900.0f, 100.0f}, 10, platform::ScriptPointer::Touch);
    backend().RunFrames(12);
    EXPECT_NE(LookAt(), home);
}

// ---- the UI, the play driver and the component's own life ----

TEST_F(TouchManagerTest, PressesThatTheUITakesNeverReachTheGame) {
    for (bool mouse : {true, false}) {
        ResetBackend();
        Start(mouse);
        // Put the test's button right over the block.
        const glm::vec2 block = BlockPixel();
        ASSERT_TRUE(rig->CheckIsTouchCube(block));
        testButton->transform().SetLocalPosition(glm::vec3(uiRoot->ScreenToRoot(block), 0.0f));
        const CubePosition start = cube->position;
        const glm::vec3 look = LookAt();
        bool marksSeen = false;
        backend().SetRenderHook([&] { marksSeen = marksSeen || MarksShown(); });

        backend().Tap(block, mouse ? platform::ScriptPointer::Mouse : platform::ScriptPointer::Touch);
        backend().RunFrames(3);
        EXPECT_EQ(testButtonClicks, 1) << "the UI got its click";
        // A swipe that begins on the button: no marks, no roll, no pan.
        SwipeFromBlock({2.0f, 0.0f}, mouse, 10);
        WaitRollEnd();
        backend().SetRenderHook(nullptr);
        EXPECT_FALSE(marksSeen) << (mouse ? "mouse" : "touch");
        EXPECT_EQ(game->stepCount, 0);
        EXPECT_EQ(cube->position, start);
        EXPECT_EQ(LookAt(), look);

        // A disabled button lets presses through to the game.
        testButton->GetComponent<platform::Button>()->SetIsEnabled(false);
        SwipeFromBlock({2.0f, 0.0f}, mouse, 10);
        WaitRollEnd();
        EXPECT_EQ(game->stepCount, 1);
    }
}

TEST_F(TouchManagerTest, WhilePausedSwipesShowNothingAndRollNothing) {
    Start(false);
    const CubePosition start = cube->position;
    calls->pending.push_back([&] { gui->GamePause(true); });
    backend().RunFrames(1);
    Press({BlockPixel()}, false, false);
    backend().RunFrames(2);
    EXPECT_FALSE(MarksShown());
    backend().TouchFrames({{}});
    backend().RunFrames(1);
    SwipeFromBlock({2.0f, 0.0f}, false);
    WaitRollEnd();
    EXPECT_EQ(game->stepCount, 0);
    EXPECT_EQ(cube->position, start);

    calls->pending.push_back([&] { gui->GamePause(false); });
    backend().RunFrames(1);
    SwipeFromBlock({2.0f, 0.0f}, false);
    WaitRollEnd();
    EXPECT_EQ(game->stepCount, 1);
}

TEST_F(TouchManagerTest, ShownItSetsUpTouchForTheDeviceAndHiddenItListensToNothing) {
    Start(true);
    platform::Input& input = backend().input();
    EXPECT_FALSE(input.state.multiTouchEnabled()) << "a mouse is present";
    EXPECT_FALSE(input.gestures.simulateMultiFingers());

    touch->object().SetActive(false);
    EXPECT_FALSE(input.state.multiTouchEnabled());
    SwipeFromBlock({2.0f, 0.0f}, true);
    WaitRollEnd();
    EXPECT_EQ(game->stepCount, 0) << "hidden, it rolls nothing";

    touch->object().SetActive(true);
    SwipeFromBlock({2.0f, 0.0f}, true);
    WaitRollEnd();
    EXPECT_EQ(game->stepCount, 1);

    ResetBackend();
    Start(false);
    EXPECT_TRUE(backend().input().state.multiTouchEnabled()) << "no mouse: multi-touch on";
}

TEST(TouchManagerDeathTest, AnInputWithoutItsPlayDriverIsASceneFault) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            PlayTempFolder folder;
            platform::HeadlessSettings settings;
            settings.preferenceFolder = folder.path();
            platform::HeadlessBackend backend(settings);
            backend.runtime().Build([&] {
                auto* rig = backend.runtime().CreateObject("Rig")->AddComponent<CameraControl>();
                backend.runtime().CreateObject("Input")->AddComponent<TouchManager>()->cam = rig;
            });
        },
        "play driver");
}

}  // namespace
}  // namespace tumbrix::play_test
