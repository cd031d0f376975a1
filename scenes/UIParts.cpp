// UI pieces shared by the scene builders: see UIParts.h.
#include "scenes/UIParts.h"

#include <utility>

#include "frontend/SaveNotice.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PressFeedback.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRoot.h"
#include "settings/SoundManager.h"

namespace tumbrix::scenes {

using platform::Runtime;
using platform::SceneObject;

platform::UIRoot* AddGameUIRoot(SceneObject& obj) {
    auto* root = obj.AddComponent<platform::UIRoot>();
    root->uprightWidth = kUprightWidth;
    root->maxFinger = kMaxFinger;
    return root;
}

SceneObject* Node(Runtime& rt, SceneObject& parent, std::string name, glm::vec2 at) {
    // The parent's transform is given at creation, so the position set next is local: `at` counts
    // from the parent's origin, not from the centre of the root.
    SceneObject* obj = rt.CreateObject(std::move(name), &parent.transform());
    obj->transform().SetLocalPosition({at.x, at.y, 0.0f});
    return obj;
}

void Anchored(SceneObject& obj, platform::AnchorSide side, glm::vec2 offset) {
    auto* anchor = obj.AddComponent<platform::Anchor>();
    anchor->side = side;
    anchor->pixelOffset = offset;
    // Apply comes last because it works from the side and offset just stored; called earlier, it
    // would place the object by the anchor's defaults.
    anchor->Apply();
}

platform::Sprite* AddSprite(SceneObject& obj, const char* sprite, glm::vec2 size, glm::vec4 colour, int depth,
                            float border) {
    auto* s = obj.AddComponent<platform::Sprite>();
    s->spriteName = sprite;
    s->size = size;
    s->color = colour;
    s->depth = depth;
    // With the default border of 0 the sprite keeps its own default type and border.
    if (border > 0.0f) {
        s->type = platform::SpriteType::Sliced;
        s->border = glm::vec4(border);
    }
    return s;
}

platform::Label* AddLabel(Runtime& rt, SceneObject& parent, std::string name, glm::vec2 at, glm::vec2 size,
                          const std::string& key, int fontSize, glm::vec4 colour, int depth) {
    SceneObject* obj = Node(rt, parent, std::move(name), at);
    auto* label = obj->AddComponent<platform::Label>();
    if (!key.empty()) label->SetKey(key);
    label->size = size;
    label->fontSize = fontSize;
    label->color = colour;
    label->depth = depth;
    return label;
}

namespace {
// The only link between AddClickSound, which creates an object of this name, and AddPressFeedback,
// which looks it up.
constexpr const char* kClickObject = "UI Click";
}

void AddClickSound(Runtime& rt) {
    auto* source = rt.CreateObject(kClickObject)->AddComponent<platform::AudioSource>();
    source->clip = {"Sounds/click", 0.06f};
    source->SetVolume(0.5f);
}

void AddPressFeedback(platform::Button& button) {
    auto* feedback = button.object().AddComponent<platform::PressFeedback>();
    feedback->onPress = [] {
        // Read at each press: the options may have switched sound effects since the scene began.
        if (!SoundManager::isSoundEnable()) return;
        // Searched by name at press time, so AddClickSound may run before or after the buttons are
        // made, and the handler holds no pointer that a change of scene could leave dangling.
        platform::SceneObject* click = Runtime::Current()->FindObject(kClickObject);
        // A scene built without AddClickSound has no such object; its buttons still work, but
        // silently.
        if (click == nullptr) return;
        if (auto* source = click->GetComponent<platform::AudioSource>()) source->Play();
    };
}

platform::Button* AddButton(Runtime& rt, SceneObject& parent, std::string name, glm::vec2 at, glm::vec2 size,
                            const std::string& captionKey, glm::vec4 face, int depth,
                            std::function<void()> onClick, int fontSize) {
    SceneObject* obj = Node(rt, parent, std::move(name), at);
    AddSprite(*obj, "button", size, face, depth, 24.0f);
    auto* button = obj->AddComponent<platform::Button>();
    button->onClick = std::move(onClick);
    AddPressFeedback(*button);
    // The caption box is the face less 16 by 8 units, so a 200 x 64 face leaves 184 x 56 for the
    // text. An empty key adds no caption child at all.
    if (!captionKey.empty())
        AddLabel(rt, *obj, "Caption", {0.0f, 0.0f}, size - glm::vec2(16.0f, 8.0f), captionKey, fontSize,
                 kButtonText, depth + 1);
    return button;
}

void AddSaveNotice(Runtime& rt, SceneObject& root, std::vector<SaveNotice::Place> places,
                   std::vector<const SceneObject*> mayCover) {
    // Above every panel of the scenes (the promotion menu reaches 94); only the focus ring is higher.
    constexpr int kDepth = 96;
    const glm::vec4 face{0.07f, 0.15f, 0.25f, 0.94f};
    const glm::vec4 ink{0.98f, 0.96f, 0.90f, 1.0f};
    SceneObject* holder = Node(rt, root, "Save Notice");
    SceneObject* card = Node(rt, *holder, "Save Notice Card");
    Anchored(*card, places.front().side, places.front().offset);
    AddSprite(*card, "panel", {464.0f, 104.0f}, face, kDepth, 30.0f);
    AddLabel(rt, *card, "Text", {0.0f, 24.0f}, {440.0f, 34.0f}, "k_progressNotSaved", 24, ink, kDepth + 1);
    // The detail may take two lines.
    AddLabel(rt, *card, "Detail", {0.0f, -16.0f}, {430.0f, 48.0f}, "k_progressKeptTrying", 19,
             {ink.r, ink.g, ink.b, 0.8f}, kDepth + 1);
    auto* notice = holder->AddComponent<SaveNotice>();
    notice->card = card;
    notice->places = std::move(places);
    notice->mayCover = std::move(mayCover);
    // A tap on the notice puts it away; it never reaches what lies under it.
    card->AddComponent<platform::Button>()->onClick = [notice] { notice->Hide(); };
    card->SetActive(false);
}

}  // namespace tumbrix::scenes
