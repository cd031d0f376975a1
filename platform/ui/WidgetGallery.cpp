// Builds the widget gallery. The layout is a grid in the root's 640-unit-high space; the anchors
// sit on the screen's edges whatever its size.
#include "platform/ui/WidgetGallery.h"

#include "platform/runtime/Runtime.h"
#include "platform/ui/Anchor.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/UIRoot.h"

#include <string>
#include <utility>

namespace platform {
namespace {

SceneObject* Child(Runtime& runtime, SceneObject& parent, std::string name, glm::vec2 at) {
    SceneObject* obj = runtime.CreateObject(std::move(name), &parent.transform());
    obj->transform().SetLocalPosition(glm::vec3(at, 0.0f));
    return obj;
}

Label* AddLabel(Runtime& runtime, SceneObject& parent, std::string name, glm::vec2 at, std::string text,
                TextAlignment alignment = TextAlignment::Center) {
    Label* label = Child(runtime, parent, std::move(name), at)->AddComponent<Label>();
    label->SetText(std::move(text));
    label->alignment = alignment;
    label->size = {260, 40};
    label->fontSize = 28;
    return label;
}

Sprite* AddSprite(Runtime& runtime, SceneObject& parent, std::string name, glm::vec2 at, std::string sprite) {
    Sprite* s = Child(runtime, parent, std::move(name), at)->AddComponent<Sprite>();
    s->spriteName = std::move(sprite);
    s->size = {120, 120};
    return s;
}

Button* AddButton(Runtime& runtime, SceneObject& parent, std::string name, glm::vec2 at, bool enabled) {
    SceneObject* obj = Child(runtime, parent, std::move(name), at);
    Sprite* face = obj->AddComponent<Sprite>();
    face->spriteName = "button";
    face->type = SpriteType::Sliced;
    face->border = {16, 16, 16, 16};
    face->size = {220, 80};
    face->depth = 1;
    Button* button = obj->AddComponent<Button>();
    button->SetIsEnabled(enabled);
    SceneObject* caption = Child(runtime, *obj, "Caption", {0, 0});
    Label* text = caption->AddComponent<Label>();
    text->SetText(enabled ? "Enabled" : "Disabled");
    text->color = {0.16f, 0.18f, 0.24f, 1.0f};  // dark on the light button face
    text->size = {200, 60};
    text->depth = 2;
    return button;
}

}  // namespace

SceneObject* BuildWidgetGallery(Runtime& runtime) {
    SceneObject* root = nullptr;
    runtime.Build([&] {
        root = runtime.CreateObject("Widget Gallery");
        root->AddComponent<UIRoot>();

        // Labels: each alignment, a coloured one, and one that follows the language.
        AddLabel(runtime, *root, "Label Left", {-300, 220}, "Left", TextAlignment::Left);
        AddLabel(runtime, *root, "Label Center", {0, 220}, "Center");
        AddLabel(runtime, *root, "Label Right", {300, 220}, "Right", TextAlignment::Right);
        Label* tinted = AddLabel(runtime, *root, "Label Coloured", {-300, 170}, "Coloured");
        tinted->color = {1.0f, 0.8f, 0.2f, 1.0f};
        Label* localized = AddLabel(runtime, *root, "Label Localized", {0, 170}, "");
        localized->SetKey("k_soundOn");

        // Sprites: simple, sliced, tinted and half transparent.
        AddSprite(runtime, *root, "Sprite Simple", {-300, 60}, "SelectButton-0.jpg");
        Sprite* sliced = AddSprite(runtime, *root, "Sprite Sliced", {-150, 60}, "panel");
        sliced->type = SpriteType::Sliced;
        sliced->border = {24, 24, 24, 24};
        sliced->size = {200, 120};
        Sprite* tintedSprite = AddSprite(runtime, *root, "Sprite Tinted", {0, 60}, "star");
        tintedSprite->color = {0.3f, 0.6f, 1.0f, 1.0f};
        Sprite* faint = AddSprite(runtime, *root, "Sprite Faint", {150, 60}, "star");
        faint->alpha = 0.4f;

        // Buttons: one that counts its clicks on a label, one disabled.
        Button* enabled = AddButton(runtime, *root, "Button Enabled", {-130, -80}, true);
        AddButton(runtime, *root, "Button Disabled", {130, -80}, false);
        Label* clicks = AddLabel(runtime, *root, "Label Clicks", {-130, -140}, "Clicks: 0");
        enabled->onClick = [clicks, count = 0]() mutable {
            clicks->SetText("Clicks: " + std::to_string(++count));
        };

        // A panel at half alpha: its label and sprite draw at half their own alpha.
        SceneObject* panel = Child(runtime, *root, "Panel Dimmed", {-200, -200});
        Widget* panelWidget = panel->AddComponent<Widget>();
        panelWidget->size = {300, 100};
        panelWidget->alpha = 0.5f;
        AddLabel(runtime, *panel, "Label InPanel", {0, 20}, "Half alpha");
        AddSprite(runtime, *panel, "Sprite InPanel", {0, -20}, "star")->alpha = 0.5f;

        // A pulse: the goal marker's fade, on a sprite.
        TweenAlpha::FadeTo(AddSprite(runtime, *root, "Tween Pulse", {200, -200}, "circle")->object(), 0.3f,
                           1.5f, TweenLoop::PingPong, TweenEase::EaseInQuad);

        // Anchors on every side and corner: each 120 x 30 mark sits 20 units in from its edges
        // (the offset places the mark's centre, so it includes half the mark).
        const std::pair<const char*, std::pair<AnchorSide, glm::vec2>> anchors[] = {
            {"BottomLeft", {AnchorSide::BottomLeft, {80, 35}}},
            {"Left", {AnchorSide::Left, {80, 0}}},
            {"TopLeft", {AnchorSide::TopLeft, {80, -35}}},
            {"Top", {AnchorSide::Top, {0, -35}}},
            {"TopRight", {AnchorSide::TopRight, {-80, -35}}},
            {"Right", {AnchorSide::Right, {-80, 0}}},
            {"BottomRight", {AnchorSide::BottomRight, {-80, 35}}},
            {"Bottom", {AnchorSide::Bottom, {0, 35}}},
            {"Center", {AnchorSide::Center, {0, 0}}},
        };
        for (const auto& [side, placement] : anchors) {
            Label* mark = AddLabel(runtime, *root, std::string("Anchor ") + side, {0, 0}, side);
            mark->size = {120, 30};
            mark->fontSize = 20;
            Anchor* anchor = mark->object().AddComponent<Anchor>();
            anchor->side = placement.first;
            anchor->pixelOffset = placement.second;
        }
    });
    return root;
}

}  // namespace platform
