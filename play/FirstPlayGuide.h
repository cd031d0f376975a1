// FirstPlayGuide: the first-play guidance over the board: how to roll for the input in use (a
// drag from the block with the mouse or a finger, the arrow keys, the d-pad), what the goal ghost
// is and that fewer moves earn more stars. It shows by itself on the first levels of the Before
// set (never over the player's own levels or a test play) until the player has rolled there once
// (remembered in the preference "GuidanceShown"), and whenever the options ask for it; it goes
// away on the first roll request, and steps aside while a panel or the map pauses play. Relies on
// the progress store for the level, the preference store, the input layer's last device and the
// labels set in the scene; it does not pause play and takes no presses.
#pragma once

#include "platform/input/InputState.h"
#include "platform/runtime/Component.h"

namespace platform {
class Label;
class SceneObject;
}  // namespace platform

namespace tumbrix {

class GameManager;

class FirstPlayGuide : public platform::Component {
public:
    // Levels 0 to kGuidedLevels - 1 of Before show the guidance on first play.
    static constexpr int kGuidedLevels = 3;
    static constexpr const char* kShownKey = "GuidanceShown";

    // --- set in the scene ---
    GameManager* game = nullptr;
    platform::SceneObject* panel = nullptr;  // hidden at first; shown while guiding
    platform::Label* howLabel = nullptr;     // the line on how to roll

    void Start() override;
    void Update() override;

    // Shows the guidance (also when it was seen before).
    void Show();
    // A roll was asked for: the guidance goes, and is remembered as seen.
    void OnRollRequested();
    // Whether the guidance is on (it may be out of sight while play is paused).
    bool shown() const { return wanted_; }
    // The input whose way of rolling the guidance tells now.
    platform::InputDevice device() const { return device_; }

    // The localization key of the rolling line for an input.
    static const char* RollKey(platform::InputDevice device);

private:
    // Whether the scene plays one of Before's guided first levels.
    bool OverFirstLevels() const;
    void Follow(platform::InputDevice device);
    platform::InputDevice device_ = platform::InputDevice::Mouse;
    bool wanted_ = false;
};

}  // namespace tumbrix
