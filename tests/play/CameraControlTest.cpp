// The camera rig on the headless backend: framing of a new board and the 20-frame glide home
// (with the home view checked for every board from 3x3 to 20x20 through the real camera), the
// four camera moves within their limits and refused during the glide, the per-frame look-at,
// and the two casts the input layer asks for (touching "CubeImage", drags across "WaterPlane").
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "tests/play/CameraInputFixture.h"

namespace tumbrix::play_test {
namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float eps, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, eps) << what;
    EXPECT_NEAR(actual.y, expected.y, eps) << what;
    EXPECT_NEAR(actual.z, expected.z, eps) << what;
}

// The angle in degrees by which `to` lies clockwise of `from`, seen from above (both horizontal).
float ClockwiseDegrees(glm::vec2 from, glm::vec2 to) {
    // Seen from above with x to the right and z up the page, clockwise carries +z towards +x.
    const float cross = from.y * to.x - from.x * to.y;
    return glm::degrees(std::atan2(cross, glm::dot(from, to)));
}

class CameraControlTest : public CameraInputFixture {
protected:
    glm::vec3 Forward() const { return camera->transform().forward(); }
    // Whether the camera's forward axis points at the look-at point.
    void ExpectLooksAtTarget(const std::string& what) const {
        const glm::vec3 towards = glm::normalize(LookAt() - camera->transform().position());
        ExpectNear(Forward(), towards, 1e-4f, what);
    }
};

// ---- Initial and the glide home ----

struct InitialCase {
    int x, y;
    glm::vec3 lookAtStart;
    float fieldOfViewChange;
};

TEST_F(CameraControlTest, InitialFramesTheBoardAndGlidesHomeInTwentyFrames) {
    const InitialCase cases[] = {
        {7, 8, {3.0f, 0.0f, 4.0f}, 3.0f},
        {4, 3, {2.0f, 0.0f, 1.0f}, -2.0f},
        {3, 3, {1.0f, 0.0f, 1.0f}, -2.0f},
        {20, 20, {10.0f, 0.0f, 10.0f}, 15.0f},
    };
    for (const InitialCase& c : cases) {
        const std::string board = std::to_string(c.x) + "x" + std::to_string(c.y);
        ResetBackend();
        BuildRig();
        backend().RunFrames(1);
        const float sceneFieldOfView = camera->fieldOfView;

        // Inside the frame that calls it: the look-at point at the integer middle, the camera
        // swung 45 degrees and looking at it, the glide begun.
        calls->pending.push_back([&] {
            rig->Initial(c.x, c.y);
            ExpectNear(LookAt(), c.lookAtStart, 0.0f, board + " look-at start");
            ExpectNear(camera->transform().localPosition(), {2.828f, 6.0f, -2.828f}, 0.0f,
                       board + " swung start");
            ExpectLooksAtTarget(board + " looks at the integer middle");
            EXPECT_TRUE(rig->isGoingToHome) << board;
        });
        backend().RunFrames(1);
        // The home look-at point: on the board's middle column, near its middle row, and inside
        // the pan range (so the first pan does not jump).
        const glm::vec3 home = rig->targetHomePosition;
        EXPECT_FLOAT_EQ(home.x, (float(c.x) - 1.0f) * 0.5f) << board;
        EXPECT_EQ(home.y, 0.0f) << board;
        EXPECT_NEAR(home.z, (float(c.y) - 1.0f) * 0.5f, 2.0f) << board;
        EXPECT_GE(home.z, 1.0f) << board;
        EXPECT_LE(home.z, float(c.y) - 1.5f) << board;
        EXPECT_EQ(rig->boardX, c.x);
        EXPECT_EQ(rig->boardY, c.y);
        EXPECT_FLOAT_EQ(rig->homeScale, sceneFieldOfView + c.fieldOfViewChange) << board;
        EXPECT_EQ(rig->offset1, 1.0f);
        EXPECT_EQ(rig->offset2, 1.5f);

        // Halfway, the look-at point lies halfway along its straight path.
        backend().RunFrames(9);
        ExpectNear(LookAt(), c.lookAtStart + (home - c.lookAtStart) * 0.5f, 1e-4f, board + " halfway");
        EXPECT_TRUE(rig->isGoingToHome);

        backend().RunFrames(9);  // 19 frames since Initial
        EXPECT_TRUE(rig->isGoingToHome) << board << ": the glide lasts 20 frames";
        backend().RunFrames(1);
        EXPECT_FALSE(rig->isGoingToHome) << board;
        ExpectNear(camera->transform().localPosition(), {0.0f, 6.0f, -4.0f}, 0.0f, board + " camera home");
        ExpectNear(LookAt(), home, 0.0f, board + " look-at home");
        EXPECT_EQ(camera->fieldOfView, rig->homeScale) << board;
        backend().RunFrames(1);
        ExpectLooksAtTarget(board + " home view looks at the home point");
        // Looking down at 50 degrees: high enough to see the whole board, low enough that a
        // standing block shows its height.
        EXPECT_NEAR(glm::degrees(std::asin(-Forward().y)), 50.0f, 0.01f) << board;
    }
}

