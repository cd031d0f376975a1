// RotateImg: spins the image widget on its own object, every frame, by the Euler angles
// axis * (speed * frame time) about the image's own axes; (0, 0, 1) turns it in the screen plane.
// Relies on a platform::Sprite (the UI layer's image widget) on the same object, found at
// scene start. Without one it logs a line once and stays idle.
#pragma once

#include <glm/vec3.hpp>

#include "platform/runtime/Component.h"

namespace platform {
class Sprite;
}

namespace tumbrix {

class RotateImg : public platform::Component {
public:
    glm::vec3 axis{0.0f, 0.0f, 1.0f};
    float speed = 1.0f;  // degrees per second per unit of axis
    platform::Sprite* img = nullptr;

    void Start() override;
    void Update() override;
};

}  // namespace tumbrix
