// GestureTracker: keeps one Finger per touch (and for the mouse), dispatches the finger events in
// the documented order, and measures finger lists. Relies on InputState having absorbed bad
// event streams; anything it still finds missing (a finger whose touch vanished) is lifted here.
#include "platform/input/GestureTracker.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/runtime/Assert.h"

namespace platform {
namespace {

// Once per frame Update matches the touches, the mouse and its mirrored twin against the fingers
// kept in fingers_, appends what is new, flags what has ended as up, and then dispatches the down,
// gesture and up events. Lifted fingers stay in the list through those events and are erased when
// the next Update starts, so fingers below oldCount are old and those from it on are new. The
// static measures work from the last and current positions that Update maintains and use no
// tracker state.
bool IsOver(const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
}

// Divides by the list size, so the list must not be empty; PinchScale and TwistDegrees return
// early below two fingers.
glm::vec2 Centroid(std::span<const Finger> fingers, bool previous) {
    glm::vec2 sum(0.0f);
    for (const Finger& f : fingers) sum += previous ? f.lastScreenPosition : f.screenPosition;
    return sum / static_cast<float>(fingers.size());
}

// Uses the centroid of the same frame, so a shared pan leaves the spread unchanged. Fingers at (0,
// 0) and (6, 0) have centroid (3, 0) and spread 3.
float Spread(std::span<const Finger> fingers, bool previous) {
    const glm::vec2 c = Centroid(fingers, previous);
    float sum = 0.0f;
    for (const Finger& f : fingers)
        sum += glm::length((previous ? f.lastScreenPosition : f.screenPosition) - c);
    return sum / static_cast<float>(fingers.size());
}

}  // namespace

// Skips lifted fingers because an id can be reused within a frame: the ended touch lifts the old
// finger, and the new touch with that id then gets its own.
Finger* GestureTracker::FindTouchFinger(TouchId id) {
    for (Finger& f : fingers_)
        if (!f.up && !f.isMouse && !f.isSimulated && f.touchId == id) return &f;
    return nullptr;
}

// The last condition keeps a query for (false, false) from matching ordinary touch fingers.
Finger* GestureTracker::FindFlagged(bool isMouse, bool isSimulated) {
    for (Finger& f : fingers_)
        if (f.isMouse == isMouse && f.isSimulated == isSimulated && (isMouse || isSimulated)) return &f;
    return nullptr;
}

// A finger lifted this frame still holds its index. With 0 and 2 taken the result is 1.
int GestureTracker::FreeIndex() const {
    for (int candidate = 0;; ++candidate) {
        const bool taken = std::any_of(fingers_.begin(), fingers_.end(),
                                       [candidate](const Finger& f) { return f.index == candidate; });
        if (!taken) return candidate;
    }
}

// Last starts at the start position, so the first screenDelta covers movement made within the
// frame of the touch-down. The push may reallocate, so Finger pointers taken earlier are invalid
// afterwards.
Finger& GestureTracker::AddFinger(glm::vec2 start, glm::vec2 now) {
    Finger f;
    f.index = FreeIndex();
    f.startScreenPosition = start;
    f.lastScreenPosition = start;
    f.screenPosition = now;
    fingers_.push_back(f);
    return fingers_.back();
}

void GestureTracker::Update(const InputState& input) {
    TUMBRIX_ASSERT(!updating_, "GestureTracker::Update called from inside its own event");
    updating_ = true;

    std::erase_if(fingers_, [](const Finger& f) { return f.up; });
    for (Finger& f : fingers_) f.lastScreenPosition = f.screenPosition;
    const std::size_t oldCount = fingers_.size();
    seen_.assign(oldCount, false);
    auto markSeen = [&](const Finger* f) {
        const auto i = static_cast<std::size_t>(f - fingers_.data());
        if (i < oldCount) seen_[i] = true;
    };

    for (const Touch& t : input.touches()) {
        Finger* f = FindTouchFinger(t.id);
        if (f == nullptr) {
            f = &AddFinger(t.startPosition, t.position);
            f->touchId = t.id;
        } else {
            f->screenPosition = t.position;
            markSeen(f);
        }
        // A tap that began and ended within one frame is added and lifted here: it gets down and
        // up events but no place in the gesture list.
        if (IsOver(t)) f->up = true;
    }

    const glm::vec2 pointer = input.pointerPosition();
    bool anyButtonWentDown = false;
    for (int b = 0; b < kPointerButtonCount; ++b)
        anyButtonWentDown |= input.GetMouseButtonDown(static_cast<PointerButton>(b));
    const bool mouseHeld = input.mousePresent() && input.AnyMouseButtonHeld();
    const bool mouseClick = input.mousePresent() && !mouseHeld && anyButtonWentDown;
    Finger* mouse = FindFlagged(true, false);
    if (mouseHeld || mouseClick) {
        if (mouse == nullptr) {
            mouse = &AddFinger(pointer, pointer);
            mouse->isMouse = true;
        } else {
            mouse->screenPosition = pointer;
            markSeen(mouse);
        }
        if (mouseClick) mouse->up = true;
    } else if (mouse != nullptr) {
        mouse->screenPosition = pointer;
        mouse->up = true;
        markSeen(mouse);
    }

    mouse = FindFlagged(true, false);
    const bool ctrl = input.GetKey("left ctrl") || input.GetKey("right ctrl");
    // Releasing the mouse lifts both fingers; releasing ctrl lifts just the mirrored one.
    const bool simulate = simulateMultiFingers_ && mouse != nullptr && !mouse->up && ctrl;
    const glm::vec2 mirror = screenSize_ - pointer;  // the pointer mirrored through the centre
    if (Finger* sim = FindFlagged(false, true)) {
        sim->screenPosition = mirror;
        if (!simulate) sim->up = true;
        markSeen(sim);
    } else if (simulate) {
        AddFinger(mirror, mirror).isSimulated = true;
    }

    // A finger whose touch vanished without an end is lifted, never left behind.
    for (std::size_t i = 0; i < oldCount; ++i)
        if (!seen_[i]) fingers_[i].up = true;

    // Built before the first dispatch, as a copy, because the gesture event needs a contiguous
    // list without the lifted fingers.
    active_.clear();
    for (const Finger& f : fingers_)
        if (!f.up) active_.push_back(f);

    for (std::size_t i = oldCount; i < fingers_.size(); ++i) onFingerDown_.Dispatch(fingers_[i]);
    if (!active_.empty()) onGesture_.Dispatch(std::span<const Finger>(active_));
    for (const Finger& f : fingers_)
        if (f.up) onFingerUp_.Dispatch(f);

    updating_ = false;
}

void GestureTracker::Unsubscribe(ListenerId id) {
    onFingerDown_.Remove(id);
    onFingerUp_.Remove(id);
    onGesture_.Remove(id);
}

glm::vec2 GestureTracker::ScreenDelta(std::span<const Finger> fingers) {
    if (fingers.empty()) return glm::vec2(0.0f);
    glm::vec2 sum(0.0f);
    for (const Finger& f : fingers) sum += f.screenDelta();
    return sum / static_cast<float>(fingers.size());
}

float GestureTracker::PinchScale(std::span<const Finger> fingers) {
    if (fingers.size() < 2) return 1.0f;
    const float previous = Spread(fingers, true);
    // The negated comparison also catches NaN. Two fingers going from 100 to 150 pixels apart have
    // spreads 50 and 75, a scale of 1.5.
    if (!(previous > 0.0f)) return 1.0f;
    return Spread(fingers, false) / previous;
}

float GestureTracker::TwistDegrees(std::span<const Finger> fingers) {
    if (fingers.size() < 2) return 0.0f;
    const glm::vec2 lastCentre = Centroid(fingers, true);
    const glm::vec2 centre = Centroid(fingers, false);
    float sum = 0.0f;
    int counted = 0;
    for (const Finger& f : fingers) {
        const glm::vec2 a = f.lastScreenPosition - lastCentre;
        const glm::vec2 b = f.screenPosition - centre;
        // A finger on the centroid has no direction to measure, so it enters neither the sum nor
        // the count.
        if (glm::dot(a, a) <= 0.0f || glm::dot(b, b) <= 0.0f) continue;
        // Positive for a counter-clockwise turn: a = (1, 0) and b = (0, 1) give cross 1, dot 0 and
        // an angle of 90 degrees.
        const float cross = a.x * b.y - a.y * b.x;
        float angle = glm::degrees(std::atan2(cross, glm::dot(a, b)));
        if (angle <= -180.0f) angle = 180.0f;  // a half turn counts as +180, whatever the sign of 0
        sum += angle;
        ++counted;
    }
    return counted > 0 ? sum / static_cast<float>(counted) : 0.0f;
}

}  // namespace platform
