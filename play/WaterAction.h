// WaterAction: scrolls the five textures of its object's water material ("_Texture1",
// "_Texture2", "_BumpMap1", "_BumpMap2", "_DistortionMap") at steady speeds, from the game's
// running time. Relies on a MeshRenderer on the same object (its own material copy is used, so
// other water sharing the material stays still). Draws nothing and never wraps the offsets.
#pragma once

#include <glm/glm.hpp>

#include "platform/runtime/Component.h"

namespace platform {
class Material;
}

namespace tumbrix {

class WaterAction : public platform::Component {
public:
    // Speeds set in the scene, in texture units per second times 10 (divided by 10 at Start).
    glm::vec2 texture1Speed{0.0f};
    glm::vec2 texture2Speed{0.0f};
    glm::vec2 bumpMap1Speed{0.0f};
    glm::vec2 bumpMap2Speed{0.0f};
    glm::vec2 distort1Speed{0.0f};

    // Offsets of this frame: the game's running time times each speed.
    glm::vec2 texture1UV{0.0f};
    glm::vec2 texture2UV{0.0f};
    glm::vec2 bumpMap1UV{0.0f};
    glm::vec2 bumpMap2UV{0.0f};
    glm::vec2 distort1UV{0.0f};

    void Start() override;
    void Update() override;

private:
    platform::Material* material_ = nullptr;  // the renderer's own copy, from Start
};

}  // namespace tumbrix
