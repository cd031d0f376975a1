// SDL event translation: see SdlEvents.h for the contract.
// Key names are SDL's key names in lower case ("Left Shift" -> "left shift"), which match the
// engine's names; Android's back key is reported as "escape", the engine's back key.
#include "platform/sdl/SdlEvents.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

namespace platform::sdl {
namespace {

glm::vec2 PointerPosition(float x, float y, const WindowMetrics& m) {
    const float sx = static_cast<float>(m.drawableWidth) / static_cast<float>(std::max(1, m.windowWidth));
    const float sy = static_cast<float>(m.drawableHeight) / static_cast<float>(std::max(1, m.windowHeight));
    // SDL counts rows from the top; the game counts them from the bottom.
    return {x * sx, (static_cast<float>(m.windowHeight) - 1.0f - y) * sy};
}

std::optional<PointerButton> ButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return PointerButton::Primary;
        case SDL_BUTTON_RIGHT:
            return PointerButton::Secondary;
        case SDL_BUTTON_MIDDLE:
            return PointerButton::Middle;
        default:
            return std::nullopt;
    }
}

std::string KeyName(SDL_Keycode sym) {
    if (sym == SDLK_AC_BACK) return "escape";
    std::string name = SDL_GetKeyName(sym);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// The key a gamepad button stands for; empty for buttons the game does not use.
const char* PadButtonKey(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return "return";
        case SDL_CONTROLLER_BUTTON_B:
            return "escape";
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "right";
        case SDL_CONTROLLER_BUTTON_X:
            return "pad west";
        case SDL_CONTROLLER_BUTTON_Y:
            return "pad north";
        case SDL_CONTROLLER_BUTTON_START:
            return "pad start";
        case SDL_CONTROLLER_BUTTON_BACK:
            return "pad back";
        default:
            return "";
    }
}

// Held "keys" of the sticks and triggers, by the slots of EventTranslator::stickHeld_.
constexpr const char* kStickKeys[EventTranslator::kHeldAxes] = {
    "up",          "down",        "left",         "right",  "pad rs up",
    "pad rs down", "pad rs left", "pad rs right", "pad lt", "pad rt"};

bool IsFullscreenChord(const SDL_KeyboardEvent& key) {
    if (key.keysym.sym == SDLK_F11) return true;
    return (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) &&
           (key.keysym.mod & KMOD_ALT) != 0;
}

}  // namespace

bool TranslatedEvents::IsReleasedByFocusLoss(std::size_t index) const {
    return std::find(releasedByFocusLoss.begin(), releasedByFocusLoss.end(), index) !=
           releasedByFocusLoss.end();
}

int EventTranslator::FindSlot(int64_t touchId, int64_t fingerId) const {
    for (int i = 0; i < kMaxFingers; ++i)
        if (fingers_[i].used && fingers_[i].touchId == touchId && fingers_[i].fingerId == fingerId) return i;
    return -1;
}

int EventTranslator::TakeSlot(int64_t touchId, int64_t fingerId) {
    for (int i = 0; i < kMaxFingers; ++i) {
        if (!fingers_[i].used) {
            fingers_[i] = FingerSlot{true, touchId, fingerId};
            return i;
        }
    }
    return -1;
}

int EventTranslator::FingersDown() const {
    return static_cast<int>(
        std::count_if(fingers_.begin(), fingers_.end(), [](const FingerSlot& f) { return f.used; }));
}

void EventTranslator::PauseChange(bool wasPaused, TranslatedEvents& out) const {
    if (wasPaused != Paused())
        out.app.push_back(AppEvent{Paused() ? AppEventKind::Pause : AppEventKind::Resume});
}

void EventTranslator::ReleaseEverything(TranslatedEvents& out) {
    if (FingersDown() > 0) {
        out.releasedByFocusLoss.push_back(out.input.size());
        out.input.push_back(TouchCancelEvent{});
    }
    fingers_.fill(FingerSlot{});
    for (int b = 0; b < kPointerButtonCount; ++b) {
        if (!buttonsDown_[b]) continue;
        buttonsDown_[b] = false;
        out.releasedByFocusLoss.push_back(out.input.size());
        out.input.push_back(ButtonUpEvent{static_cast<PointerButton>(b)});
    }
}

void EventTranslator::StickAxis(float value, int negative, int positive, TranslatedEvents& out) {
    // Releases first, so a stick flicked across in one report lets go before it presses.
    for (const bool releasing : {true, false}) {
        for (int side : {negative, positive}) {
            if (side < 0) continue;  // a trigger has one side only
            const float travel = side == negative ? -value : value;
            bool& held = stickHeld_[static_cast<size_t>(side)];
            if (releasing && held && travel < kStickRelease) {
                held = false;
                out.input.push_back(KeyUpEvent{kStickKeys[side]});
            } else if (!releasing && !held && travel > kStickPress) {
                held = true;
                out.input.push_back(KeyDownEvent{kStickKeys[side], true});
            }
        }
    }
}

