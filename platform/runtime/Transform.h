// Transform: an object's place in the hierarchy and its local pose (position, rotation, scale),
// with the scene (world) pose derived through the parents. Lives by value inside its SceneObject.
// Frame: x right, y up, z forward, left-handed, angles in degrees. The math is plain GLM: a +90
// turn about y maps +z to +x, about x maps +y to +z, about z maps +x to +y; handedness is only a
// matter of the view and projection. Euler order: z first, then x, then y (q = qy * qx * qz);
// eulerAngles() returns each angle in [0, 360). The scene matrix is kept once computed and made
// again after any change of the object's own pose, its parent or an ancestor's pose.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

class SceneObject;

enum class Space { Self, World };

class Transform {
public:
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return *object_; }

    // --- hierarchy ---
    Transform* parent() const { return parent_; }
    Transform& root();
    std::size_t childCount() const { return children_.size(); }
    Transform* GetChild(std::size_t index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Re-parents under `parent` (nullptr: a root), appended as the last child. With
    // worldPositionStays the scene pose is kept (the local pose is recomputed); otherwise the
    // local pose is kept. Re-parenting under a descendant, or during a show/hide walk, asserts.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    // Finds a descendant by name or by a path of names "a/b/c", one level per name, inactive
    // children included; nullptr when there is none.
    Transform* Find(std::string_view path) const;

    // --- local pose ---
    const glm::vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p) {
        if (p == localPosition_) return;
        localPosition_ = p;
        Moved();
    }
    const glm::quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q);
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s) {
        if (s == localScale_) return;
        localScale_ = s;
        Moved();
    }
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // --- scene (world) pose ---
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    // Scale of the object in the scene, ignoring shear (product of the local scales).
    glm::vec3 lossyScale() const;
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    // --- directions in the scene ---
    glm::vec3 forward() const;  // local +z
    glm::vec3 right() const;    // local +x
    glm::vec3 up() const;       // local +y

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;  // rotation only
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;
    glm::vec3 TransformVector(const glm::vec3& local) const;  // rotation and scale

    // --- motion ---
    void Translate(const glm::vec3& delta, Space relativeTo = Space::Self);
    // Rotation by Euler angles (z, x, y order) in the object's own frame or in the scene frame.
    void Rotate(const glm::vec3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const glm::vec3& axis, float angleDegrees, Space relativeTo = Space::Self);
    // Turns about the line through `point` along `axis` (scene frame): position and rotation move.
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float angleDegrees);
    // Turns so forward points at `target` and up lies in the plane of forward and `worldUp`.
    // A target at the object's own position changes nothing; a target straight along worldUp
    // keeps the current right axis as far as possible.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0.0f, 1.0f, 0.0f));
    void LookAt(const Transform& target, const glm::vec3& worldUp = glm::vec3(0.0f, 1.0f, 0.0f));

private:
    friend class SceneObject;
    friend class Runtime;
    explicit Transform(SceneObject* object) : object_(object) {}
    void DetachFromParent();
    // The scene matrix of this object and of everything under it is out of date.
    void Moved();

    SceneObject* object_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    // The scene matrix as last computed, valid only while nothing above changed. A valid one has
    // valid ones all the way up, so an out-of-date object has only out-of-date ones below it.
    mutable glm::mat4 world_{1.0f};
    mutable bool worldValid_ = false;
};

// Euler helpers with the convention above (degrees; q = qy * qx * qz).
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& q);  // each angle in [0, 360)

}  // namespace platform
