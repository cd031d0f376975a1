// Two-picture button: the picture and the button's normal sprite always change together, so
// the button's own look never falls back to the other picture.
#include "frontend/ToggleButton.h"

#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"

namespace tumbrix {

void ToggleButton::OnImage() {
    Show(OnImageName);
}
void ToggleButton::OffImage() {
    Show(OffImageName);
}

void ToggleButton::Show(const std::string& name) {
    if (image != nullptr) image->spriteName = name;
    if (button != nullptr) button->SetNormalSprite(name);
}

}  // namespace tumbrix
