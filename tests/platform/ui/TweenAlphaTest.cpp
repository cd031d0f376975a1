// The opacity tween: values at chosen times for each loop and ease, the goal marker's fade
// (from the material's own opacity to 0.3, ping-pong, quadratic ease-in, 1.5 s) driven by
// frames, and fading a widget. Uses a headless Runtime.
#include "platform/ui/TweenAlpha.h"

#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Sprite.h"

#include <gtest/gtest.h>

#include <memory>

namespace platform {
namespace {

TEST(TweenAlpha, ValuesAtChosenTimes) {
    // From 1 to 0.3 over 1.5 s. Ease-in-quad at the half-way time covers a quarter of the way:
    // 1 - 0.7 * 0.25 = 0.825. Ping-pong runs the same curve backwards on the way back.
    struct Case {
        TweenLoop loop;
        TweenEase ease;
        double t;
        float value;
    };
    const Case cases[] = {
        {TweenLoop::PingPong, TweenEase::EaseInQuad, 0.0, 1.0f},
        {TweenLoop::PingPong, TweenEase::EaseInQuad, 0.75, 0.825f},
        {TweenLoop::PingPong, TweenEase::EaseInQuad, 1.5, 0.3f},
        {TweenLoop::PingPong, TweenEase::EaseInQuad, 2.25, 0.825f},
        {TweenLoop::PingPong, TweenEase::EaseInQuad, 2.625, 1.0f - 0.7f * 0.0625f},
        {TweenLoop::PingPong, TweenEase::EaseInQuad, 3.0, 1.0f},
        {TweenLoop::PingPong, TweenEase::EaseInQuad, 3.75, 0.825f},
        {TweenLoop::PingPong, TweenEase::Linear, 0.75, 0.65f},
        {TweenLoop::Loop, TweenEase::Linear, 1.875, 1.0f - 0.7f * 0.25f},
        {TweenLoop::Loop, TweenEase::EaseInQuad, 2.25, 0.825f},
        {TweenLoop::Once, TweenEase::EaseInQuad, 0.75, 0.825f},
        {TweenLoop::Once, TweenEase::Linear, 9.0, 0.3f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(TweenAlpha::ValueAt(c.t, 1.0f, 0.3f, 1.5f, c.loop, c.ease), c.value, 1e-5f)
            << "t = " << c.t << " loop " << static_cast<int>(c.loop);
    }
    EXPECT_EQ(TweenAlpha::ValueAt(0.5, 1.0f, 0.3f, 0.0f, TweenLoop::PingPong, TweenEase::Linear), 0.3f);
}

TEST(TweenAlpha, GoalMarkerFadePingPongsTheRenderersOwnMaterial) {
    Runtime runtime;
    auto ghost = std::make_shared<Material>();
    ghost->transparent = true;
    ghost->color = {0.2f, 0.8f, 0.2f, 0.8f};
    SceneObject* image = runtime.CreateObject("Image");
    MeshRenderer* renderer = image->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(ghost);
    SceneObject* other = runtime.CreateObject("Other");
    other->AddComponent<MeshRenderer>()->SetSharedMaterial(ghost);

    TweenAlpha* tween = TweenAlpha::FadeTo(*image, 0.3f, 1.5f, TweenLoop::PingPong, TweenEase::EaseInQuad);
    // Frames of 0.25 s: the fade starts at the first frame and each Update adds the frame time.
    const float expected[] = {
        0.8f - 0.5f * (1.0f / 36.0f),   // 0.25 s: p = 1/6
        0.8f - 0.5f * (4.0f / 36.0f),   // 0.5 s
        0.8f - 0.5f * 0.25f,            // 0.75 s
        0.8f - 0.5f * (16.0f / 36.0f),  // 1.0 s
        0.8f - 0.5f * (25.0f / 36.0f),  // 1.25 s
        0.3f,                           // 1.5 s: the far end
        0.8f - 0.5f * (25.0f / 36.0f),  // 1.75 s: on the way back
    };
    for (float value : expected) {
        runtime.RunFrame(0.25f);
        EXPECT_NEAR(renderer->material().color.a, value, 1e-5f) << runtime.time().time();
    }
    EXPECT_TRUE(renderer->hasOwnMaterial());
    EXPECT_EQ(ghost->color.a, 0.8f);  // the shared material and the other object keep theirs
    EXPECT_EQ(other->GetComponent<MeshRenderer>()->sharedMaterial()->color.a, 0.8f);
    EXPECT_FALSE(tween->finished());  // ping-pong never ends
}

TEST(TweenAlpha, OnceFadesAWidgetFromAGivenValueAndStops) {
    Runtime runtime;
    Sprite* star = runtime.CreateObject("star")->AddComponent<Sprite>();
    star->alpha = 0.9f;
    TweenAlpha* tween = star->object().AddComponent<TweenAlpha>();
    tween->from = 0.0f;
    tween->to = 1.0f;
    tween->duration = 0.5f;
    runtime.RunFrame(0.25f);
    EXPECT_NEAR(star->alpha, 0.5f, 1e-5f);
    runtime.RunFrame(0.25f);
    EXPECT_NEAR(star->alpha, 1.0f, 1e-5f);
    EXPECT_TRUE(tween->finished());
    star->alpha = 0.1f;  // once finished, the tween leaves the widget alone
    runtime.RunFrame(0.25f);
    EXPECT_EQ(star->alpha, 0.1f);
}

TEST(TweenAlpha, NothingToFadeLogsOnce) {
    Runtime runtime;
    int lines = 0;
    ScopedLogSink sink([&](std::string_view, std::string_view) { ++lines; });
    TweenAlpha::FadeTo(*runtime.CreateObject("empty"), 0.3f, 1.0f, TweenLoop::Loop, TweenEase::Linear);
    for (int i = 0; i < 5; ++i) runtime.RunFrame(0.1f);
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace platform
