// BoxCollider's scene-space box and the process-wide registry of enabled colliders.
// Membership follows the shown/hidden steps, so a hidden object or a disabled collider is never
// cast against; the destructor also leaves the registry so no dangling pointer can stay.
#include "platform/physics/BoxCollider.h"

#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"

#include <algorithm>

namespace platform {
namespace {

std::vector<BoxCollider*>& Registry() {
    static std::vector<BoxCollider*> colliders;
    return colliders;
}

}  // namespace

BoxCollider::~BoxCollider() {
    Unregister();
}

BoxShape BoxCollider::SceneShape() const {
    const glm::mat4 toScene = transform().localToWorldMatrix();
    BoxShape shape;
    shape.centre = glm::vec3(toScene * glm::vec4(center, 1.0f));
    shape.basis = glm::mat3(toScene);
    shape.halfSize = glm::abs(size) * 0.5f;
    return shape;
}

void BoxCollider::OnEnable() {
    if (registered_) return;
    Registry().push_back(this);
    registered_ = true;
}

void BoxCollider::OnDisable() {
    Unregister();
}

void BoxCollider::Unregister() {
    if (!registered_) return;
    auto& colliders = Registry();
    colliders.erase(std::find(colliders.begin(), colliders.end(), this));
    registered_ = false;
}

const std::vector<BoxCollider*>& BoxCollider::Enabled() {
    return Registry();
}

}  // namespace platform
