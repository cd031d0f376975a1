// PressFeedback: a button answers a press: while held it shrinks a little (kPressedScale), and
// each press that lands on it calls `onPress` (the scene plays its click there). Relies on the
// Button on the same object; touches nothing but the object's local scale.
#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "platform/runtime/Component.h"

namespace platform {

class Button;

class PressFeedback : public Component {
public:
    static constexpr float kPressedScale = 0.94f;
    std::function<void()> onPress;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    Button* button_ = nullptr;
    glm::vec3 rest_{1.0f};
    bool wasPressed_ = false;
};

}  // namespace platform
