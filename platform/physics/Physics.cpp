// RaycastAll / SphereCastAll over the collider registry. The registry is copied before casting
// so that nothing a caller does with the hits can disturb the walk.
#include "platform/physics/Physics.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/SceneObject.h"

#include <algorithm>
#include <string>

namespace platform {

// Runs one cast function over a snapshot of the enabled colliders and returns the hits nearest
// first. RaycastAll and SphereCastAll differ only in the function they pass in; filtering, shape
// building and sorting are shared here. Each shape is rebuilt from the collider's current
// transform on every query. Being BoxCollider's friend lets this struct set the collider's
// reportedFlat_ flag.
struct PhysicsQueries {
    template <class Cast>
    static std::vector<RaycastHit> CastAll(Cast&& cast) {
        std::vector<RaycastHit> hits;
        const std::vector<BoxCollider*> colliders = BoxCollider::Enabled();
        for (BoxCollider* collider : colliders) {
            const SceneObject& obj = collider->object();
            if (obj.layer() == kLayerIgnoreRaycast || !obj.activeInHierarchy()) continue;
            const BoxShape shape = collider->SceneShape();
            if (!shape.IsValid()) {
                // Casts may run often, so the flag limits the message to one per collider; nothing
                // here clears it again.
                if (!collider->reportedFlat_) {
                    collider->reportedFlat_ = true;
                    Log("Physics", "collider on \"" + obj.name() + "\" has a zero scale and cannot be hit");
                }
                continue;
            }
            if (const auto hit = cast(shape)) {
                hits.push_back(RaycastHit{hit->point, hit->normal, hit->distance, collider});
            }
        }
        // The sort must be stable, since hits at equal distance have to keep the registry's order.
        std::stable_sort(hits.begin(), hits.end(),
                         [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
        return hits;
    }
};

std::vector<RaycastHit> RaycastAll(const Ray& ray) {
    return PhysicsQueries::CastAll([&](const BoxShape& shape) { return RaycastBox(ray, shape); });
}

std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius) {
    if (radius < 0.0f)
        Log("Physics", "SphereCastAll with a negative radius " + std::to_string(radius) + " casts a ray");
    return PhysicsQueries::CastAll([&](const BoxShape& shape) { return SphereCastBox(ray, radius, shape); });
}

}  // namespace platform
