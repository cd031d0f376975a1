// The widget gallery builds and shows what it promises: every widget kind, both button states
// (the enabled one clicks, the disabled one does not), dimmed alpha, the localized label in the
// current language, and anchors on the screen's edges. Uses a headless Runtime.
#include "platform/ui/WidgetGallery.h"

#include "platform/render/ScreenSize.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Anchor.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UIRoot.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(WidgetGallery, BuildsEveryWidgetInEveryState) {
    const ScreenRect saved = GetScreenSize();
    SetScreenSize(1280, 720);
    Localization::Current().LoadFromText(
        R"({"k_soundOn": {"English": "Sound: On", "Chinese1": "音效：開", "Chinese2": "音效：开"}})");
    Localization::Current().SetLanguage("Chinese2");
    {
        Runtime runtime;
        SceneObject* gallery = BuildWidgetGallery(runtime);
        ASSERT_NE(gallery, nullptr);
        UIRoot* root = gallery->GetComponent<UIRoot>();
        ASSERT_NE(root, nullptr);
        runtime.RunFrame(1.0f / 30.0f);

        auto find = [&](const char* name) -> SceneObject& {
            Transform* t = gallery->transform().Find(name);
            EXPECT_NE(t, nullptr) << name;
            return t->object();
        };
        EXPECT_EQ(find("Label Localized").GetComponent<Label>()->text(), "音效：开");
        EXPECT_EQ(find("Label Left").GetComponent<Label>()->alignment, TextAlignment::Left);
        EXPECT_EQ(find("Sprite Sliced").GetComponent<Sprite>()->type, SpriteType::Sliced);
        EXPECT_NEAR(find("Panel Dimmed/Label InPanel").GetComponent<Label>()->finalAlpha(), 0.5f, 1e-6f);
        EXPECT_NEAR(find("Panel Dimmed/Sprite InPanel").GetComponent<Sprite>()->finalAlpha(), 0.25f, 1e-6f);
        EXPECT_NE(find("Tween Pulse").GetComponent<TweenAlpha>(), nullptr);
        EXPECT_LT(find("Tween Pulse").GetComponent<Sprite>()->alpha, 1.0f);  // already fading

        Button* enabled = find("Button Enabled").GetComponent<Button>();
        Button* disabled = find("Button Disabled").GetComponent<Button>();
        EXPECT_TRUE(enabled->TakesPresses());
        EXPECT_FALSE(disabled->TakesPresses());
        EXPECT_EQ(disabled->target()->tint, disabled->disabledColor);

        UIInput input;
        const glm::vec2 onEnabled = root->RootToScreen({-130, -80});
        const glm::vec2 onDisabled = root->RootToScreen({130, -80});
        EXPECT_TRUE(input.Press(0, onEnabled));
        input.Release(0, onEnabled);
        EXPECT_FALSE(input.Press(0, onDisabled));
        input.Release(0, onDisabled);
        EXPECT_EQ(find("Label Clicks").GetComponent<Label>()->text(), "Clicks: 1");

        const glm::vec3 topRight = find("Anchor TopRight").transform().localPosition();
        // Marks are 120 x 30 and sit 20 units in from their edges (the root is 640 high).
        EXPECT_NEAR(topRight.x, root->size().x * 0.5f - 80.0f, 1e-3f);
        EXPECT_NEAR(topRight.y, 320.0f - 35.0f, 1e-3f);
        const glm::vec3 bottom = find("Anchor Bottom").transform().localPosition();
        EXPECT_NEAR(bottom.y, -320.0f + 35.0f, 1e-3f);
        EXPECT_EQ(gallery->GetComponentsInChildren<Anchor>().size(), 9u);
    }
    Localization::Current().SetLanguage("English");
    SetScreenSize(saved.width, saved.height);
}

}  // namespace
}  // namespace platform
