// Camera projection math: hand-worked screen positions for perspective and orthographic
// lenses, left-handedness (+x right, +y up on screen for a camera looking along +z), and round
// trips scene -> screen -> scene and scene -> screen -> ray. Uses CameraMath only.
#include "platform/render/CameraMath.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace platform {
namespace {

constexpr float kTol = 1e-3f;

void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, kTol) << what;
    EXPECT_NEAR(actual.y, expected.y, kTol) << what;
    EXPECT_NEAR(actual.z, expected.z, kTol) << what;
}

float DistanceToRay(const glm::vec3& p, const Ray& ray) {
    const glm::vec3 v = p - ray.origin;
    return glm::length(v - ray.direction * glm::dot(v, ray.direction));
}

TEST(CameraMath, PerspectiveScreenPositionsByHand) {
    // Vertical field of view 90 on an 800 x 400 screen: at depth 10 the view is 20 high and
    // 40 wide, so (5, 0, 10) is a quarter of the half-width right of centre.
    const CameraPose pose;
    CameraLens lens;
    lens.fieldOfView = 90.0f;
    const ScreenRect screen{800, 400};
    struct Case {
        glm::vec3 world, screen;
    };
    const Case cases[] = {
        {{0, 0, 10}, {400, 200, 10}},   {{5, 0, 10}, {500, 200, 10}}, {{0, 5, 10}, {400, 300, 10}},
        {{-20, -10, 10}, {0, 0, 10}},  // bottom-left corner is the pixel origin
        {{20, 10, 10}, {800, 400, 10}}, {{4, 2, 2}, {800, 400, 2}},   {{2, 1, 2}, {600, 300, 2}},
    };
    for (const Case& c : cases) {
        ExpectVec(WorldToScreenPoint(c.world, pose, lens, screen), c.screen, "to screen");
        ExpectVec(ScreenToWorldPoint(c.screen, pose, lens, screen), c.world, "to scene");
    }
}

TEST(CameraMath, LeftHandedAxesOnScreenForTurnedCameras) {
    // A camera turned +90 about y looks along +x; its right is -z. One pitched +30 about x
    // looks down (left-hand rule: +x rotation carries +z towards -y).
    const ScreenRect screen{1280, 720};
    const CameraLens lens;
    const CameraPose alongX{{0, 0, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))};
    ExpectVec(WorldToScreenPoint({10, 0, 0}, alongX, lens, screen), {640, 360, 10}, "ahead");
    EXPECT_GT(WorldToScreenPoint({10, 0, -1}, alongX, lens, screen).x, 640.0f);
    EXPECT_LT(WorldToScreenPoint({10, 0, 1}, alongX, lens, screen).x, 640.0f);

    const CameraPose down{{0, 6, 0}, glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0))};
    const glm::vec3 forward = down.rotation * glm::vec3(0, 0, 1);
    EXPECT_LT(forward.y, 0.0f);
    ExpectVec(WorldToScreenPoint(down.position + forward * 7.0f, down, lens, screen), {640, 360, 7},
              "pitched");
    EXPECT_GT(WorldToScreenPoint({1, 0, 10}, down, lens, screen).x, 640.0f);
}

TEST(CameraMath, RayThroughTheScreenPointOfAScenePointPassesThroughIt) {
    const ScreenRect screen{1024, 768};
    CameraLens lens;
    lens.fieldOfView = 47.0f;
    const CameraPose pose{{2.828f, 6, -2.828f},
                          glm::angleAxis(glm::radians(-45.0f), glm::vec3(0, 1, 0)) *
                              glm::angleAxis(glm::radians(50.0f), glm::vec3(1, 0, 0))};
    const glm::vec3 points[] = {{3, 0, 4}, {0, 0, 0}, {6.5f, 0.5f, 7}, {-1, 2, 1}};
    for (const glm::vec3& p : points) {
        const glm::vec3 s = WorldToScreenPoint(p, pose, lens, screen);
        ASSERT_GT(s.z, 0.0f);
        const Ray ray = ScreenPointToRay(glm::vec2(s), pose, lens, screen);
        EXPECT_NEAR(DistanceToRay(p, ray), 0.0f, kTol);
        EXPECT_GT(glm::dot(p - ray.origin, ray.direction), 0.0f);  // ahead of the ray, not behind
        ExpectVec(ScreenToWorldPoint(s, pose, lens, screen), p, "round trip");
        // The ray starts on the near plane.
        EXPECT_NEAR(glm::dot(ray.origin - pose.position, pose.rotation * glm::vec3(0, 0, 1)),
                    lens.nearClipPlane, kTol);
    }
}

TEST(CameraMath, OrthographicSizeIsHalfTheHeight) {
    CameraLens lens;
    lens.orthographic = true;
    lens.orthographicSize = 5.0f;
    const ScreenRect screen{800, 400};  // aspect 2: the view is 20 wide and 10 high
    const CameraPose pose{{0, 0, -10}, glm::quat(1, 0, 0, 0)};
    ExpectVec(WorldToScreenPoint({5, 2.5f, 3}, pose, lens, screen), {600, 300, 13});
    ExpectVec(WorldToScreenPoint({-10, -5, 50}, pose, lens, screen), {0, 0, 60});
    const Ray ray = ScreenPointToRay({600, 300}, pose, lens, screen);
    ExpectVec(ray.direction, {0, 0, 1}, "direction");
    EXPECT_NEAR(DistanceToRay({5, 2.5f, 3}, ray), 0.0f, kTol);
}

TEST(CameraMath, ProjectionMapsNearAndFarToTheClipRange) {
    CameraLens lens;
    lens.nearClipPlane = 0.5f;
    lens.farClipPlane = 100.0f;
    for (bool ortho : {false, true}) {
        lens.orthographic = ortho;
        const glm::mat4 p = ProjectionMatrix(lens, 1.5f);
        const glm::vec4 nearClip = p * glm::vec4(0, 0, 0.5f, 1);
        const glm::vec4 farClip = p * glm::vec4(0, 0, 100.0f, 1);
        EXPECT_NEAR(nearClip.z / nearClip.w, -1.0f, kTol) << ortho;
        EXPECT_NEAR(farClip.z / farClip.w, 1.0f, kTol) << ortho;
    }
    const CameraPose pose{{1, 2, 3}, glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0))};
    ExpectVec(glm::vec3(ViewMatrix(pose) * glm::vec4(1, 2, 3, 1)), {0, 0, 0}, "eye at origin");
    ExpectVec(glm::vec3(ViewMatrix(pose) * glm::vec4(pose.position + pose.rotation * glm::vec3(0, 0, 4), 1)),
              {0, 0, 4}, "forward is +z");
}

}  // namespace
}  // namespace platform
