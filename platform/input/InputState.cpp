// InputState: per-frame key, button, wheel and touch bookkeeping fed by InputEvent values.
// Relies on InputJournal for optional recording. Bad event streams (ups without downs, reused
// finger ids, floods of fingers) are absorbed here so nothing downstream sees them.
#include "platform/input/InputState.h"

#include <algorithm>
#include <string>
#include <type_traits>

#include "platform/input/InputJournal.h"
#include "platform/runtime/Log.h"

namespace platform {
namespace {

// Turns a stream of input events into state that can be queried during a frame: what is held, plus
// edges that last one frame. BeginFrame opens a frame by clearing the previous edges, Apply then
// records and applies events, and the getters read the result. Keys and touches that end stay in
// their lists until the next BeginFrame, so readers still see the release; lookups that need a
// live touch therefore filter with IsActive. Key names are compared here without regard to ASCII
// case.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

bool IsActive(const Touch& t) {
    return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
}

// The edges are kept apart from the held flag, so down, up and down again within one frame leaves
// both edges set and the key held.
void Press(bool& held, bool& wentDown) {
    if (!held) wentDown = true;  // a repeat while held is not a new press
    held = true;
}

}  // namespace

void InputState::BeginFrame() {
    ++frame_;
    eventsThisFrame_ = 0;
    std::erase_if(keys_, [](const KeyState& k) { return !k.edges.held; });
    for (KeyState& k : keys_) k.edges.wentDown = k.edges.wentUp = false;
    typed_.clear();
    typedOverflowLogged_ = false;
    for (EdgeState& b : buttons_) b.wentDown = b.wentUp = false;
    wheel_ = glm::vec2(0.0f);
    std::erase_if(touches_, [](const Touch& t) { return !IsActive(t); });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.beganThisFrame = false;
    }
    if (touches_.empty()) touchOverflowLogged_ = false;
}

void InputState::Apply(const InputEvent& event) {
    ++eventsThisFrame_;
    if (journal_ != nullptr) journal_->Record(frame_, event);
    std::visit([this](const auto& e) { ApplyEvent(e); }, event);
}

// A name has at most one entry, because a key-down looks for an existing one before adding.
const InputState::KeyState* InputState::FindKey(std::string_view key) const {
    for (const KeyState& k : keys_)
        if (SameName(k.name, key)) return &k;
    return nullptr;
}

// Stays true for the rest of the frame even if the key has been released again.
bool InputState::GetKeyDown(std::string_view key) const {
    const KeyState* k = FindKey(key);
    return k != nullptr && k->edges.wentDown;
}
bool InputState::AnyKeyDown() const {
    for (const KeyState& k : keys_) {
        if (k.edges.wentDown) return true;
    }
    return false;
}
bool InputState::GetKey(std::string_view key) const {
    const KeyState* k = FindKey(key);
    return k != nullptr && k->edges.held;
}
bool InputState::GetKeyUp(std::string_view key) const {
    const KeyState* k = FindKey(key);
    return k != nullptr && k->edges.wentUp;
}

// An enum can carry a value outside its named ones, so the index is checked; for such a button the
// getters return false and events change no button state.
const InputState::EdgeState* InputState::Button(PointerButton button) const {
    const int i = static_cast<int>(button);
    return i >= 0 && i < kPointerButtonCount ? &buttons_[i] : nullptr;
}
InputState::EdgeState* InputState::Button(PointerButton button) {
    const int i = static_cast<int>(button);
    return i >= 0 && i < kPointerButtonCount ? &buttons_[i] : nullptr;
}

bool InputState::GetMouseButtonDown(PointerButton button) const {
    const EdgeState* b = Button(button);
    return b != nullptr && b->wentDown;
}
bool InputState::GetMouseButton(PointerButton button) const {
    const EdgeState* b = Button(button);
    return b != nullptr && b->held;
}
bool InputState::GetMouseButtonUp(PointerButton button) const {
    const EdgeState* b = Button(button);
    return b != nullptr && b->wentUp;
}
bool InputState::AnyMouseButtonHeld() const {
    return std::any_of(std::begin(buttons_), std::end(buttons_), [](const EdgeState& b) { return b.held; });
}

// Can be smaller than the touch list, which still holds touches that ended this frame.
std::size_t InputState::touchCount() const {
    return static_cast<std::size_t>(std::count_if(touches_.begin(), touches_.end(), IsActive));
}

Touch* InputState::FindActiveTouch(TouchId id) {
    for (Touch& t : touches_)
        if (t.id == id && IsActive(t)) return &t;
    return nullptr;
}

// Switching off keeps the first active touch in the list and cancels the later ones. The cancelled
// touches stay until the next BeginFrame, so GestureTracker can see them end.
void InputState::SetMultiTouchEnabled(bool enabled) {
    multiTouch_ = enabled;
    if (enabled) return;
    bool keptFirst = false;
    for (Touch& t : touches_) {
        if (!IsActive(t)) continue;
        if (keptFirst) t.phase = TouchPhase::Canceled;
        keptFirst = true;
    }
}

