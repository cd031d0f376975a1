// ToggleButton: swaps a button's picture between two sprite names, the "on" and the "off" look.
// Relies on a platform Button and Sprite set in the scene (usually the same object's); decides
// nothing itself: controls in the scene call OnImage / OffImage.
#pragma once

#include <string>

#include "platform/runtime/Component.h"

namespace platform {
class Button;
class Sprite;
}  // namespace platform

namespace tumbrix {

class ToggleButton : public platform::Component {
public:
    platform::Button* button = nullptr;
    platform::Sprite* image = nullptr;
    std::string OnImageName;
    std::string OffImageName;

    // The sprite of `image` and the normal sprite of `button` become OnImageName.
    void OnImage();
    // The same with OffImageName.
    void OffImage();

private:
    void Show(const std::string& name);
};

}  // namespace tumbrix