TEST_F(CameraControlTest, HomeViewShowsEveryBoardFromThreeToTwentyOnCommonScreens) {
    struct Screen {
        int width, height;
    };
    for (const Screen screen : {Screen{1280, 720}, Screen{1024, 768}, Screen{2340, 1080}}) {
        ResetBackend();
        settings.screenSize = {screen.width, screen.height};
        BuildRig();
        backend().RunFrames(1);
        const float w = static_cast<float>(screen.width);
        const float h = static_cast<float>(screen.height);
        // The top eighth of the screen belongs to the top bar.
        const float top = h * 0.875f;
        for (int y = 3; y <= 20; ++y) {
            for (int x = 3; x <= 20; ++x) {
                const std::string board = std::to_string(x) + "x" + std::to_string(y) + " on " +
                                          std::to_string(screen.width) + "x" + std::to_string(screen.height);
                camera->fieldOfView = CameraControl::kSceneFieldOfView;
                InitialInFrame(x, y);
                backend().RunFrames(kGlideSettleFrames);
                ASSERT_FALSE(rig->isGoingToHome) << board;

                glm::vec2 lo(1e9f), hi(-1e9f);
                bool inFront = true;
                for (float cx : {-0.5f, static_cast<float>(x) - 0.5f}) {
                    for (float cz : {-0.5f, static_cast<float>(y) - 0.5f}) {
                        // The tiles' undersides, the board's surface, an obstacle's top and a
                        // standing block's top.
                        for (float cy : {-0.5f, 0.0f, 1.0f, 2.0f}) {
                            const glm::vec3 p = camera->WorldToScreenPoint({cx, cy, cz});
                            inFront = inFront && p.z > 0.0f;
                            lo = glm::min(lo, glm::vec2(p));
                            hi = glm::max(hi, glm::vec2(p));
                        }
                    }
                }
                // Every corner inside the screen with a margin of 3% (and below the top bar).
                EXPECT_TRUE(inFront) << board;
                EXPECT_GE(lo.x, 0.03f * w) << board << ": off the left edge";
                EXPECT_LE(hi.x, 0.97f * w) << board << ": off the right edge";
                EXPECT_GE(lo.y, 0.03f * h) << board << ": off the bottom edge";
                EXPECT_LE(hi.y, top) << board << ": under the top bar";
                // Centred across the screen, and filling most of it one way or the other.
                EXPECT_NEAR((lo.x + hi.x) * 0.5f, w * 0.5f, 0.005f * w) << board;
                const float fill = std::max((hi.x - lo.x) / w, (hi.y - lo.y) / top);
                EXPECT_GE(fill, 0.75f) << board << ": the board is lost in the view";
                // Straight behind the board's middle column, so "up" is away from the camera; or,
                // for a board that suits the screen better turned a quarter, straight left of its
                // middle row.
                const glm::vec3 eye = camera->transform().position();
                if (rig->homeYaw == 0.0f) {
                    EXPECT_NEAR(eye.x, LookAt().x, 1e-3f) << board;
                    EXPECT_LT(eye.z, LookAt().z) << board;
                } else {
                    EXPECT_EQ(rig->homeYaw, 90.0f) << board;
                    EXPECT_NEAR(eye.z, LookAt().z, 1e-3f) << board;
                    EXPECT_LT(eye.x, LookAt().x) << board;
                    EXPECT_GT(y, x) << board << ": only a board taller than wide turns on a wide screen";
                }
                // Room to move both nearer and farther (moves ending 7 or more away, in the rig's
                // units, are dropped).
                const float unit = cameraParent->transform().localScale().x;
                EXPECT_GT(LineDistance() / unit, 0.5f) << board;
                EXPECT_LT(LineDistance() / unit, 6.8f) << board;
                // The home view needs no jump on the first zoom.
                EXPECT_GE(camera->fieldOfView, rig->minZoom) << board;
                EXPECT_LE(camera->fieldOfView, rig->maxZoom) << board;
            }
        }
    }
}

