// Cast queries against every enabled box collider: RaycastAll and SphereCastAll, with no distance
// limit. Colliders on the ignore-ray-casts layer and colliders of inactive objects are skipped.
// Relies on BoxCollider's registry and the exact math of BoxCast. Queries only.
#pragma once

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Ray.h"

#include <glm/glm.hpp>
#include <vector>

namespace platform {

class SceneObject;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    BoxCollider* collider = nullptr;  // valid until the collider's object is destroyed

    SceneObject& object() const { return collider->object(); }
};

// Hits come sorted by distance, nearest first; equal distances keep the colliders' enabling
// order. A ray starting inside a box does not hit that box; a sphere that overlaps a box at
// the start hits it at distance 0 (see BoxCast.h for the point and normal then).
std::vector<RaycastHit> RaycastAll(const Ray& ray);
// A radius of 0 or less casts a ray (the radius is meant to be positive; a negative one logs).
std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius);

}  // namespace platform
