// The play scene's control table. Add a row here and KeyboardControl acts on it and the key help
// lists it; there is no other list of the play scene's keys.
#include "play/PlayControls.h"

namespace tumbrix {
namespace {

using platform::KeyModifier;
using A = PlayAction;
using D = ControlDevice;

constexpr KeyBinding kBindings[] = {
    {"up", KeyModifier::None, A::RollAway, D::Keyboard, "Up", false},
    {"w", KeyModifier::None, A::RollAway, D::Keyboard, "W", false},
    {"right", KeyModifier::None, A::RollRight, D::Keyboard, "Right", false},
    {"d", KeyModifier::None, A::RollRight, D::Keyboard, "D", false},
    {"down", KeyModifier::None, A::RollTowards, D::Keyboard, "Down", false},
    {"s", KeyModifier::None, A::RollTowards, D::Keyboard, "S", false},
    {"left", KeyModifier::None, A::RollLeft, D::Keyboard, "Left", false},
    {"a", KeyModifier::None, A::RollLeft, D::Keyboard, "A", false},
    {"backspace", KeyModifier::None, A::Undo, D::Keyboard, "Backspace", false},
    {"z", KeyModifier::Ctrl, A::Undo, D::Keyboard, "Ctrl+Z", false},
    {"u", KeyModifier::None, A::Undo, D::Keyboard, "U", false},
    {"h", KeyModifier::Shift, A::Hint, D::Keyboard, "Shift+H", false},
    {"r", KeyModifier::None, A::Restart, D::Keyboard, "R", false},
    {"m", KeyModifier::None, A::Map, D::Keyboard, "M", false},
    {"h", KeyModifier::None, A::Home, D::Keyboard, "H", false},
    {"escape", KeyModifier::None, A::Options, D::Keyboard, "Esc", false},
    // A replay's controls; the arrows roll nothing while one runs (play is paused). The help
    // shows the arrows in one row (the rows without a caption join it).
    {"space", KeyModifier::None, A::ReplayPause, D::Keyboard, "Space", false},
    // Enter is also a gamepad's south button, whose d-pad comes as the arrows: a pad drives a
    // replay with the same rows.
    {"return", KeyModifier::None, A::ReplayPause, D::Keyboard, "Enter", false},
    {"left", KeyModifier::None, A::ReplayBack, D::Keyboard, "\u2190 \u2192 \u2191 \u2193", false},
    {"right", KeyModifier::None, A::ReplayForward, D::Keyboard, "", false},
    {"up", KeyModifier::None, A::ReplayFaster, D::Keyboard, "", false},
    {"down", KeyModifier::None, A::ReplaySlower, D::Keyboard, "", false},
    // The gamepad's d-pad and left stick come as the arrow keys; the rows show them by name.
    {"up", KeyModifier::None, A::RollAway, D::Gamepad, "k_padUp", false},
    {"right", KeyModifier::None, A::RollRight, D::Gamepad, "k_padRight", false},
    {"down", KeyModifier::None, A::RollTowards, D::Gamepad, "k_padDown", false},
    {"left", KeyModifier::None, A::RollLeft, D::Gamepad, "k_padLeft", false},
    {"pad west", KeyModifier::None, A::Undo, D::Gamepad, "X / \u25a1", false},
    {"pad north", KeyModifier::None, A::Map, D::Gamepad, "Y / \u25b3", false},
    {"pad back", KeyModifier::None, A::Restart, D::Gamepad, "Back", false},
    {"pad start", KeyModifier::None, A::Options, D::Gamepad, "Start", false},
    {"escape", KeyModifier::None, A::Options, D::Gamepad, "B / \u25cb", false},
    {"pad rs left", KeyModifier::None, A::OrbitLeft, D::Gamepad, "k_padStickLeft", true},
    {"pad rs right", KeyModifier::None, A::OrbitRight, D::Gamepad, "k_padStickRight", true},
    {"pad rt", KeyModifier::None, A::ZoomIn, D::Gamepad, "RT", true},
    {"pad lt", KeyModifier::None, A::ZoomOut, D::Gamepad, "LT", true},
};

// Both columns are localization keys, unlike the captions above, which may be literal text. These
// rows are help text only: KeyboardControl never walks them, so editing one changes what is
// described, not how a gesture behaves.
constexpr GestureHelp kGestures[] = {
    {"k_gestureDragBlock", "k_helpRoll"},       {"k_gestureHoldBlock", "k_helpShowRolls"},
    {"k_gestureDragBoard", "k_helpPan"},        {"k_gestureTwoFingers", "k_helpTwoFingers"},
    {"k_gestureRightDrag", "k_helpOrbitMouse"}, {"k_gestureWheel", "k_helpZoom"},
};

}  // namespace

// The span takes its length from the array, so a new row needs no count changed. The array has
// static storage, so the view stays valid and costs no copy when KeyboardControl asks for it each
// frame.
std::span<const KeyBinding> PlayKeyBindings() {
    return kBindings;
}

std::span<const GestureHelp> PlayGestures() {
    return kGestures;
}

std::string_view ActionHelpKey(PlayAction action) {
    switch (action) {
        case A::RollAway:
            return "k_helpRollAway";
        case A::RollRight:
            return "k_helpRollRight";
        case A::RollTowards:
            return "k_helpRollTowards";
        case A::RollLeft:
            return "k_helpRollLeft";
        case A::Undo:
            return "k_helpUndo";
        case A::Hint:
            return "k_helpHint";
        case A::Restart:
            return "k_helpRestart";
        case A::Map:
            return "k_helpMap";
        case A::Home:
            return "k_helpHome";
        case A::Options:
            return "k_helpOptions";
        case A::OrbitLeft:
            return "k_helpOrbitLeft";
        case A::OrbitRight:
            return "k_helpOrbitRight";
        case A::ZoomIn:
            return "k_helpZoomIn";
        case A::ZoomOut:
            return "k_helpZoomOut";
        case A::ReplayPause:
            return "k_helpReplayPause";
        case A::ReplayBack:
        case A::ReplayForward:
        case A::ReplayFaster:
        case A::ReplaySlower:
            return "k_helpReplaySteps";
    }
    return "k_helpRoll";
}

}  // namespace tumbrix
