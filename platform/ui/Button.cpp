// Button state, disabled look and the registry that UIInput hit-tests.
#include "platform/ui/Button.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"

#include <algorithm>

namespace platform {
namespace {
// Keeps a process-wide list of enabled buttons and matches each button's tint and sprite to its
// state. OnEnable adds a button, while OnDisable and the destructor remove it, so the list keeps
// no pointer to a destroyed one. The setters store their value and call UpdateLook, which does
// nothing until Awake has run.
std::vector<Button*>& Registry() {
    static std::vector<Button*> buttons;
    return buttons;
}
std::uint64_t NextSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}
}  // namespace

Button::Button() : serial_(NextSerial()) {}
Button::~Button() {
    Unregister();
}

Widget* Button::target() const {
    return object().GetComponent<Widget>();
}

bool Button::TakesPresses() const {
    // A button with isEnabled_ false stays in the registry, so being listed does not mean it takes
    // presses.
    if (!isEnabled_ || !isActiveAndEnabled()) return false;
    const Widget* w = target();
    return w && w->isActiveAndEnabled();
}

void Button::SetIsEnabled(bool enabled) {
    isEnabled_ = enabled;
    UpdateLook();
}

void Button::SetNormalSprite(std::string name) {
    normalSprite_ = std::move(name);
    UpdateLook();
}

void Button::Click() {
    if (TakesPresses() && onClick) onClick();
}

void Button::Awake() {
    awoken_ = true;
    if (!target()) Log("UI", "button on \"" + object().name() + "\" has no widget: nothing to press");
    // A name set before Awake is kept; only an empty one is filled from the sprite.
    if (normalSprite_.empty()) {
        if (const Sprite* s = object().GetComponent<Sprite>()) normalSprite_ = s->spriteName;
    }
    UpdateLook();
}

void Button::UpdateLook() {
    if (!awoken_) return;  // Awake applies the look once the object's components are in place
    Widget* w = target();
    if (!w) return;
    w->tint = isEnabled_ ? glm::vec4(1.0f) : disabledColor;
    if (Sprite* s = dynamic_cast<Sprite*>(w); s && !normalSprite_.empty()) s->spriteName = normalSprite_;
}

void Button::OnEnable() {
    if (registered_) return;
    Registry().push_back(this);
    registered_ = true;
}

void Button::OnDisable() {
    // A release may not arrive after hiding, so the count restarts at zero.
    pressesHeld_ = 0;
    Unregister();
}

void Button::Unregister() {
    // Also ensures that find succeeds below, as erasing end() is undefined.
    if (!registered_) return;
    auto& buttons = Registry();
    buttons.erase(std::find(buttons.begin(), buttons.end(), this));
    registered_ = false;
}

const std::vector<Button*>& Button::Enabled() {
    return Registry();
}

}  // namespace platform
