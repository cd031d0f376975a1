// The frame pacer: the scene's digest changes with everything a frame shows but the slow idle
// motion (the water's texture scroll, a looping opacity pulse), and the decision built on it draws
// a change, input or a forced frame at once and idle motion at the rest rate. Uses a bare Runtime.
#include "platform/ui/FramePacer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ScreenSize.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TweenAlpha.h"

namespace platform {
namespace {

class FramePacerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetScreenSize(1280.0f, 720.0f);
        camera = runtime.CreateObject("Camera")->AddComponent<Camera>();
        board = runtime.CreateObject("Board");
        box = Renderer("Box", board, std::make_shared<Material>());
        box->material().SetTexture("_MainTex", TextureRef{"tile", 0});
        water = Renderer("Water", nullptr, std::make_shared<Material>());
        water->material().SetTexture("_Texture1", TextureRef{"water", 0});
        // The goal: its own renderer (faded) hidden, a part drawn with the same material.
        goal = Renderer("Goal", nullptr, std::make_shared<Material>());
        goal->material().transparent = true;
        goal->SetEnabled(false);
        inset = Renderer("Inset", &goal->object(), goal->sharedMaterial());
        TweenAlpha::FadeTo(goal->object(), 0.3f, 1.5f, TweenLoop::PingPong, TweenEase::EaseInQuad);
        label = runtime.CreateObject("Count")->AddComponent<Label>();
        label->SetText("0");
        sprite = runtime.CreateObject("Button")->AddComponent<Sprite>();
        sprite->spriteName = "button";
        glow = runtime.CreateObject("Glow")->AddComponent<Sprite>();
        TweenAlpha::FadeTo(glow->object(), 0.2f, 1.0f, TweenLoop::Loop, TweenEase::Linear);
        runtime.RunFrame(0.0f);  // the tweens start
    }
    MeshRenderer* Renderer(const char* name, SceneObject* parent, std::shared_ptr<Material> material) {
        SceneObject* object = runtime.CreateObject(name, parent ? &parent->transform() : nullptr);
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(std::move(material));
        return renderer;
    }
    std::uint64_t Look() {
        CollectRenderFrame(frame);
        return SceneLook(frame);
    }

    Runtime runtime;
    RenderFrame frame;
    Camera* camera = nullptr;
    SceneObject* board = nullptr;
    MeshRenderer *box = nullptr, *water = nullptr, *goal = nullptr, *inset = nullptr;
    Label* label = nullptr;
    Sprite *sprite = nullptr, *glow = nullptr;
};

TEST_F(FramePacerTest, TheDigestFollowsWhatTheFrameShowsButIdleMotion) {
    struct Case {
        const char* what;
        std::function<void()> change;
        bool shows;
    };
    const std::vector<Case> cases = {
        {"the water's scroll",
         [&] {
             water->material().SetTextureOffset("_Texture1", {0.3f, 0.1f});
         },
         false},
        {"the goal's breathing", [&] { goal->material().color.a = 0.55f; }, false},
        {"a pulsing widget's opacity", [&] { glow->alpha = 0.4f; }, false},
        {"the goal's colour", [&] { goal->material().color.r = 0.5f; }, true},
        {"a plain material's opacity", [&] { box->material().color.a = 0.5f; }, true},
        {"a texture's repeat",
         [&] {
             box->material().SetTextureScale("_MainTex", {2.0f, 2.0f});
         },
         true},
        {"a texture",
         [&] {
             box->material().SetTexture("_MainTex", TextureRef{"crate", 0});
         },
         true},
        {"a box moved a hair",
         [&] {
             box->transform().SetLocalPosition({0.0f, 0.001f, 0.0f});
         },
         true},
        {"its parent moved",
         [&] {
             board->transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
         },
         true},
        {"a renderer hidden", [&] { box->SetEnabled(false); }, true},
        {"the camera turned",
         [&] {
             camera->transform().SetLocalEulerAngles({10.0f, 0.0f, 0.0f});
         },
         true},
        {"the camera's zoom", [&] { camera->fieldOfView = 50.0f; }, true},
        {"the sky",
         [&] {
             camera->backgroundColor = {1.0f, 0.0f, 0.0f, 1.0f};
         },
         true},
        {"a label's text", [&] { label->SetText("1"); }, true},
        {"a label's size", [&] { label->fontSize = 40; }, true},
        {"a sprite", [&] { sprite->spriteName = "button-down"; }, true},
        {"a widget's opacity", [&] { sprite->alpha = 0.5f; }, true},
        {"a widget moved",
         [&] {
             sprite->transform().SetLocalPosition({0.0f, 5.0f, 0.0f});
         },
         true},
        {"the screen's size", [&] { SetScreenSize(720.0f, 1280.0f); }, true},
    };
    for (const Case& c : cases) {
        const std::uint64_t before = Look();
        EXPECT_EQ(Look(), before) << "nothing changed: " << c.what;
        c.change();
        EXPECT_EQ(Look() != before, c.shows) << c.what;
    }
}

TEST_F(FramePacerTest, IdleMotionIsDrawnAtTheRestRateAndEverythingElseAtOnce) {
    FramePacer pacer(15);
    std::string drawn;
    double time = 0.0;
    auto frameAt = [&](bool input = false, bool mustDraw = false) {
        time += 1.0 / 60.0;
        water->material().SetTextureOffset("_Texture1", {float(time), 0.0f});  // the water never rests
        CollectRenderFrame(frame);
        drawn += pacer.ShouldDraw(frame, time, input, mustDraw) ? '#' : '.';
    };
    for (int i = 0; i < 9; ++i) frameAt();
    EXPECT_EQ(drawn, "#...#...#") << "the first frame, then one in four at 60 frames a second";
    drawn.clear();
    frameAt(true);  // a key, a touch, a pointer move
    frameAt();
    frameAt(false, true);  // the window shown again
    frameAt();
    label->SetText("7");
    frameAt();
    frameAt();
    frameAt();
    frameAt();
    frameAt();
    EXPECT_EQ(drawn, "#.#.#...#") << "the rest rate counts from the last frame drawn";
    EXPECT_EQ(pacer.framesAsked(), 18);
    EXPECT_EQ(pacer.framesDrawn(), 7);
}

}  // namespace
}  // namespace platform
