// Touch gestures: turns the fingers of InputState (and the mouse, reported as a finger) into
// finger-down, finger-up and per-frame gesture events, and measures a list of fingers: screen
// delta, pinch scale, twist. Relies on InputState being complete for the frame when Update runs.
// It does not decide what a gesture means (a roll, a pan, a zoom): that is the game's business.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/InputState.h"
#include "platform/input/Listeners.h"

namespace platform {

// Conventions: screen pixels, origin bottom-left, y up. Twist is in degrees, counter-clockwise
// positive (on this y-up screen), in (-180, 180] per frame.

struct Finger {
    // Small and reused, like a phone's pointer index: the lowest number no other finger holds
    // when this one goes down. A lone mouse is therefore finger 0.
    int index = 0;
    glm::vec2 startScreenPosition{0.0f};  // where it went down
    glm::vec2 lastScreenPosition{0.0f};   // where it was in the previous frame
    glm::vec2 screenPosition{0.0f};       // where it is now
    bool up = false;                      // lifted this frame; it leaves the list at the next Update
    bool isMouse = false;                 // the mouse, down while any pointer button is held
    bool isSimulated = false;             // the mirrored second finger of the multi-finger simulation
    TouchId touchId = -1;  // the InputState touch behind it; -1 for mouse and simulated fingers

    glm::vec2 screenDelta() const { return screenPosition - lastScreenPosition; }
};

class GestureTracker {
public:
    using FingerCallback = std::function<void(const Finger&)>;
    using GestureCallback = std::function<void(std::span<const Finger>)>;

    // Call once per frame after the frame's events went into `input` (the backend does it, step 1
    // of the frame). Order of what it does, which listeners can rely on:
    //   1. every finger's last position becomes its current one, then the current one is read;
    //      fingers that appeared get start = last = where they went down;
    //   2. finger-down for each new finger, in the order they went down;
    //   3. the gesture event with the fingers still down, if there are any;
    //   4. finger-up for each finger lifted (or lost) this frame.
    // During all of these, fingers() holds every finger of this frame including the ones being
    // lifted, so a lone finger sees a count of 1 in its own down and up events.
    void Update(const InputState& input);

    // Every finger of this frame in the order they went down (includes lifted ones, up == true).
    std::span<const Finger> fingers() const { return fingers_; }
    std::size_t fingerCount() const { return fingers_.size(); }
    // Fingers down and not lifted this frame: the list the gesture event passes.
    std::span<const Finger> activeFingers() const { return active_; }

    // The mouse as a finger: while any pointer button is held (primary or secondary alike; the
    // game asks InputState which button it is, to tell a drag from an orbit). A click that goes
    // down and up within one frame gives a finger-down and a finger-up in that frame.
    //
    // Multi-finger simulation (on by default, the usual touch-library habit): while the mouse
    // finger is down and a ctrl key is held, a second finger mirrors the mouse through the
    // screen centre, so pinch and twist can be tried on a desktop. Games that use the secondary
    // button or ctrl for something else switch it off.
    void SetSimulateMultiFingers(bool on) { simulateMultiFingers_ = on; }
    bool simulateMultiFingers() const { return simulateMultiFingers_; }
    // The screen size in pixels, for the simulation's centre.
    void SetScreenSize(glm::vec2 size) { screenSize_ = size; }

    ListenerId SubscribeFingerDown(FingerCallback cb) { return onFingerDown_.Add(std::move(cb)); }
    ListenerId SubscribeFingerUp(FingerCallback cb) { return onFingerUp_.Add(std::move(cb)); }
    ListenerId SubscribeGesture(GestureCallback cb) { return onGesture_.Add(std::move(cb)); }
    // Safe at any time, also from inside a callback; unknown ids are ignored.
    void Unsubscribe(ListenerId id);

    // Measures of a list of fingers (any list: the gesture event's, or one the game picked).
    // Average movement since the previous frame; (0, 0) for an empty list.
    static glm::vec2 ScreenDelta(std::span<const Finger> fingers);
    // Current spread over previous spread, spread = mean distance to the centroid; 1 when
    // undefined (fewer than two fingers, or a previous spread of zero).
    static float PinchScale(std::span<const Finger> fingers);
    // Mean angle, in degrees, by which each finger turned about the centroid since the previous
    // frame (previous position about the previous centroid to current position about the
    // current centroid); fingers sitting on a centroid are skipped; 0 when nothing is left.
    static float TwistDegrees(std::span<const Finger> fingers);

private:
    Finger* FindTouchFinger(TouchId id);
    Finger* FindFlagged(bool isMouse, bool isSimulated);
    Finger& AddFinger(glm::vec2 start, glm::vec2 now);
    int FreeIndex() const;

    std::vector<Finger> fingers_;
    std::vector<Finger> active_;
    std::vector<bool> seen_;
    bool updating_ = false;
    bool simulateMultiFingers_ = true;
    glm::vec2 screenSize_{0.0f};
    Listeners<const Finger&> onFingerDown_;
    Listeners<const Finger&> onFingerUp_;
    Listeners<std::span<const Finger>> onGesture_;
};

}  // namespace platform
