// Button: makes the widget on its object pressable: the widget's rectangle is the hit area and
// its depth decides which button lies on top. Enabled buttons are kept in a process-wide
// registry for UIInput. Relies on Widget and Sprite (the normal sprite); draws nothing itself.
#pragma once

#include "platform/runtime/Component.h"

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace platform {

class Widget;

// A press that begins and ends on the same button clicks it, calling `onClick`, while the
// button takes presses: component enabled, object active, and isEnabled. A button with
// isEnabled false shows its disabled look (the widget tinted with `disabledColor`) and takes
// no click: presses pass through it to whatever lies below, as if it were not there.
class Button : public Component {
public:
    std::function<void()> onClick;
    glm::vec4 disabledColor{0.5f, 0.5f, 0.5f, 1.0f};

    Button();
    ~Button() override;

    bool isEnabled() const { return isEnabled_; }
    void SetIsEnabled(bool enabled);
    // The sprite shown while not disabled; setting it shows it on the object's Sprite at once.
    // Starts as that sprite's own name.
    const std::string& normalSprite() const { return normalSprite_; }
    void SetNormalSprite(std::string name);

    // The widget whose rectangle is the hit area: the first widget on the same object.
    Widget* target() const;
    bool TakesPresses() const;
    // Calls onClick when the button takes presses; what a press and release on it do.
    void Click();
    std::uint64_t serial() const { return serial_; }
    // Whether a pointer or finger holds this button down now (UIInput keeps it; a hidden button
    // is held by nobody). Press feedback reads it.
    bool pressed() const { return pressesHeld_ > 0; }
    void PressBegan() { ++pressesHeld_; }
    void PressEnded() {
        if (pressesHeld_ > 0) --pressesHeld_;
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static const std::vector<Button*>& Enabled();

private:
    void UpdateLook();
    void Unregister();
    bool isEnabled_ = true;
    std::string normalSprite_;
    std::uint64_t serial_;
    bool registered_ = false;
    bool awoken_ = false;
    int pressesHeld_ = 0;
};

}  // namespace platform
