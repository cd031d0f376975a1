// BoxCollider: a box in its object's local space (centre and size) that ray and sphere casts can
// hit, under any rotation and scale of the transform chain. Enabled colliders of active objects
// are kept in one process-wide registry, in the order they were enabled. Relies on the runtime's
// Component and Transform. Queries only: no simulation, no contacts, no triggers.
#pragma once

#include "platform/physics/BoxCast.h"
#include "platform/runtime/Component.h"

#include <glm/glm.hpp>
#include <vector>

namespace platform {

class BoxCollider : public Component {
public:
    glm::vec3 center{0.0f};  // in the object's local space
    glm::vec3 size{1.0f};    // in the object's local space; a zero extent makes a flat patch

    ~BoxCollider() override;

    // The box in scene space as it stands now (the transform chain is read on every call).
    BoxShape SceneShape() const;

    void OnEnable() override;
    void OnDisable() override;

    // Every collider that is enabled on an object active in the hierarchy, in enabling order.
    static const std::vector<BoxCollider*>& Enabled();

private:
    friend struct PhysicsQueries;
    void Unregister();
    bool registered_ = false;
    mutable bool reportedFlat_ = false;  // a zero-scale transform was logged once
};

}  // namespace platform
