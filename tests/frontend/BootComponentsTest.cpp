// The boot scene's two components on a bare runtime: LoadNextScene loads the next scene of the
// build order once withDelay seconds have passed since scene start, RotateImg spins the image
// widget on its object by axis * speed degrees per second about the image's own axes.
// Frame times are exact binary fractions, so the frame of the load is known to the frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "frontend/LoadNextScene.h"
#include "frontend/RotateImg.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Sprite.h"

namespace tumbrix {
namespace {

using platform::Runtime;

// Scene order "Boot", "Next"; the boot scene's object carries an image and both components.
struct BootFixture {
    Runtime runtime;
    float withDelay = 2.0f;
    glm::vec3 axis{0.0f, 0.0f, 1.0f};
    float speed = 1.0f;
    bool withImage = true;
    platform::SceneObject* picture = nullptr;

    void Register() {
        runtime.RegisterScene("Boot", [this](Runtime& rt) {
            picture = rt.CreateObject("Picture");
            if (withImage) picture->AddComponent<platform::Sprite>();
            auto* rotate = picture->AddComponent<RotateImg>();
            rotate->axis = axis;
            rotate->speed = speed;
            picture->AddComponent<LoadNextScene>()->withDelay = withDelay;
        });
        runtime.RegisterScene("Next", [](Runtime& rt) { rt.CreateObject("Next thing"); });
        runtime.LoadSceneNow("Boot");
    }

    // Frames until the active scene changes; -1 when it does not within `maxFrames`.
    int FramesUntilLoad(float dt, int maxFrames) {
        for (int frame = 1; frame <= maxFrames; ++frame) {
            runtime.RunFrame(dt);
            if (runtime.activeSceneName() != "Boot") return frame;
        }
        return -1;
    }
};

TEST(LoadNextScene, LoadsTheNextSceneTwoSecondsAfterSceneStart) {
    // Start runs in frame 1 (time 0.25), so the load is due at 2.25: the end of frame 9.
    BootFixture f;
    f.Register();
    EXPECT_EQ(f.FramesUntilLoad(0.25f, 40), 9);
    EXPECT_EQ(f.runtime.activeSceneName(), "Next");
    EXPECT_EQ(f.runtime.FindObject("Picture"), nullptr);
    EXPECT_NE(f.runtime.FindObject("Next thing"), nullptr);
}

TEST(LoadNextScene, TheSceneSetsTheDelay) {
    struct Case {
        float delay;
        float dt;
        int expectedFrame;
    };
    for (const Case c : {Case{0.5f, 0.25f, 3}, Case{1.0f, 0.125f, 9}, Case{0.0f, 0.5f, 2}}) {
        BootFixture f;
        f.withDelay = c.delay;
        f.Register();
        EXPECT_EQ(f.FramesUntilLoad(c.dt, 100), c.expectedFrame) << "delay " << c.delay;
    }
}

TEST(LoadNextScene, PastTheLastSceneItLogsAndStays) {
    Runtime runtime;
    std::vector<std::string> lines;
    platform::ScopedLogSink sink([&](std::string_view tag, std::string_view line) {
        lines.push_back(std::string(tag) + ": " + std::string(line));
    });
    runtime.RegisterScene("Only", [](Runtime& rt) {
        rt.CreateObject("Loader")->AddComponent<LoadNextScene>()->withDelay = 0.5f;
    });
    runtime.LoadSceneNow("Only");
    for (int i = 0; i < 10; ++i) runtime.RunFrame(0.25f);
    EXPECT_EQ(runtime.activeSceneName(), "Only");
    EXPECT_NE(runtime.FindObject("Loader"), nullptr);
    EXPECT_EQ(lines.size(), 1u) << "one line for the one failed load";
}

// Angle in degrees by which the picture has turned about its local axis `axis` (unit).
float TurnAbout(const platform::SceneObject& picture, const glm::vec3& axis) {
    const glm::quat q = picture.transform().localRotation();
    const float angle = glm::degrees(2.0f * std::atan2(glm::dot(glm::vec3(q.x, q.y, q.z), axis), q.w));
    return angle;
}

TEST(RotateImg, DefaultsTurnOneDegreePerSecondInTheScreenPlane) {
    BootFixture f;
    f.withDelay = 100.0f;
    f.Register();
    for (int i = 0; i < 8; ++i) f.runtime.RunFrame(0.5f);  // 4 seconds
    EXPECT_NEAR(TurnAbout(*f.picture, {0, 0, 1}), 4.0f, 1e-3f);
    const glm::vec3 euler = f.picture->transform().localEulerAngles();
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
    EXPECT_NEAR(euler.y, 0.0f, 1e-3f);
}

TEST(RotateImg, AxisLengthAndSpeedScaleTheSpin) {
    struct Case {
        glm::vec3 axis;
        float speed;
        glm::vec3 about;
        float expectedDegrees;  // after 2 seconds
    };
    const std::vector<Case> cases = {
        {{0, 0, 2}, 45.0f, {0, 0, 1}, 180.0f},   // 90 degrees per second
        {{0, 0, -1}, 30.0f, {0, 0, 1}, -60.0f},  // the other way round
        {{0, 1, 0}, 10.0f, {0, 1, 0}, 20.0f},    // about the picture's up axis
    };
    for (const Case& c : cases) {
        BootFixture f;
        f.withDelay = 100.0f;
        f.axis = c.axis;
        f.speed = c.speed;
        f.Register();
        for (int i = 0; i < 8; ++i) f.runtime.RunFrame(0.25f);
        EXPECT_NEAR(TurnAbout(*f.picture, c.about), c.expectedDegrees, 1e-2f) << "speed " << c.speed;
    }
}

TEST(RotateImg, ZeroSpeedStandsStillAndTheLoadStillHappens) {
    BootFixture f;
    f.speed = 0.0f;
    f.Register();
    platform::SceneObject* picture = f.picture;
    for (int i = 0; i < 8; ++i) f.runtime.RunFrame(0.25f);
    const glm::quat q = picture->transform().localRotation();
    EXPECT_FLOAT_EQ(q.w, 1.0f);
    EXPECT_EQ(f.FramesUntilLoad(0.25f, 10), 1) << "the ninth frame in all loads the next scene";
}

TEST(RotateImg, WithoutAnImageItLogsOnceAndIdles) {
    std::vector<std::string> lines;
    platform::ScopedLogSink sink([&](std::string_view tag, std::string_view line) {
        lines.push_back(std::string(tag) + ": " + std::string(line));
    });
    BootFixture f;
    f.withImage = false;
    f.withDelay = 100.0f;
    f.Register();
    for (int i = 0; i < 5; ++i) f.runtime.RunFrame(0.25f);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "RotateImg: no image on \"Picture\"; nothing spins");
    EXPECT_FLOAT_EQ(f.picture->transform().localRotation().w, 1.0f);
}

}  // namespace
}  // namespace tumbrix
