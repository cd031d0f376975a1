// The water's scrolling textures: offsets are the game's running time times the speed set in the
// scene divided by 10, on the water's own material only, and they follow the game's time across
// scene loads (not the time since the scene started).
#include <memory>

#include <gtest/gtest.h>

#include "platform/render/MeshRenderer.h"
#include "play/WaterAction.h"
#include "tests/play/PlayFixture.h"

namespace tumbrix::play_test {
namespace {

struct Water {
    WaterAction* action = nullptr;
    platform::MeshRenderer* renderer = nullptr;
    platform::MeshRenderer* otherRenderer = nullptr;  // shares the material, has no WaterAction
};

class WaterActionTest : public PlayFixture {
protected:
    void SetUp() override {
        settings.fixedDeltaTime = 0.25f;  // exact in binary: times are exact too
        runtime().RegisterScene("Water", [this](platform::Runtime& rt) {
            rt.Build([&] {
                auto shared = std::make_shared<platform::Material>();
                shared->name = "Water";
                platform::SceneObject* obj = rt.CreateObject("Water");
                water.renderer = obj->AddComponent<platform::MeshRenderer>();
                water.renderer->SetSharedMaterial(shared);
                water.action = obj->AddComponent<WaterAction>();
                water.action->texture1Speed = {1.0f, 0.0f};
                water.action->texture2Speed = {0.0f, 0.0f};
                water.action->bumpMap1Speed = {-2.0f, 0.5f};
                water.action->bumpMap2Speed = {0.0f, 4.0f};
                water.action->distort1Speed = {3.0f, -1.0f};
                platform::SceneObject* other = rt.CreateObject("Other water");
                water.otherRenderer = other->AddComponent<platform::MeshRenderer>();
                water.otherRenderer->SetSharedMaterial(shared);
            });
        });
    }
    Water water;
};

TEST_F(WaterActionTest, OffsetsAreGameTimeTimesSpeedOverTen) {
    runtime().LoadSceneNow("Water");
    backend().RunFrames(8);  // game time 2.0 s
    const platform::Material& m = water.renderer->material();
    EXPECT_EQ(m.GetTextureOffset("_Texture1"), glm::vec2(0.2f, 0.0f)) << "(1, 0): a texture per 10 s";
    EXPECT_EQ(m.GetTextureOffset("_Texture2"), glm::vec2(0.0f, 0.0f)) << "(0, 0) stays still";
    EXPECT_EQ(m.GetTextureOffset("_BumpMap1"), glm::vec2(-0.4f, 0.1f));
    EXPECT_EQ(m.GetTextureOffset("_BumpMap2"), glm::vec2(0.0f, 0.8f));
    EXPECT_EQ(m.GetTextureOffset("_DistortionMap"), glm::vec2(0.6f, -0.2f));
    EXPECT_EQ(water.action->distort1UV, glm::vec2(0.6f, -0.2f));
    EXPECT_EQ(water.otherRenderer->sharedMaterial()->GetTextureOffset("_Texture1"), glm::vec2(0.0f))
        << "other objects sharing the material do not move with the water";

    backend().RunFrames(32);  // 10 s: offsets grow on, never wrapped
    EXPECT_FLOAT_EQ(water.renderer->material().GetTextureOffset("_Texture1").x, 1.0f);
    EXPECT_FLOAT_EQ(water.renderer->material().GetTextureOffset("_BumpMap2").y, 4.0f);
}

TEST_F(WaterActionTest, SecondEntryFollowsTheGamesRunningTime) {
    runtime().LoadSceneNow("Water");
    backend().RunFrames(4);  // 1 s
    runtime().LoadScene("Water");
    backend().RunFrames(1);  // the load happens at the end of this frame (1.25 s)
    backend().RunFrames(3);  // 2.0 s of game time, 0.75 s since the second entry
    EXPECT_FLOAT_EQ(runtime().time().time(), 2.0f);
    EXPECT_EQ(water.renderer->material().GetTextureOffset("_Texture1"), glm::vec2(0.2f, 0.0f));
    EXPECT_EQ(water.action->texture1Speed, glm::vec2(0.1f, 0.0f))
        << "the new scene divided its own speeds once";
}

}  // namespace
}  // namespace tumbrix::play_test
