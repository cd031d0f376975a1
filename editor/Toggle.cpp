// The editor's on/off switch: see Toggle.h.
#include "editor/Toggle.h"

#include "editor/ToggleSelect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"

namespace tumbrix::editor {

// Every change of state goes through SetIsOn, whether from a press or from another toggle in the
// group, so state, face and listener stay in step.
void Toggle::Awake() {
    if (button != nullptr) button->onClick = [this] { OnClick(); };
    ShowState();
}

void Toggle::OnClick() {
    SetIsOn(group != nullptr ? true : !isOn_);
}

void Toggle::SetIsOn(bool state) {
    if (state == isOn_) return;
    // Set before the group loop, whose nested calls pass false and so stop there; the others
    // report off first.
    isOn_ = state;
    if (state && group != nullptr) {
        for (Toggle* other : group->groups) {
            if (other != nullptr && other != this) other->SetIsOn(false);
        }
    }
    ShowState();
    if (onValueChanged) onValueChanged(state);
}

void Toggle::ShowState() {
    if (face != nullptr) face->color = isOn_ ? onColor : offColor;
}

}  // namespace tumbrix::editor