TEST_F(CameraControlTest, HomeDuringTheGlideIsIgnoredAndAfterItGlidesBack) {
    BuildRig();
    InitialInFrame(7, 8);
    backend().RunFrames(5);
    calls->pending.push_back([&] { rig->Home(); });
    backend().RunFrames(14);  // 20 frames since Initial: a restarted glide would still run
    EXPECT_FALSE(rig->isGoingToHome);

    // Away from home, Home glides back over 20 frames, field of view included.
    calls->pending.push_back([&] {
        rig->ChangeZoom(1.5f, false);
        rig->ChangeAngle(40.0f, false);
        rig->Moving({200.0f, 0.0f});
    });
    backend().RunFrames(1);
    EXPECT_NE(camera->fieldOfView, rig->homeScale);
    const float awayFieldOfView = camera->fieldOfView;
    calls->pending.push_back([&] { rig->Home(); });
    backend().RunFrames(10);
    // Halfway through the glide the lens is on its way, not already home.
    const float travelled = (camera->fieldOfView - awayFieldOfView) / (rig->homeScale - awayFieldOfView);
    EXPECT_GT(travelled, 0.3f) << "the zoom glides with the camera";
    EXPECT_LT(travelled, 0.7f) << "the zoom does not jump home";
    backend().RunFrames(9);
    EXPECT_TRUE(rig->isGoingToHome);
    backend().RunFrames(1);
    EXPECT_FALSE(rig->isGoingToHome);
    ExpectNear(LookAt(), rig->targetHomePosition, 0.0f, "look-at home");
    ExpectNear(camera->transform().localPosition(), rig->cameraHomePosition, 0.0f, "camera home");
    EXPECT_EQ(camera->fieldOfView, rig->homeScale);
}

