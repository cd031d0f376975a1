// What the player is doing with keys, pointer buttons, the wheel and fingers in this frame.
// Relies on InputEvent values: a backend calls BeginFrame() once per frame and then Apply() for
// each event before the frame runs; game code only reads. It does not know about gestures (see
// GestureTracker) and reads nothing from the system itself.
// Positions are screen pixels, origin bottom-left.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/InputEvent.h"

namespace platform {

class InputJournal;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// What the player used last: fingers, the mouse (moves, buttons, wheel), the keyboard or a
// gamepad (whose d-pad comes as the arrow keys, marked as the pad's).
enum class InputDevice { None, Touch, Mouse, Keyboard, Gamepad };

// One entry of a frame's typing, in arrival order: a key that went down (by name) or text.
struct Typed {
    enum class Kind { Key, Text };
    Kind kind = Kind::Key;
    std::string value;  // the key's name, or UTF-8 text
    bool operator==(const Typed&) const = default;
};

struct Touch {
    TouchId id = 0;
    glm::vec2 position{0.0f};
    glm::vec2 startPosition{0.0f};  // where the finger went down
    TouchPhase phase = TouchPhase::Began;
    // Went down in this frame; stays true when it also ended in this frame (a quick tap shows
    // only as Ended otherwise).
    bool beganThisFrame = true;
};

class InputState {
public:
    // The back key is the key named "escape": Escape on desktop; a phone backend reports its
    // back button under the same name.
    static constexpr std::string_view kBackKey = "escape";
    // Touch screens report ten fingers at most; more than this at once is a broken event stream,
    // and the extra downs are dropped (with one log line per storm).
    static constexpr std::size_t kMaxTouches = 16;
    // More typing than this in one frame is a stuck key or a flood, not a typist: the rest of the
    // frame's typing is dropped (one log line per frame).
    static constexpr std::size_t kMaxTypedPerFrame = 256;

    // Starts a new frame: clears the went-down and went-up edges and the wheel, drops touches
    // that ended or were canceled in the previous frame, marks the others stationary, and
    // advances frame(). Call before the events of the frame are applied.
    void BeginFrame();
    // The one way a backend changes the state. Events that make no sense (an up without a
    // down, a move of an unknown finger) are ignored; a key or button that goes down and up
    // within one frame reports both edges in that frame.
    void Apply(const InputEvent& event);

    // Number of BeginFrame calls so far: the events applied after the n-th call belong to
    // frame n. The input journal records these numbers.
    std::uint64_t frame() const { return frame_; }
    // Events applied since this frame began (what wakes a resting frame loop).
    std::size_t eventsThisFrame() const { return eventsThisFrame_; }

    // Every event applied from now on is appended to `journal` with frame(); nullptr stops.
    // The journal must outlive the recording.
    void SetJournal(InputJournal* journal) { journal_ = journal; }

    // Keys by name (see InputEvent.h for the names).
    bool GetKeyDown(std::string_view key) const;  // went down this frame
    bool GetKey(std::string_view key) const;      // held now
    bool GetKeyUp(std::string_view key) const;    // went up this frame
    bool BackKeyDown() const { return GetKeyDown(kBackKey); }
    // Whether any key (a gamepad's buttons included) went down this frame.
    bool AnyKeyDown() const;

    // This frame's key downs and text in the order they came: what a text field reads, so keys
    // typed faster than the frames come keep their order (GetKeyDown cannot say which key was
    // first, nor see a key pressed twice in a frame). A key held down is listed once.
    std::span<const Typed> typed() const { return typed_; }

    bool GetMouseButtonDown(PointerButton button) const;
    bool GetMouseButton(PointerButton button) const;
    bool GetMouseButtonUp(PointerButton button) const;
    bool AnyMouseButtonHeld() const;
    glm::vec2 pointerPosition() const { return pointer_; }
    glm::vec2 wheelDelta() const { return wheel_; }
    bool mousePresent() const { return mousePresent_; }
    // The device of the last key, button, pointer, wheel or finger event; None before any.
    InputDevice lastDevice() const { return lastDevice_; }

    // Every touch of this frame in the order the fingers went down, including those that ended
    // or were canceled in this frame (they are dropped at the next BeginFrame).
    std::span<const Touch> touches() const { return touches_; }
    // Touches still down (not ended or canceled).
    std::size_t touchCount() const;

    // With multi-touch off only the first finger counts: a finger that goes down while another
    // is down is ignored until it lifts; switching off cancels all but the oldest finger.
    bool multiTouchEnabled() const { return multiTouch_; }
    void SetMultiTouchEnabled(bool enabled);

private:
    struct EdgeState {
        bool held = false;
        bool wentDown = false;
        bool wentUp = false;
    };
    struct KeyState {
        std::string name;
        EdgeState edges;
    };

    void ApplyEvent(const KeyDownEvent& e);
    void ApplyEvent(const KeyUpEvent& e);
    void ApplyEvent(const ButtonDownEvent& e);
    void ApplyEvent(const ButtonUpEvent& e);
    void ApplyEvent(const PointerMoveEvent& e);
    void ApplyEvent(const WheelEvent& e);
    void ApplyEvent(const TouchDownEvent& e);
    void ApplyEvent(const TouchMoveEvent& e);
    void ApplyEvent(const TouchUpEvent& e);
    void ApplyEvent(const TouchCancelEvent& e);
    void ApplyEvent(const MousePresentEvent& e);
    void ApplyEvent(const TextInputEvent& e);
    void AddTyped(Typed::Kind kind, const std::string& value);

    const KeyState* FindKey(std::string_view key) const;
    Touch* FindActiveTouch(TouchId id);
    const EdgeState* Button(PointerButton button) const;
    EdgeState* Button(PointerButton button);

    std::uint64_t frame_ = 0;
    std::size_t eventsThisFrame_ = 0;
    InputJournal* journal_ = nullptr;
    std::vector<KeyState> keys_;
    std::vector<Typed> typed_;
    bool typedOverflowLogged_ = false;
    EdgeState buttons_[kPointerButtonCount];
    glm::vec2 pointer_{0.0f};
    glm::vec2 wheel_{0.0f};
    bool mousePresent_ = false;
    InputDevice lastDevice_ = InputDevice::None;
    std::vector<Touch> touches_;
    bool multiTouch_ = true;
    bool touchOverflowLogged_ = false;
};

}  // namespace platform