void InputState::ApplyEvent(const KeyDownEvent& e) {
    lastDevice_ = e.fromGamepad ? InputDevice::Gamepad : InputDevice::Keyboard;
    for (KeyState& k : keys_) {
        if (SameName(k.name, e.key)) {
            if (!k.edges.held) AddTyped(Typed::Kind::Key, e.key);
            Press(k.edges.held, k.edges.wentDown);
            return;
        }
    }
    keys_.push_back(KeyState{e.key, EdgeState{true, true, false}});
    AddTyped(Typed::Kind::Key, e.key);
}

void InputState::ApplyEvent(const TextInputEvent& e) {
    if (e.text.empty()) return;
    lastDevice_ = InputDevice::Keyboard;
    AddTyped(Typed::Kind::Text, e.text);
}

void InputState::AddTyped(Typed::Kind kind, const std::string& value) {
    if (typed_.size() >= kMaxTypedPerFrame) {
        if (!typedOverflowLogged_) {
            Log("Input", "More than " + std::to_string(kMaxTypedPerFrame) +
                             " keys and texts in one frame; the rest of the frame's typing is ignored");
            typedOverflowLogged_ = true;
        }
        return;
    }
    typed_.push_back(Typed{kind, value});
}

// An up without a matching held key changes nothing, and a release does not alter the last used
// device.
void InputState::ApplyEvent(const KeyUpEvent& e) {
    for (KeyState& k : keys_) {
        if (SameName(k.name, e.key) && k.edges.held) {
            k.edges.held = false;
            k.edges.wentUp = true;
        }
    }
}

void InputState::ApplyEvent(const ButtonDownEvent& e) {
    lastDevice_ = InputDevice::Mouse;
    if (EdgeState* b = Button(e.button)) Press(b->held, b->wentDown);
}

void InputState::ApplyEvent(const ButtonUpEvent& e) {
    EdgeState* b = Button(e.button);
    if (b == nullptr || !b->held) return;
    b->held = false;
    b->wentUp = true;
}

void InputState::ApplyEvent(const PointerMoveEvent& e) {
    // A move event that repeats the current position does not count as mouse use.
    if (e.position != pointer_) lastDevice_ = InputDevice::Mouse;
    pointer_ = e.position;
}

void InputState::ApplyEvent(const WheelEvent& e) {
    lastDevice_ = InputDevice::Mouse;
    // Several wheel events in a frame add up: 3 lines and 3 lines read as 6.
    wheel_ += e.delta;
}

void InputState::ApplyEvent(const TouchDownEvent& e) {
    lastDevice_ = InputDevice::Touch;
    if (Touch* same = FindActiveTouch(e.id)) {
        // The platform reused an id whose up we never saw: that finger is over, this is a new one.
        same->phase = TouchPhase::Ended;
    }
    // Counted after a reused id has been ended, so the finger being replaced does not block its
    // successor, neither at the limit nor with multi-touch off.
    const std::size_t active = touchCount();
    // The refused finger gets no entry, so its later moves and up find no active touch and are
    // dropped.
    if (!multiTouch_ && active > 0) return;
    if (active >= kMaxTouches) {
        if (!touchOverflowLogged_) {
            Log("Input",
                "More than " + std::to_string(kMaxTouches) + " fingers down at once; extra fingers ignored");
            touchOverflowLogged_ = true;
        }
        return;
    }
    touches_.push_back(Touch{e.id, e.position, e.position, TouchPhase::Began, true});
}

void InputState::ApplyEvent(const TouchMoveEvent& e) {
    Touch* t = FindActiveTouch(e.id);
    if (t == nullptr) return;
    // Began is kept for the whole first frame, so readers do not miss the start of a touch that
    // moves at once; the position is still updated.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    t->position = e.position;
}

void InputState::ApplyEvent(const TouchUpEvent& e) {
    Touch* t = FindActiveTouch(e.id);
    if (t == nullptr) return;
    t->position = e.position;
    // The beganThisFrame flag is left alone, so a tap within one frame shows as Ended with that
    // flag still set.
    t->phase = TouchPhase::Ended;
}

void InputState::ApplyEvent(const TouchCancelEvent&) {
    for (Touch& t : touches_)
        if (IsActive(t)) t.phase = TouchPhase::Canceled;
}

void InputState::ApplyEvent(const MousePresentEvent& e) {
    mousePresent_ = e.present;
    if (!e.present) {
        // An unplugged mouse releases its buttons; nothing would ever send their ups.
        for (EdgeState& b : buttons_) {
            // Just the held buttons get an up edge. GestureTracker lifts its mouse finger in the
            // same frame, since it requires a present mouse.
            if (b.held) b.wentUp = true;
            b.held = false;
        }
    }
}

}  // namespace platform
