// FirstPlayGuide: when the guidance shows, which input it speaks of, and its preference.
#include "play/FirstPlayGuide.h"

#include "levels/LevelControl.h"
#include "platform/input/Input.h"
#include "platform/runtime/Assert.h"
#include "platform/runtime/SceneObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Label.h"
#include "play/GameManager.h"

namespace tumbrix {

// Mouse and None both break out to the return after the switch, so a device without a case of its
// own gets the mouse line.
const char* FirstPlayGuide::RollKey(platform::InputDevice device) {
    switch (device) {
        case platform::InputDevice::Touch:
            return "k_guideRollTouch";
        case platform::InputDevice::Keyboard:
            return "k_guideRollKeys";
        case platform::InputDevice::Gamepad:
            return "k_guideRollPad";
        case platform::InputDevice::Mouse:
        case platform::InputDevice::None:
            break;
    }
    return "k_guideRollMouse";
}

void FirstPlayGuide::Start() {
    TUMBRIX_ASSERT(game != nullptr && panel != nullptr && howLabel != nullptr,
                   "FirstPlayGuide: the scene must set `game`, `panel` and `howLabel`");
    if (game->hasBoard() && OverFirstLevels() &&
        platform::PreferenceStore::Current().GetInt(kShownKey) == 0) {
        Show();
    } else {
        panel->SetActive(false);
    }
}

bool FirstPlayGuide::OverFirstLevels() const {
    // Only Before's own first levels: never one of the player's levels or the editor's test play,
    // whatever set the progress store was left on.
    const PlayedLevel& played = game->played();
    return played.kind == PlayedLevel::Kind::SetLevel &&
           LevelControl::Instance()->difficultType == MapName::MapType::Before &&
           played.index < kGuidedLevels;
}

void FirstPlayGuide::Show() {
    // Stays true through a pause, which is how Update knows to bring the panel back on resume.
    wanted_ = true;
    panel->SetActive(!game->paused());
    const platform::InputState& input = platform::Input::Current().state;
    // Before the player has touched anything here, the input used last (in the menus) decides;
    // with none, a mouse if there is one, else a finger.
    platform::InputDevice device = input.lastDevice();
    if (device == platform::InputDevice::None)
        device = input.mousePresent() ? platform::InputDevice::Mouse : platform::InputDevice::Touch;
    Follow(device);
}

void FirstPlayGuide::Update() {
    if (!wanted_) return;
    const bool visible = !game->paused();
    // Compared first so that SetActive is called only when the pause state has changed, not on
    // every update.
    if (panel->activeSelf() != visible) panel->SetActive(visible);
    // Also runs while the panel is hidden by a pause, so the line already fits the current input
    // when it reappears.
    Follow(platform::Input::Current().state.lastDevice());
}

void FirstPlayGuide::Follow(platform::InputDevice device) {
    // None keeps the current line; otherwise the next Update would replace the touch line Show may
    // have picked with RollKey's mouse line.
    if (device == platform::InputDevice::None) return;
    device_ = device;
    howLabel->SetKey(RollKey(device));
}

void FirstPlayGuide::OnRollRequested() {
    if (!wanted_) return;
    wanted_ = false;
    panel->SetActive(false);
    // Asked for from the options elsewhere, the guidance goes as well, but only a roll on the
    // first levels counts as having seen it there.
    if (!OverFirstLevels()) return;
    platform::PreferenceStore& store = platform::PreferenceStore::Current();
    if (store.GetInt(kShownKey) != 1) {
        store.SetInt(kShownKey, 1);
        store.Flush();
    }
}

}  // namespace tumbrix