TEST_F(CameraControlTest, EveryCameraMoveIsRefusedDuringTheGlide) {
    BuildRig();
    InitialInFrame(9, 9);
    // Record the glide untouched, then with every move requested in every frame of it. Poses
    // are taken when the frame is drawn, after the input and before the glide's own step.
    struct Pose {
        glm::vec3 eye, look;
        float fov;
    };
    std::vector<Pose>* recording = nullptr;
    backend().SetRenderHook([&] {
        if (recording) recording->push_back({camera->transform().position(), LookAt(), camera->fieldOfView});
    });
    auto glide = [&](bool disturb) {
        std::vector<Pose> poses;
        recording = &poses;
        for (int i = 0; i < 19; ++i) {  // the glide's frames after the one that began it
            if (disturb) {
                calls->pending.push_back([&] {
                    EXPECT_TRUE(rig->isGoingToHome);
                    rig->ChangeAngle(30.0f, false);
                    rig->ChangeAngle(30.0f, true);
                    rig->ChangeHeight(50.0f);
                    rig->ChangeHeight(-50.0f);
                    rig->ChangeZoom(1.5f, false);
                    rig->ChangeZoom(-3.0f, true);
                    rig->Moving({120.0f, -80.0f});
                });
            }
            backend().RunFrames(1);
        }
        recording = nullptr;
        return poses;
    };
    const std::vector<Pose> quiet = glide(false);
    calls->pending.push_back([&] {
        camera->fieldOfView = CameraControl::kSceneFieldOfView;
        rig->Initial(9, 9);
    });
    backend().RunFrames(1);
    const std::vector<Pose> pushed = glide(true);
    backend().SetRenderHook(nullptr);
    ASSERT_EQ(quiet.size(), 19u);
    ASSERT_EQ(quiet.size(), pushed.size());
    for (std::size_t i = 0; i < quiet.size(); ++i) {
        ExpectNear(pushed[i].eye, quiet[i].eye, 1e-5f, "camera, frame " + std::to_string(i));
        ExpectNear(pushed[i].look, quiet[i].look, 1e-5f, "look-at point, frame " + std::to_string(i));
        EXPECT_FLOAT_EQ(pushed[i].fov, quiet[i].fov) << "frame " << i;
    }
}

// ---- the camera moves ----

TEST_F(CameraControlTest, ZoomStepsAndStaysInsideTheZoomBand) {
    BuildRig();
    InitialInFrame(7, 7);
    backend().RunFrames(kGlideSettleFrames);
    struct ZoomCase {
        float delta;
        bool fromMouse;
        float change;
    };
    const ZoomCase cases[] = {
        {1.1f, false, -1.5f}, {0.9f, false, 1.5f},   {3.0f, true, -3.0f},
        {-3.0f, true, 12.0f}, {1.5f, true, -1.5f},   {40.0f, false, -15.0f},
        {1.0f, false, 0.0f},  {-2.0f, false, 12.0f},  // widening by 45 has no cap of its own: the band stops
                                                      // it at 62
    };
    for (const ZoomCase& c : cases) {
        rig->ConfigCameraZoom(50.0f);
        rig->ChangeZoom(c.delta, c.fromMouse);
        EXPECT_NEAR(camera->fieldOfView, 50.0f + c.change, 1e-4f)
            << c.delta << (c.fromMouse ? " mouse" : " pinch");
    }
    // Storms of either sign end at the band's edges, never beyond.
    for (int i = 0; i < 50; ++i) rig->ChangeZoom(-3.0f, true);
    EXPECT_EQ(camera->fieldOfView, 62.0f);
    for (int i = 0; i < 50; ++i) rig->ChangeZoom(9.0f, false);
    EXPECT_EQ(camera->fieldOfView, 35.0f);
    rig->ConfigCameraZoom(50.0f);
    EXPECT_EQ(camera->fieldOfView, 50.0f);
}

