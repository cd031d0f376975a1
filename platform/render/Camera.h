// Camera: a component that looks along its object's forward axis (+z), with a perspective lens
// (vertical field of view) or an orthographic one (orthographic size = half the view's height),
// and converts between scene points, screen pixels (origin bottom-left) and rays. The aspect
// comes from the shared screen size. Relies on the runtime's Transform and CameraMath. Draws
// nothing: a backend reads the fields and matrices of the enabled cameras each frame.
#pragma once

#include "platform/physics/Ray.h"
#include "platform/render/CameraMath.h"
#include "platform/runtime/Component.h"

#include <glm/glm.hpp>
#include <vector>

namespace platform {

enum class CameraClearFlags {
    Skybox,      // the sky (the backend's sky, or the background colour when it has none), and depth
    SolidColor,  // the background colour, and depth
    Depth,       // depth only: draws over what earlier cameras left
    Nothing,     // neither colour nor depth
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height, scene units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    float depth = 0.0f;       // cameras draw in increasing depth; later ones on top
    bool taggedMain = false;  // candidate for Camera::main()

    ~Camera() override;

    float aspect() const;     // screen width / height
    CameraPose pose() const;  // the object's scene position and rotation (scale ignored)
    CameraLens lens() const;
    glm::mat4 worldToCameraMatrix() const;  // left-handed view
    glm::mat4 projectionMatrix() const;     // left-handed, OpenGL clip depth

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;   // z: depth along forward
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;  // z: depth along forward
    Ray ScreenPointToRay(const glm::vec2& pixel) const;
    Ray ScreenPointToRay(const glm::vec3& pixel) const { return ScreenPointToRay(glm::vec2(pixel)); }

    // The enabled camera of an active object tagged main that was created first; nullptr if none.
    static Camera* main();
    // Every enabled camera of an active object, by increasing depth (ties: creation order).
    static std::vector<Camera*> allCameras();
    // The same into `out` (cleared first), reusing its storage: the per-frame form.
    static void allCameras(std::vector<Camera*>& out);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Unregister();
    bool registered_ = false;
};

}  // namespace platform
