// PlayControls: the one table of the play scene's keys and gamepad controls, with the touch and
// mouse gestures beside it. KeyboardControl acts on exactly these rows, and the key help panel
// lists exactly these rows, so the two cannot disagree. Relies on nothing but the key names of
// the input layer; it acts on nothing itself.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/input/KeyChord.h"

namespace tumbrix {

// What a control does in the play scene.
enum class PlayAction {
    RollAway,     // roll in the board direction nearest the camera's view
    RollRight,    // ... nearest the camera's right
    RollTowards,  // ... towards the camera
    RollLeft,     // ... nearest the camera's left
    Undo,         // roll back the last roll (a counted move)
    Hint,         // show the next roll of a shortest route (costs moves)
    Restart,      // the restart button: asks first
    Map,          // the overview map: shows it, or hides it when it is up
    Home,         // the home-view button
    Options,      // open the options, or close the open panel as its no / return would
    OrbitLeft,    // held: the camera circles the board
    OrbitRight,   //
    ZoomIn,       // held: the view narrows
    ZoomOut,      // held: the view widens
    // While a replay runs (Show Solution, My Route):
    ReplayPause,    // pause, or play on
    ReplayBack,     // one roll back (and pause)
    ReplayForward,  // one roll forward (and pause)
    ReplayFaster,   //
    ReplaySlower,   //
};

// Where a control is found, for the help panel's grouping and the first-play guidance.
enum class ControlDevice { Keyboard, Gamepad };

struct KeyBinding {
    std::string_view key;  // the input layer's key name
    platform::KeyModifier modifier;
    PlayAction action;
    ControlDevice device;
    // How the help shows the key: a key cap as printed ("Shift+H", "RT"), or a localization
    // key ("k_padUp") where words are needed; empty: shown by the row of its action's help.
    std::string_view caption;
    bool held;  // acts every frame while held (camera), else once per press
};

// A gesture of the pointer or of fingers; TouchManager reads them (they are not keys).
struct GestureHelp {
    std::string_view gestureKey;  // localization key of the gesture ("drag from the block")
    std::string_view actionKey;   // localization key of what it does
};

// Every key and gamepad control of the play scene, keyboard rows first.
std::span<const KeyBinding> PlayKeyBindings();
// Every touch and mouse gesture of the play scene.
std::span<const GestureHelp> PlayGestures();
// Localization key of what an action does ("k_helpUndo").
std::string_view ActionHelpKey(PlayAction action);

}  // namespace tumbrix