TEST_F(CameraControlTest, ZoomAtAPointKeepsTheBoardPointUnderItWithinThePanRange) {
    BuildRig();
    InitialInFrame(12, 10);
    backend().RunFrames(kGlideSettleFrames);
    const float home = camera->fieldOfView;
    const glm::vec3 forward = Forward();
    // Wheel steps in and out about board points away from the middle.
    struct ZoomAt {
        glm::vec3 board;
        float delta;
        float change;
    };
    for (const ZoomAt c : {ZoomAt{{3.0f, 0.0f, 7.0f}, 3.0f, -3.0f}, ZoomAt{{8.0f, 0.0f, 2.0f}, 2.5f, -3.0f},
                           ZoomAt{{5.0f, 0.0f, 6.0f}, -1.0f, 6.0f}}) {
        const float before = camera->fieldOfView;
        const glm::vec2 point = PixelOf(c.board);
        rig->ZoomAt(c.delta, true, point);
        backend().RunFrames(1);
        EXPECT_NEAR(camera->fieldOfView, before + c.change, 1e-4f);
        const glm::vec2 now = PixelOf(c.board);
        EXPECT_NEAR(now.x, point.x, 0.5f) << "the point under the cursor stays under it";
        EXPECT_NEAR(now.y, point.y, 0.5f);
        ExpectNear(Forward(), forward, 1e-4f, "zooming slides, it does not turn");
    }
    // Zooming about points far off the board never takes the look-at point out of its range.
    for (int i = 0; i < 10; ++i) {
        rig->ZoomAt(3.0f, true, {5.0f, 5.0f});
        rig->ZoomAt(3.0f, true, {1270.0f, 700.0f});
        backend().RunFrames(1);
        EXPECT_GE(LookAt().x, 1.0f);
        EXPECT_LE(LookAt().x, 12.0f - 1.5f);
        EXPECT_GE(LookAt().z, 1.0f);
        EXPECT_LE(LookAt().z, 10.0f - 1.5f);
    }
    // Refused during the glide, like every camera move.
    rig->Home();
    const float gliding = camera->fieldOfView;
    const glm::vec3 look = LookAt();
    rig->ZoomAt(3.0f, true, {100.0f, 100.0f});
    EXPECT_EQ(camera->fieldOfView, gliding);
    ExpectNear(LookAt(), look, 0.0f, "no slide during the glide");
    backend().RunFrames(kGlideSettleFrames);
    EXPECT_EQ(camera->fieldOfView, home);
}

TEST_F(CameraControlTest, NearerAndFartherKeepTheHeightAndTheDistanceBand) {
    BuildRig();
    InitialInFrame(7, 7);
    backend().RunFrames(kGlideSettleFrames);
    // The band and the steps are in the rig's units: with the rig unscaled, scene units.
    cameraParent->transform().SetLocalScale(glm::vec3(1.0f));
    platform::Transform& eye = camera->transform();
    const glm::vec3 look = LookAt();
    // Puts the camera `distance` from the look-at line, behind it, at height 6.
    auto placeAt = [&](float distance) { eye.SetPosition(look + glm::vec3(0.0f, 6.0f, -distance)); };
    struct HeightCase {
        float start, delta, expected;
    };
    const HeightCase cases[] = {
        {4.0f, 4.9f, 4.0f},                           // below the 5 threshold: nothing
        {4.0f, -4.9f, 4.0f},   {4.0f, -10.0f, 4.2f},  // 0.2 farther
        {4.0f, 10.0f, 3.8f},                          // 0.2 nearer
        {6.9f, -10.0f, 6.9f},                         // would end 7.1 away: dropped, not clamped
        {6.7f, -10.0f, 6.9f},  {1.5f, 100.0f, 1.5f},  // lands on the line (distance 0): dropped
        {0.3f, 10.0f, 0.3f},                          // would end 0.1 away: dropped
        {0.15f, 10.0f, 0.15f},                        // would pass the line: lands on it, dropped
        {0.4f, 10.0f, 0.2f},   {0.2f, 5.0f, 0.2f},    // 0.1 nearer would end at 0.1: dropped
    };
    for (const HeightCase& c : cases) {
        placeAt(c.start);
        rig->ChangeHeight(c.delta);
        EXPECT_NEAR(LineDistance(), c.expected, 1e-4f) << "from " << c.start << " by " << c.delta;
        EXPECT_NEAR(eye.position().y, look.y + 6.0f, 1e-5f) << "the height never changes";
        EXPECT_NEAR(eye.position().x, look.x, 1e-5f) << "straight towards the line";
    }
    // On the line itself (to within float noise), a move away has no direction: dropped.
    eye.SetPosition(look + glm::vec3(0.0f, 6.0f, 0.0f));
    ASSERT_LT(LineDistance(), 1e-5f);
    rig->ChangeHeight(-10.0f);
    EXPECT_LT(LineDistance(), 1e-5f);

    // A rig scaled by 2 (a large board) moves twice as far and drops moves at 14, not 7.
    cameraParent->transform().SetLocalScale(glm::vec3(2.0f));
    for (const HeightCase& c : {HeightCase{8.0f, -10.0f, 8.4f}, HeightCase{13.7f, -10.0f, 13.7f},
                                HeightCase{0.5f, 10.0f, 0.5f}, HeightCase{8.0f, 10.0f, 7.6f}}) {
        placeAt(c.start);
        rig->ChangeHeight(c.delta);
        EXPECT_NEAR(LineDistance(), c.expected, 1e-4f) << "scaled rig, from " << c.start << " by " << c.delta;
    }
}

