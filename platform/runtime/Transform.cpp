// Transform math (GLM) and hierarchy bookkeeping. Scene poses are recomputed from the parents
// on every call; nothing is cached, so there is nothing to invalidate.
#include "platform/runtime/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/runtime/Assert.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace platform {

namespace {
// Keeps local poses as the source of truth and derives scene poses by walking up through the
// parents. Setters for scene values convert into the parent's frame and store a local value, then
// call Moved, which marks the cached matrices of the subtree out of date. localToWorldMatrix
// rebuilds such a matrix on demand, and point conversions go through it, while rotation and scale
// are multiplied up the chain on each call. SetParent ties both halves together, since it changes
// the hierarchy and may have to recompute the local pose.
constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};

// fmod keeps the sign of its input, hence the added turn: -450 becomes -90 and then 270.
float WrapDegrees(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    // Rounding leaves tiny negative angles as 359.99999..; they are 0.
    if (a >= 360.0f - 1e-4f) a = 0.0f;
    return a;
}

// Divides per axis and gives 0 where the divisor is 0, so a parent flattened on one axis yields a
// local scale of 0 there instead of infinity or NaN.
glm::vec3 SafeDivide(const glm::vec3& a, const glm::vec3& b) {
    return {b.x != 0.0f ? a.x / b.x : 0.0f, b.y != 0.0f ? a.y / b.y : 0.0f, b.z != 0.0f ? a.z / b.z : 0.0f};
}
}  // namespace

glm::quat EulerToQuat(const glm::vec3& degrees) {
    const glm::quat qx = glm::angleAxis(glm::radians(degrees.x), kRight);
    const glm::quat qy = glm::angleAxis(glm::radians(degrees.y), kUp);
    const glm::quat qz = glm::angleAxis(glm::radians(degrees.z), kForward);
    return qy * qx * qz;
}

// Returns one of the angle triples that give this rotation, not always the one it was made from.
// The arcsine keeps x within 90 degrees of 0, so (120, 0, 0) comes back as (60, 180, 180).
glm::vec3 QuatToEuler(const glm::quat& q) {
    // M = Ry * Rx * Rz; glm matrices are column-major: m[column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // This element is -sin(x). Rounding can push it slightly past 1, where asin would return NaN,
    // hence the clamp.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    if (std::abs(sinX) < 0.99999f) {
        // Both arguments carry the same factor cos(x), which cancels in atan2; near x = +-90 it
        // vanishes, so that case is split off.
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // x at +-90 degrees: y and z turn about the same axis; all of it goes to y
        // At x = 90 only y - z can be recovered, so y = 50 with z = 20 comes back as y = 30 and z
        // = 0; at x = -90 it is y + z, here 70.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

// ---------------------------------------------------------------- hierarchy

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(std::size_t index) const {
    TUMBRIX_ASSERT(index < children_.size(), "Transform::GetChild index out of range");
    return children_[index];
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

void Transform::DetachFromParent() {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    // Relies on parent_ and the parent's child list always changing together, so the search must
    // find this entry. Erasing keeps the order of the remaining siblings.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
    Moved();
}

// Stopping at an object already out of date keeps repeated moves cheap: the subtree is walked
// once, then not again until a matrix below is asked for.
void Transform::Moved() {
    if (!worldValid_) return;  // and so is everything below
    worldValid_ = false;
    for (Transform* child : children_) child->Moved();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    Runtime& runtime = object_->runtime();
    // This call edits child lists and ends in RefreshActive, so it must not begin in the middle of
    // such a walk.
    TUMBRIX_ASSERT(runtime.activationWalkDepth_ == 0,
                   "SetParent while objects are being shown or hidden (from OnEnable/OnDisable)");
    TUMBRIX_ASSERT(!object_->destroyed_, "SetParent on a destroyed object");
    TUMBRIX_ASSERT(parent == nullptr || !parent->object().destroyed_, "SetParent under a destroyed object");
    // IsChildOf is true for the object itself as well, so this one check rules out every cycle;
    // root() would never end on one.
    TUMBRIX_ASSERT(parent == nullptr || !parent->IsChildOf(*this),
                   "SetParent under the object itself or one of its descendants");
    if (parent == parent_) return;
    // The scene pose has to be read while the old parent is still linked, as these getters go
    // through parent_.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_ != nullptr) parent_->children_.push_back(this);
    // Needed even after DetachFromParent, which returns early for a former root and then marks
    // nothing.
    Moved();
    // For example, a root at (5, 0, 0) with scale 1 put under an unrotated parent at (2, 0, 0)
    // with scale 2 gets local position (1.5, 0, 0) and local scale 0.5.
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        localScale_ = parent_ != nullptr ? SafeDivide(worldScale, parent_->lossyScale()) : worldScale;
        Moved();
    }
    // A parent already waiting for destruction takes its new child along.
    if (parent_ != nullptr && parent_->object().destroyRequested()) {
        runtime.RequestDestroy(*object_);
    }
    // activeInHierarchy depends on the parents, so it may differ under the new one.
    runtime.RefreshActive(*object_);
}

// Takes the first child of a matching name at each level and never backtracks: with two children
// "a", "a/b" is looked up under the first only. An empty path gives nullptr, and a trailing slash
// is ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* child : current->children_) {
            if (child->object().name() == name) {
                next = child;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

// ---------------------------------------------------------------- poses

void Transform::SetLocalRotation(const glm::quat& q) {
    // Kept at unit length because the matrix conversion and the products up the chain assume it.
    localRotation_ = glm::normalize(q);
    Moved();
}

glm::vec3 Transform::localEulerAngles() const {
    return QuatToEuler(localRotation_);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation_ = EulerToQuat(degrees);
    Moved();
}

glm::vec3 Transform::position() const {
    return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& p) {
    SetLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(p) : p);
}

glm::quat Transform::rotation() const {
    return parent_ != nullptr ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const glm::quat& q) {
    const glm::quat n = glm::normalize(q);
    // Scene rotation is parent * local, so local is inverse(parent) * scene: under a parent turned
    // 90 degrees about y, a wanted 120 about y is stored as 30.
    localRotation_ = parent_ != nullptr ? glm::normalize(glm::inverse(parent_->rotation()) * n) : n;
    Moved();
}

glm::vec3 Transform::eulerAngles() const {
    return QuatToEuler(rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuat(degrees));
}

glm::vec3 Transform::lossyScale() const {
    return parent_ != nullptr ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    SetPosition(p);
    SetRotation(q);
}

glm::vec3 Transform::forward() const {
    return rotation() * kForward;
}
glm::vec3 Transform::right() const {
    return rotation() * kRight;
}
glm::vec3 Transform::up() const {
    return rotation() * kUp;
}

glm::mat4 Transform::localToWorldMatrix() const {
    if (!worldValid_) {
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                                glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
        // Asking the parent first brings the whole chain above up to date before this matrix
        // counts as valid, which is the invariant that lets Moved stop early.
        world_ = parent_ != nullptr ? parent_->localToWorldMatrix() * local : local;
        worldValid_ = true;
    }
    return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    // With w = 1 the translation applies; TransformVector passes 0 to leave it out.
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    return rotation() * local;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

glm::vec3 Transform::TransformVector(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 0.0f));
}

