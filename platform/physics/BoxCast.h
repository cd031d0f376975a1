// Exact cast math against one box collider in scene space: ray vs box by the slab test in the
// box's own axes, swept sphere vs box as a ray against the box's Minkowski sum with the sphere.
// Relies on glm only. Knows nothing of scene objects, layers or the collider registry.
#pragma once

#include "platform/physics/Ray.h"

#include <glm/glm.hpp>
#include <optional>

namespace platform {

// A box in scene space is a parallelepiped: centre + basis * u with |u_i| <= halfSize_i. The
// basis is the linear part of the object's local-to-scene matrix, so any rotation and scale of
// the transform chain (even the shear of a rotated child under a stretched parent) is exact.
struct BoxShape {
    glm::vec3 centre{0.0f};
    glm::mat3 basis{1.0f};     // columns: the box's local axes in scene space (scale included)
    glm::vec3 halfSize{0.5f};  // half the box's size along each local axis, >= 0

    // False for a box whose transform squashes space flat (a zero scale): it cannot be hit.
    bool IsValid() const;
};

struct CastHit {
    float distance = 0.0f;   // along the ray, scene units
    glm::vec3 point{0.0f};   // on the box surface (see the start-overlap rule of sweeps)
    glm::vec3 normal{0.0f};  // unit, pointing out of the box towards the ray / sphere
};

// Ray against box. A ray whose origin lies inside (or on) the box does not hit that box,
// the usual engine rule for ray casts: a camera inside a box still sees what lies beyond.
std::optional<CastHit> RaycastBox(const Ray& ray, const BoxShape& box);

// Sphere of `radius` swept along the ray, against the box. The first contact is reported with
// the distance travelled by the sphere's centre, the touching point on the box and the
// normal from that point towards the sphere's centre.
// A sphere that already overlaps the box at the start (its centre within `radius` of the box,
// or inside it) is reported at distance 0 with the box's point nearest to the origin (the
// origin itself when it lies inside) and the normal opposite to the sweep's direction.
// A radius of 0 or less sweeps a point, that is a ray cast with the ray's rules.
std::optional<CastHit> SphereCastBox(const Ray& ray, float radius, const BoxShape& box);

// The point of the box nearest to `p` (p itself when it lies inside), exact for any basis.
glm::vec3 ClosestPointOnBox(const glm::vec3& p, const BoxShape& box);

}  // namespace platform