TEST_F(CameraControlTest, OrbitTurnsClockwiseSeenFromAboveAboutTheLookAtLine) {
    BuildRig();
    InitialInFrame(7, 7);
    backend().RunFrames(kGlideSettleFrames);
    struct AngleCase {
        float delta;
        bool fromMouse;
        float degrees;
    };
    for (const AngleCase c : {AngleCase{30.0f, false, 30.0f}, AngleCase{-45.0f, false, -45.0f},
                              AngleCase{100.0f, true, 20.0f}, AngleCase{-25.0f, true, -5.0f}}) {
        const glm::vec3 before = camera->transform().position();
        const float distance = LineDistance();
        rig->ChangeAngle(c.delta, c.fromMouse);
        backend().RunFrames(1);
        const glm::vec3 after = camera->transform().position();
        const glm::vec3 look = LookAt();
        EXPECT_NEAR(
            ClockwiseDegrees({before.x - look.x, before.z - look.z}, {after.x - look.x, after.z - look.z}),
            c.degrees, 1e-2f)
            << c.delta << (c.fromMouse ? " mouse" : " twist");
        EXPECT_NEAR(LineDistance(), distance, 1e-4f);
        EXPECT_NEAR(after.y, before.y, 1e-4f);
        ExpectLooksAtTarget("re-aimed after the orbit");
    }
    // The camera behind the board (negative z side) turned clockwise goes to the left (-x).
    rig->Home();
    backend().RunFrames(kGlideSettleFrames);
    rig->ChangeAngle(90.0f, false);
    EXPECT_LT(camera->transform().position().x, LookAt().x - 1.0f);
}