// ---------------------------------------------------------------- motion

void Transform::Translate(const glm::vec3& delta, Space relativeTo) {
    // The delta is turned but not scaled, so (0, 0, 2) in Self space moves 2 scene units along
    // forward whatever the object's scale.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space relativeTo) {
    const glm::quat q = EulerToQuat(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the scene branch multiplies
        // on the left.
        localRotation_ = glm::normalize(localRotation_ * q);
        Moved();
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::Rotate(const glm::vec3& axis, float angleDegrees, Space relativeTo) {
    if (glm::dot(axis, axis) == 0.0f) return;  // no axis, no turn
    const glm::quat q = glm::angleAxis(glm::radians(angleDegrees), glm::normalize(axis));
    if (relativeTo == Space::Self) {
        localRotation_ = glm::normalize(localRotation_ * q);
        Moved();
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float angleDegrees) {
    if (glm::dot(axis, axis) == 0.0f) return;  // no axis, no turn
    const glm::quat q = glm::angleAxis(glm::radians(angleDegrees), glm::normalize(axis));
    // Swings the offset from the point: around the origin, 90 degrees about y takes (0, 0, 1) to
    // (1, 0, 0). The rotation below then turns the object by the same amount.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 toTarget = target - position();
    // Compares a squared length, so targets nearer than about 1e-6 units count as the object's own
    // position.
    if (glm::dot(toTarget, toTarget) < 1e-12f) return;
    const glm::vec3 f = glm::normalize(toTarget);
    glm::vec3 r = glm::cross(worldUp, f);
    if (glm::dot(r, r) < 1e-12f) {
        // Looking along worldUp: keep the current right axis as far as it is perpendicular.
        r = right() - f * glm::dot(right(), f);
        // If the right axis itself lies along f, nothing is left of it; the up axis is then
        // perpendicular to f and serves instead.
        if (glm::dot(r, r) < 1e-12f) r = glm::cross(up(), f);
    }
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    // The columns are the images of local x, y and z, so they must be perpendicular unit vectors
    // in this order.
    SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

void Transform::LookAt(const Transform& target, const glm::vec3& worldUp) {
    LookAt(target.position(), worldUp);
}

}  // namespace platform
