// PressFeedback: follows the button's held state each frame.
#include "platform/ui/PressFeedback.h"

#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Button.h"

namespace platform {

// Polls the button each frame but acts only on a change: Update compares the held state with
// wasPressed_, rescales from the rest_ size captured in Awake, and calls onPress on the way down
// but not on release.
void PressFeedback::Awake() {
    button_ = object().GetComponent<Button>();
    rest_ = transform().localScale();
}

void PressFeedback::Update() {
    const bool pressed = button_ != nullptr && button_->pressed() && button_->TakesPresses();
    if (pressed == wasPressed_) return;
    wasPressed_ = pressed;
    transform().SetLocalScale(pressed ? rest_ * kPressedScale : rest_);
    if (pressed && onPress) onPress();
}

void PressFeedback::OnDisable() {
    wasPressed_ = false;
    transform().SetLocalScale(rest_);
}

}  // namespace platform
