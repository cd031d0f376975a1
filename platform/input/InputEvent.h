// The input events a backend feeds into InputState, one per happening (a key went down, the
// pointer moved, a finger lifted...). Relies on GLM for positions. The same values are what the
// input journal records and replays, so every field is plain data.
// Positions are screen pixels with the origin at the bottom-left corner of the game's screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>

#include <glm/vec2.hpp>

namespace platform {

enum class PointerButton : int { Primary = 0, Secondary = 1, Middle = 2 };
inline constexpr int kPointerButtonCount = 3;

using TouchId = std::int64_t;

// Key names are lower-case ASCII: letters "a".."z", digits "0".."9", "escape", "space",
// "return", "backspace", "tab", "up", "down", "left", "right", "left ctrl", "right ctrl",
// "left shift", "right shift", "left alt", "right alt", "f1".."f12", and a gamepad's controls
// that are not keyboard keys: "pad west", "pad north", "pad start", "pad back", "pad rs up",
// "pad rs down", "pad rs left", "pad rs right" (right stick), "pad lt", "pad rt" (triggers).
// Backends map their own key codes to these names; InputState compares names without regard to ASCII case.
struct KeyDownEvent {
    std::string key;
    bool fromGamepad = false;  // a gamepad's control, also when it stands for a key ("up")
    bool operator==(const KeyDownEvent&) const = default;
};
struct KeyUpEvent {
    std::string key;
    bool operator==(const KeyUpEvent&) const = default;
};
// Button events happen at the pointer's current position; a backend sends PointerMoveEvent first.
struct ButtonDownEvent {
    PointerButton button = PointerButton::Primary;
    bool operator==(const ButtonDownEvent&) const = default;
};
struct ButtonUpEvent {
    PointerButton button = PointerButton::Primary;
    bool operator==(const ButtonUpEvent&) const = default;
};
struct PointerMoveEvent {
    glm::vec2 position{0.0f};
    bool operator==(const PointerMoveEvent&) const = default;
};
// Wheel movement in lines (one notch of a desktop mouse wheel is 3 lines); y is the usual
// vertical wheel, positive away from the user.
struct WheelEvent {
    glm::vec2 delta{0.0f};
    bool operator==(const WheelEvent&) const = default;
};
struct TouchDownEvent {
    TouchId id = 0;
    glm::vec2 position{0.0f};
    bool operator==(const TouchDownEvent&) const = default;
};
struct TouchMoveEvent {
    TouchId id = 0;
    glm::vec2 position{0.0f};
    bool operator==(const TouchMoveEvent&) const = default;
};
struct TouchUpEvent {
    TouchId id = 0;
    glm::vec2 position{0.0f};
    bool operator==(const TouchUpEvent&) const = default;
};
// Every finger is gone at once (the app lost focus, the system took the touch stream).
struct TouchCancelEvent {
    bool operator==(const TouchCancelEvent&) const = default;
};
// A mouse was plugged in or removed; desktops report one present from the start.
struct MousePresentEvent {
    bool present = true;
    bool operator==(const MousePresentEvent&) const = default;
};

// Text the keyboard (or an input method, or a screen keyboard) made: UTF-8, one or more
// characters. It comes beside the key events, after the key down that made it, as desktop
// systems send it; Ctrl and Alt chords and keys such as the arrows make none.
struct TextInputEvent {
    std::string text;
    bool operator==(const TextInputEvent&) const = default;
};

using InputEvent = std::variant<KeyDownEvent, KeyUpEvent, ButtonDownEvent, ButtonUpEvent, PointerMoveEvent,
                                WheelEvent, TouchDownEvent, TouchMoveEvent, TouchUpEvent, TouchCancelEvent,
                                MousePresentEvent, TextInputEvent>;

// What a backend applies for the system's own Back (a phone's back button, the browser's back
// after the page pushed a history entry): the back key going down and up in one frame, so every
// scene answers it as it answers Escape, and the input journal records it like any key.
inline std::array<InputEvent, 2> SystemBackEvents() {
    return {KeyDownEvent{"escape"}, KeyUpEvent{"escape"}};
}

}  // namespace platform