TEST_F(CameraControlTest, PanMovesTheLookAtPointWithTheDragAndStaysInsideTheBoard) {
    BuildRig();
    InitialInFrame(10, 8);
    backend().RunFrames(kGlideSettleFrames);
    const glm::vec3 home = LookAt();
    const glm::vec3 eyeBefore = camera->transform().position();

    const glm::vec3 forwardBefore = Forward();
    const glm::vec2 middle = PixelOf(home);

    // A drag to the right brings what lay to the left into the middle: the look-at point goes
    // left; a drag up brings the near side in (z falls). The camera slides with it, so the view
    // keeps its direction and the board follows the finger: the board's point that lay under
    // the middle less the drag now lies under the middle.
    for (const glm::vec2 drag : {glm::vec2(40.0f, 0.0f), glm::vec2(0.0f, 40.0f), glm::vec2(-25.0f, -30.0f)}) {
        const glm::vec3 lookBefore = LookAt();
        const glm::vec3 eyeAt = camera->transform().position();
        const std::optional<glm::vec3> seen = PlanePointUnder(middle - drag);
        ASSERT_TRUE(seen.has_value());
        rig->Moving(drag);
        backend().RunFrames(1);
        ExpectNear(LookAt(), {seen->x, 0.0f, seen->z}, 1e-3f, "the board point under the drag");
        ExpectNear(camera->transform().position() - eyeAt, LookAt() - lookBefore, 1e-4f,
                   "the camera slides with the look-at point");
        ExpectNear(Forward(), forwardBefore, 1e-4f, "the view keeps its direction");
        const glm::vec2 now = PixelOf(*seen);
        EXPECT_NEAR(now.x, middle.x, 0.5f);
        EXPECT_NEAR(now.y, middle.y, 0.5f);
    }
    rig->Home();
    backend().RunFrames(kGlideSettleFrames);
    ExpectNear(camera->transform().position(), eyeBefore, 1e-4f, "home again");
    rig->Moving({40.0f, 0.0f});
    EXPECT_LT(LookAt().x, home.x - 0.05f);
    EXPECT_NEAR(LookAt().z, home.z, 0.05f);
    EXPECT_EQ(LookAt().y, 0.0f);
    rig->Moving({0.0f, 40.0f});
    EXPECT_LT(LookAt().z, home.z - 0.05f);

    // Huge drags in every direction, from several camera angles: always within the pan range.
    for (float angle : {0.0f, 60.0f, 135.0f}) {
        rig->ChangeAngle(angle, false);
        for (glm::vec2 drag : {glm::vec2(5000, 0), glm::vec2(-5000, 0), glm::vec2(0, 5000),
                               glm::vec2(0, -5000), glm::vec2(3000, 3000), glm::vec2(-3000, 3000)}) {
            for (int i = 0; i < 5; ++i) {
                rig->Moving(drag);
                backend().RunFrames(1);
                const glm::vec3 p = LookAt();
                EXPECT_GE(p.x, 1.0f);
                EXPECT_LE(p.x, 10.0f - 1.5f);
                EXPECT_GE(p.z, 1.0f);
                EXPECT_LE(p.z, 8.0f - 1.5f);
                EXPECT_EQ(p.y, 0.0f);
            }
        }
    }
}

TEST_F(CameraControlTest, TheCameraLooksAtTheLookAtPointEveryFrame) {
    BuildRig();
    InitialInFrame(6, 6);
    backend().RunFrames(kGlideSettleFrames);
    for (glm::vec3 p : {glm::vec3(1, 0, 1), glm::vec3(4, 0, 2), glm::vec3(2.5f, 0, 3.5f)}) {
        target->transform().SetPosition(p);
        backend().RunFrames(1);
        ExpectLooksAtTarget("after moving the look-at point");
    }
}

// ---- the casts ----

class CameraCastTest : public CameraControlTest {
protected:
    // The camera 10 units in front of the origin (on the -z side), looking at it, with a unit
    // box at the origin; the water plane lies at height -0.5, the box's bottom.
    void SetUp() override {
        BuildRig();
        runtime().Build([&] {
            box = runtime().CreateObject("CubeImage");
            box->AddComponent<platform::BoxCollider>();
        });
        water->transform().SetPosition({0.0f, -0.5f, 0.0f});
        camera->transform().SetPosition({0.0f, 0.0f, -10.0f});
        target->transform().SetPosition({0.0f, 0.0f, 0.0f});
        backend().RunFrames(1);
    }
    platform::SceneObject* box = nullptr;
};

