// ScalePulse: a short swell of its object's scale that settles back (the move counter when a roll
// is refused). Play() starts it again from the peak; the object's own scale is the rest size.
// Relies on the runtime's frame time; touches nothing but the object's local scale.
#pragma once

#include <glm/vec3.hpp>

#include "platform/runtime/Component.h"

namespace platform {

class ScalePulse : public Component {
public:
    float peak = 1.3f;     // scale factor at the start of a pulse
    float seconds = 0.3f;  // back at rest after this

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void Play();
    bool playing() const { return left_ > 0.0f; }

private:
    glm::vec3 rest_{1.0f};
    float left_ = 0.0f;
};

}  // namespace platform
