// UI pieces shared by the scene builders: a placed node, an anchored node, a sprite, a label (by
// localization key or fixed text) and a button with a sliced face and a caption. UI units: the
// root is 640 high with its origin at the centre. Relies on the engine's UI widgets. Knows no
// layout: each builder says where things go.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "frontend/SaveNotice.h"
#include "platform/ui/Anchor.h"

namespace platform {
class Button;
class Label;
class Runtime;
class SceneObject;
class Sprite;
class UIRoot;
}  // namespace platform

namespace tumbrix::scenes {

// The game's UI root on `obj`: 640 units high on a landscape screen; on an upright one at least
// kUprightWidth units wide (and taller); shorter where a finger would take more than kMaxFinger
// units (a phone held sideways), so controls of kMaxFinger units suit a finger everywhere.
inline constexpr float kUprightWidth = 480.0f;
inline constexpr float kMaxFinger = 64.0f;
platform::UIRoot* AddGameUIRoot(platform::SceneObject& obj);

// Caption colour of AddButton.
inline const glm::vec4 kButtonText{0.20f, 0.13f, 0.05f, 1.0f};

// A child of `parent` named `name` at `at` in the parent's UI space.
platform::SceneObject* Node(platform::Runtime& rt, platform::SceneObject& parent, std::string name,
                            glm::vec2 at = {0.0f, 0.0f});

// Keeps `obj` at `side` of its UI root plus `offset`, placed at once (not only at scene start),
// so components that read positions in their own start steps find it in place.
void Anchored(platform::SceneObject& obj, platform::AnchorSide side, glm::vec2 offset);

// A sprite widget on `obj`; a border above 0 makes it sliced with that border on every side.
platform::Sprite* AddSprite(platform::SceneObject& obj, const char* sprite, glm::vec2 size, glm::vec4 colour,
                            int depth, float border = 0.0f);

// A label showing the text of `key` in the current language (or no text when `key` is empty:
// the caller sets fixed text).
platform::Label* AddLabel(platform::Runtime& rt, platform::SceneObject& parent, std::string name,
                          glm::vec2 at, glm::vec2 size, const std::string& key, int fontSize,
                          glm::vec4 colour, int depth);

// Gives `button` the press answer: a small scale while held and the scene's click (the source
// made by AddClickSound), when sound effects are on.
void AddPressFeedback(platform::Button& button);
// The scene's click: one source for every button's press, found by AddPressFeedback.
void AddClickSound(platform::Runtime& rt);

// A button on a "button" face of `size` with its caption (by key) one depth above the face.
platform::Button* AddButton(platform::Runtime& rt, platform::SceneObject& parent, std::string name,
                            glm::vec2 at, glm::vec2 size, const std::string& captionKey, glm::vec4 face,
                            int depth, std::function<void()> onClick, int fontSize = 26);

// The notice that progress cannot be saved (a SaveNotice on a node of `root` named "Save Notice",
// its card "Save Notice Card" hidden until a save fails): a dark card with two light lines over
// every panel, narrow enough for an upright phone, at the first of `places` (sides of the root
// with offsets) that covers no control but those under `mayCover`. A tap on it hides it (and goes
// no further).
void AddSaveNotice(platform::Runtime& rt, platform::SceneObject& root, std::vector<SaveNotice::Place> places,
                   std::vector<const platform::SceneObject*> mayCover = {});

}  // namespace tumbrix::scenes
