// Press routing: hit test over the enabled buttons, click on a matching release.
#include "platform/ui/UIInput.h"

#include "platform/runtime/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"

#include <string>

namespace platform {
// Tracks one press per pointer id and turns matching press and release pairs into clicks. presses_
// stores the serial of the button hit, or 0 for a miss, and later calls look the button up again
// among the enabled ones, so a button that has left that list gets neither notice nor click. A
// replaced, released or cancelled press goes through Ended, which notifies its button.
Button* UIInput::ButtonAt(const glm::vec2& pixel) {
    Button* best = nullptr;
    const Widget* bestWidget = nullptr;
    for (Button* b : Button::Enabled()) {
        if (!b->TakesPresses()) continue;
        const Widget* w = b->target();
        const UIRoot* root = w->root();
        if (!root || !w->Contains(root->ScreenToRoot(pixel))) continue;
        if (!bestWidget || w->IsAbove(*bestWidget)) {
            best = b;
            bestWidget = w;
        }
    }
    return best;
}

void UIInput::Ended(std::uint64_t serial) {
    if (serial == 0) return;
    for (Button* b : Button::Enabled()) {
        if (b->serial() == serial) b->PressEnded();
    }
}

bool UIInput::Press(int pointerId, const glm::vec2& pixel) {
    // An id already held passes even at the limit, because it replaces its own entry and the map
    // does not grow.
    if (presses_.size() >= kMaxPresses && !presses_.count(pointerId)) {
        if (!reportedStorm_) {
            Log("UI", "more than " + std::to_string(kMaxPresses) +
                          " presses held at once; further presses are ignored");
        }
        reportedStorm_ = true;
        return false;
    }
    Button* b = ButtonAt(pixel);
    if (const auto held = presses_.find(pointerId); held != presses_.end()) Ended(held->second);
    // A miss is stored too, so it counts towards the limit until it is released or cancelled.
    presses_[pointerId] = b ? b->serial() : 0;
    if (b != nullptr) b->PressBegan();
    return b != nullptr;
}

bool UIInput::Release(int pointerId, const glm::vec2& pixel) {
    const auto it = presses_.find(pointerId);
    if (it == presses_.end()) return false;
    const std::uint64_t pressed = it->second;
    // Erased before Click runs, so a click handler no longer sees this press as held. The serial
    // is copied first because erasing invalidates the iterator.
    presses_.erase(it);
    if (presses_.empty()) reportedStorm_ = false;
    if (pressed == 0) return false;
    Ended(pressed);
    Button* under = ButtonAt(pixel);
    // Sliding off the button before releasing gives no click, yet the call still returns true.
    if (under && under->serial() == pressed) under->Click();
    return true;
}

void UIInput::Cancel(int pointerId) {
    if (const auto held = presses_.find(pointerId); held != presses_.end()) Ended(held->second);
    presses_.erase(pointerId);
}

bool UIInput::IsPressTaken(int pointerId) const {
    const auto it = presses_.find(pointerId);
    return it != presses_.end() && it->second != 0;
}

}  // namespace platform