TEST_F(CameraCastTest, ATouchWithinThreeTenthsOfTheBodyTouchesIt) {
    // Pixels through points beside the box's right face (x = 0.5) at the box's own depth: a
    // gap of 0.3 there passes the box's near edge 0.26 away, a gap of 0.4 passes it 0.35 away.
    EXPECT_TRUE(rig->CheckIsTouchCube(PixelOf({0.0f, 0.0f, 0.0f})));
    EXPECT_TRUE(rig->CheckIsTouchCube(PixelOf({0.5f + 0.3f, 0.0f, 0.0f})));
    EXPECT_FALSE(rig->CheckIsTouchCube(PixelOf({0.5f + 0.4f, 0.0f, 0.0f})));
    EXPECT_TRUE(rig->CheckIsTouchCube(PixelOf({0.0f, 0.5f + 0.3f, 0.0f})));
    EXPECT_FALSE(rig->CheckIsTouchCube(PixelOf({0.0f, 0.5f + 0.4f, 0.0f})));
    EXPECT_FALSE(rig->CheckIsTouchCube(PixelOf({-3.0f, 2.0f, 0.0f})));

    // Only the block's body counts, and not when it is left out of casts.
    box->SetName("Box");
    EXPECT_FALSE(rig->CheckIsTouchCube(PixelOf({0.0f, 0.0f, 0.0f})));
    box->SetName("CubeImage");
    box->SetLayer(platform::kLayerIgnoreRaycast);
    EXPECT_FALSE(rig->CheckIsTouchCube(PixelOf({0.0f, 0.0f, 0.0f})));
    box->SetLayer(platform::kLayerDefault);
    // Behind another collider it is still touched: every hit of the cast counts.
    runtime().Build([&] {
        platform::SceneObject* wall = runtime().CreateObject("Wall");
        wall->transform().SetPosition({0.0f, 0.0f, -3.0f});
        wall->AddComponent<platform::BoxCollider>()->size = {4.0f, 4.0f, 0.2f};
    });
    EXPECT_TRUE(rig->CheckIsTouchCube(PixelOf({0.0f, 0.0f, 0.0f})));
}

TEST_F(CameraCastTest, ADragIsMeasuredOnTheWaterPlaneAndMissesMeasureNothing) {
    // The camera looks down on the water from above and behind.
    camera->transform().SetPosition({0.0f, 8.0f, -6.0f});
    backend().RunFrames(1);
    const glm::vec3 a(-1.0f, -0.5f, 2.0f);
    const glm::vec3 b(2.5f, -0.5f, 0.5f);
    const glm::vec2 d = rig->deltaPosition(PixelOf(a), PixelOf(b));
    EXPECT_NEAR(d.x, 3.5f, 1e-3f);
    EXPECT_NEAR(d.y, -1.5f, 1e-3f);
    // Through the box (which lies on the way to the water) the water's point still counts.
    const glm::vec2 throughBox = rig->deltaPosition(PixelOf({0.0f, 0.0f, 0.0f}), PixelOf(b));
    const std::optional<glm::vec3> under = [&]() -> std::optional<glm::vec3> {
        const platform::Ray ray = camera->ScreenPointToRay(PixelOf({0.0f, 0.0f, 0.0f}));
        const float t = (-0.5f - ray.origin.y) / ray.direction.y;
        return ray.GetPoint(t);
    }();
    EXPECT_NEAR(throughBox.x, b.x - under->x, 1e-3f);
    EXPECT_NEAR(throughBox.y, b.z - under->z, 1e-3f);

    // A ray into the sky misses the water: no movement at all, whichever point it is.
    const glm::vec2 sky = PixelOf({0.0f, 20.0f, 30.0f});
    EXPECT_EQ(rig->deltaPosition(sky, PixelOf(b)), glm::vec2(0.0f));
    EXPECT_EQ(rig->deltaPosition(PixelOf(a), sky), glm::vec2(0.0f));
    // And so does a drag when there is no water at all.
    water->SetActive(false);
    EXPECT_EQ(rig->deltaPosition(PixelOf(a), PixelOf(b)), glm::vec2(0.0f));
}

TEST(CameraControlDeathTest, ARigWithoutItsLookAtPointIsASceneFault) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            PlayTempFolder folder;
            platform::HeadlessSettings settings;
            settings.preferenceFolder = folder.path();
            platform::HeadlessBackend backend(settings);
            backend.runtime().Build([&] {
                platform::SceneObject* cameraObject = backend.runtime().CreateObject("Main Camera");
                cameraObject->AddComponent<platform::Camera>()->taggedMain = true;
                cameraObject->AddComponent<CameraControl>();
            });
            backend.RunFrames(1);
        },
        "look-at point");
}

}  // namespace
}  // namespace tumbrix::play_test