void EventTranslator::Translate(const SDL_Event& e, const WindowMetrics& m, TranslatedEvents& out) {
    const bool wasPaused = Paused();
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            out.app.push_back(AppEvent{AppEventKind::Quit});
            return;

        case SDL_APP_WILLENTERBACKGROUND:
            ReleaseEverything(out);
            minimised_ = true;
            PauseChange(wasPaused, out);
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            minimised_ = false;
            PauseChange(wasPaused, out);
            return;

        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    out.app.push_back(AppEvent{AppEventKind::Quit});
                    return;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    ReleaseEverything(out);
                    focused_ = false;
                    PauseChange(wasPaused, out);
                    return;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused_ = true;
                    PauseChange(wasPaused, out);
                    return;
                case SDL_WINDOWEVENT_MINIMIZED:
                    ReleaseEverything(out);
                    minimised_ = true;
                    PauseChange(wasPaused, out);
                    return;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    minimised_ = false;
                    PauseChange(wasPaused, out);
                    return;
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    // The drawable keeps its ratio to the window (the high-DPI scale), which SDL does not
                    // report here; the backend asks for the exact size when it sees this event.
                    const float sx =
                        static_cast<float>(m.drawableWidth) / static_cast<float>(std::max(1, m.windowWidth));
                    const float sy = static_cast<float>(m.drawableHeight) /
                                     static_cast<float>(std::max(1, m.windowHeight));
                    out.app.push_back(
                        AppEvent{AppEventKind::Resized,
                                 static_cast<int>(static_cast<float>(e.window.data1) * sx + 0.5f),
                                 static_cast<int>(static_cast<float>(e.window.data2) * sy + 0.5f)});
                    return;
                }
                default:
                    return;
            }

        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            out.input.push_back(PointerMoveEvent{
                PointerPosition(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), m)});
            return;

        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            const auto button = ButtonFromSdl(e.button.button);
            if (!button) return;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            bool& held = buttonsDown_[static_cast<size_t>(*button)];
            if (held == down) return;  // an up already raised on focus loss, or a doubled down
            held = down;
            // The engine takes button events at the pointer's current position: move there first.
            out.input.push_back(PointerMoveEvent{
                PointerPosition(static_cast<float>(e.button.x), static_cast<float>(e.button.y), m)});
            if (down)
                out.input.push_back(ButtonDownEvent{*button});
            else
                out.input.push_back(ButtonUpEvent{*button});
            return;
        }

        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            // The engine counts the wheel in lines, as desktop systems do: one notch scrolls three.
            // The play scene zooms only on steps above one line, so a single notch must count as 3.
            constexpr float kLinesPerNotch = 3.0f;
            const glm::vec2 delta{e.wheel.preciseX * flip * kLinesPerNotch,
                                  e.wheel.preciseY * flip * kLinesPerNotch};
            if (delta.x != 0.0f || delta.y != 0.0f) out.input.push_back(WheelEvent{delta});
            return;
        }

        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            if (IsFullscreenChord(e.key)) {
                // The chord belongs to the window; the game never sees these keys.
                if (down && e.key.repeat == 0) out.app.push_back(AppEvent{AppEventKind::ToggleFullscreen});
                return;
            }
            if (down && e.key.repeat != 0) return;  // held is held; no repeats
            std::string name = KeyName(e.key.keysym.sym);
            if (name.empty()) return;
            if (down)
                out.input.push_back(KeyDownEvent{std::move(name)});
            else
                out.input.push_back(KeyUpEvent{std::move(name)});
            return;
        }

        case SDL_TEXTINPUT:
            // SDL sends the text of a key between its down and its up, so the order holds.
            if (e.text.text[0] != '\0') out.input.push_back(TextInputEvent{e.text.text});
            return;

        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const std::string name = PadButtonKey(e.cbutton.button);
            if (name.empty()) return;
            if (e.type == SDL_CONTROLLERBUTTONDOWN)
                out.input.push_back(KeyDownEvent{name, true});
            else
                out.input.push_back(KeyUpEvent{name});
            return;
        }

        case SDL_CONTROLLERAXISMOTION: {
            // SDL's stick y grows downwards.
            const float value = static_cast<float>(e.caxis.value) / 32767.0f;
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    StickAxis(value, 2, 3, out);
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    StickAxis(value, 0, 1, out);
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTX:
                    StickAxis(value, 6, 7, out);
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    StickAxis(value, 4, 5, out);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:  // 0 at rest, 1 fully pulled
                    StickAxis(value, -1, 8, out);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    StickAxis(value, -1, 9, out);
                    break;
                default:
                    break;
            }
            return;
        }

        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            const glm::vec2 position{e.tfinger.x * static_cast<float>(m.drawableWidth),
                                     (1.0f - e.tfinger.y) * static_cast<float>(m.drawableHeight)};
            int slot = FindSlot(e.tfinger.touchId, e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN && slot < 0) {
                slot = TakeSlot(e.tfinger.touchId, e.tfinger.fingerId);
                if (slot >= 0) out.input.push_back(TouchDownEvent{slot, position});
                return;  // beyond kMaxFingers the extra fingers are ignored
            }
            if (slot < 0) return;  // motion or up of a finger we never saw go down
            if (e.type == SDL_FINGERUP) {
                fingers_[slot] = FingerSlot{};
                out.input.push_back(TouchUpEvent{slot, position});
            } else {  // motion, or a repeated down of a finger that is already down
                out.input.push_back(TouchMoveEvent{slot, position});
            }
            return;
        }

        default:
            return;
    }
}

}  // namespace platform::sdl
