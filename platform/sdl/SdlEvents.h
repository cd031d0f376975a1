// Translates SDL's events into the engine's input events (keys by name, typed text, pointer,
// wheel, fingers with small reusable ids), in SDL's order, and the backend's app events (quit,
// pause, full-screen toggle, resize). Relies on SDL2 and platform/input's event types; positions
// come out in drawable pixels with the origin at bottom-left. Does not apply anything: the
// backend feeds the results onwards.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/input/InputEvent.h"

union SDL_Event;

namespace platform::sdl {

enum class AppEventKind {
    Quit,              // window closed or the system asked the program to end
    Pause,             // focus lost or minimised: the app pause step with true
    Resume,            // focus back and not minimised: the app pause step with false
    ToggleFullscreen,  // F11 or Alt+Enter
    Resized,           // the window changed size; width and height in drawable pixels (estimate)
};

struct AppEvent {
    AppEventKind kind;
    int width = 0, height = 0;
    bool operator==(const AppEvent&) const = default;
};

struct TranslatedEvents {
    std::vector<InputEvent> input;
    std::vector<AppEvent> app;
    // Indexes into `input` of the releases raised because the window lost focus: they end what
    // was held, but must not count as a click on whatever lies under the pointer.
    std::vector<std::size_t> releasedByFocusLoss;
    void clear() {
        input.clear();
        app.clear();
        releasedByFocusLoss.clear();
    }
    bool IsReleasedByFocusLoss(std::size_t index) const;
};

// What translation needs to know of the window: its size in SDL's window coordinates (where
// mouse positions are) and in drawable pixels (what the game sees).
struct WindowMetrics {
    int windowWidth = 1, windowHeight = 1;
    int drawableWidth = 1, drawableHeight = 1;
};

// Gamepads (SDL's game-controller layout) drive the menus and the block through the keys the
// keyboard uses: the d-pad and the left stick are "up", "down", "left" and "right", the south
// button (A, cross) is "return" and the east button (B, circle) is "escape", the back key. The
// other controls the play scene reads come as keys of their own: the west and north buttons
// (X / square, Y / triangle) "pad west" and "pad north", start and back "pad start" and
// "pad back", the right stick "pad rs up" / "pad rs down" / "pad rs left" / "pad rs right"
// (held while pushed) and the triggers "pad lt" and "pad rt" (held while pulled). A stick or
// trigger presses past kStickPress of its travel and lets go below kStickRelease.
//
// Stateful translator. It remembers which fingers and mouse buttons are down, to give fingers
// small ids and to release everything held when the window loses focus or is minimised (the
// matching ups may never arrive), and whether the window is focused and minimised (Pause and
// Resume are raised on changes only). Mouse events that SDL synthesises from touches, and
// touches synthesised from the mouse, are dropped, so nothing is counted twice.
class EventTranslator {
public:
    static constexpr int kMaxFingers = 16;
    static constexpr float kStickPress = 0.5f;
    static constexpr float kStickRelease = 0.3f;
    // Held slots: left stick up, down, left, right; right stick the same; left, right trigger.
    static constexpr int kHeldAxes = 10;

    // Appends what `event` means to `out`; never clears it.
    void Translate(const SDL_Event& event, const WindowMetrics& metrics, TranslatedEvents& out);

    int FingersDown() const;
    bool Paused() const { return minimised_ || !focused_; }

private:
    struct FingerSlot {
        bool used = false;
        int64_t touchId = 0;
        int64_t fingerId = 0;
    };
    int FindSlot(int64_t touchId, int64_t fingerId) const;
    int TakeSlot(int64_t touchId, int64_t fingerId);
    void PauseChange(bool wasPaused, TranslatedEvents& out) const;
    void ReleaseEverything(TranslatedEvents& out);

    std::array<FingerSlot, kMaxFingers> fingers_{};
    void StickAxis(float value, int negative, int positive, TranslatedEvents& out);

    std::array<bool, kPointerButtonCount> buttonsDown_{};
    std::array<bool, kHeldAxes> stickHeld_{};  // see kHeldAxes
    bool focused_ = true;
    bool minimised_ = false;
};

}  // namespace platform::sdl
