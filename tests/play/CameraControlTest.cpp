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

constexpr float kEps = 1e-4f;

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
    glm::vec3 targetHome;
    glm::vec3 lookAtStart;
    float fieldOfViewChange;
};

TEST_F(CameraControlTest, InitialFramesTheBoardAndGlidesHomeInTwentyFrames) {
    const InitialCase cases[] = {
        {7, 8, {3.0f, 0.0f, 3.0f + 3.0f / 13.0f}, {3.0f, 0.0f, 4.0f}, 3.0f},
        {4, 3, {1.5f, 0.0f, 3.0f - 2.0f / 13.0f}, {2.0f, 0.0f, 1.0f}, -2.0f},
        {3, 3, {1.0f, 0.0f, 3.0f - 2.0f / 13.0f}, {1.0f, 0.0f, 1.0f}, -2.0f},
        {20, 20, {9.5f, 0.0f, 3.0f + 15.0f / 13.0f}, {10.0f, 0.0f, 10.0f}, 15.0f},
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
            ExpectNear(rig->targetHomePosition, c.targetHome, kEps, board + " target home");
            ExpectNear(LookAt(), c.lookAtStart, 0.0f, board + " look-at start");
            ExpectNear(camera->transform().localPosition(), {2.828f, 6.0f, -2.828f}, 0.0f,
                       board + " swung start");
            ExpectLooksAtTarget(board + " looks at the integer middle");
            EXPECT_TRUE(rig->isGoingToHome) << board;
        });
        backend().RunFrames(1);
        EXPECT_EQ(rig->boardX, c.x);
        EXPECT_EQ(rig->boardY, c.y);
        EXPECT_FLOAT_EQ(rig->homeScale, sceneFieldOfView + c.fieldOfViewChange) << board;
        EXPECT_EQ(rig->offset1, 1.0f);
        EXPECT_EQ(rig->offset2, 1.5f);

        // Halfway, the look-at point lies halfway along its straight path.
        backend().RunFrames(9);
        ExpectNear(LookAt(), c.lookAtStart + (c.targetHome - c.lookAtStart) * 0.5f, 1e-4f,
                   board + " halfway");
        EXPECT_TRUE(rig->isGoingToHome);

        backend().RunFrames(9);  // 19 frames since Initial
        EXPECT_TRUE(rig->isGoingToHome) << board << ": the glide lasts 20 frames";
        backend().RunFrames(1);
        EXPECT_FALSE(rig->isGoingToHome) << board;
        ExpectNear(camera->transform().localPosition(), {0.0f, 6.0f, -4.0f}, 0.0f, board + " camera home");
        ExpectNear(LookAt(), c.targetHome, 0.0f, board + " look-at home");
        EXPECT_EQ(camera->fieldOfView, rig->homeScale) << board;
        backend().RunFrames(1);
        ExpectLooksAtTarget(board + " home view looks at the home point");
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
                bool inside = true;
                for (float cx : {-0.5f, static_cast<float>(x) - 0.5f}) {
                    for (float cz : {-0.5f, static_cast<float>(y) - 0.5f}) {
                        for (float cy : {0.0f, 1.0f}) {  // the board's surface and an obstacle's top
                            const glm::vec3 p = camera->WorldToScreenPoint({cx, cy, cz});
                            inside =
                                inside && p.z > 0.0f && p.x >= 0.0f && p.x <= w && p.y >= 0.0f && p.y <= top;
                            lo = glm::min(lo, glm::vec2(p));
                            hi = glm::max(hi, glm::vec2(p));
                        }
                    }
                }
                EXPECT_TRUE(inside) << board << ": a corner of the board is off screen or under the top bar";
                const float fill = std::max((hi.x - lo.x) / w, (hi.y - lo.y) / top);
                EXPECT_GE(fill, 0.5f) << board << ": the board is lost in the view";
                // Straight behind the board's middle column, so "up" is away from the camera.
                const glm::vec3 eye = camera->transform().position();
                EXPECT_NEAR(eye.x, LookAt().x, 1e-3f) << board;
                EXPECT_LT(eye.z, LookAt().z) << board;
                // Room to move both nearer and farther (moves ending 7 or more away are dropped).
                EXPECT_GT(LineDistance(), 0.5f) << board;
                EXPECT_LT(LineDistance(), 6.8f) << board;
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
    calls->pending.push_back([&] { rig->Home(); });
    backend().RunFrames(19);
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

TEST_F(CameraControlTest, NearerAndFartherKeepTheHeightAndTheDistanceBand) {
    BuildRig();
    InitialInFrame(7, 7);
    backend().RunFrames(kGlideSettleFrames);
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

    // A drag to the right brings what lay to the left into the middle: the look-at point goes
    // left (the board follows the finger); a drag up brings the near side in (z falls).
    rig->Moving({40.0f, 0.0f});
    EXPECT_LT(LookAt().x, home.x - 0.05f);
    EXPECT_NEAR(LookAt().z, home.z, 0.05f);
    EXPECT_EQ(LookAt().y, 0.0f);
    ExpectNear(camera->transform().position(), eyeBefore, 0.0f, "the camera itself does not move");
    rig->Moving({-40.0f, 0.0f});
    ExpectNear(LookAt(), home, 1e-3f, "back again");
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
