// Camera projection math, left-handed: view space is x right, y up, z forward (into the screen).
// Screen points are in pixels with the origin at the bottom-left corner; their z is the depth
// in scene units along the camera's forward axis. Relies on glm and Ray; no scene objects.
// Clip space is OpenGL's (z from -1 at the near plane to +1 at the far plane).
#pragma once

#include "platform/physics/Ray.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

struct CameraPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // scale of the camera's object never matters
};

struct CameraLens {
    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees (perspective)
    float orthographicSize = 5.0f;  // half the view's height in scene units (orthographic)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool operator==(const CameraLens&) const = default;
};

struct ScreenRect {
    float width = 1280.0f;  // pixels
    float height = 720.0f;
    float Aspect() const { return height > 0.0f ? width / height : 1.0f; }
};

glm::mat4 ViewMatrix(const CameraPose& pose);
glm::mat4 ProjectionMatrix(const CameraLens& lens, float aspect);

// WorldToScreenPoint for many points seen by one camera: the view and projection are made once.
// Gives exactly what WorldToScreenPoint gives for each point.
class ScreenProjector {
public:
    ScreenProjector(const CameraPose& pose, const CameraLens& lens, const ScreenRect& screen);
    // With the lens's ProjectionMatrix for the screen's aspect made by the caller.
    ScreenProjector(const CameraPose& pose, const glm::mat4& projection, const ScreenRect& screen);
    glm::vec3 operator()(const glm::vec3& world) const;

private:
    glm::mat4 view_, projection_;
    ScreenRect screen_;
};

// Scene point -> (pixel x, pixel y, depth). A point level with the camera (depth 0) has no
// screen position under perspective; its x and y come out infinite or NaN, as in any engine.
glm::vec3 WorldToScreenPoint(const glm::vec3& world, const CameraPose& pose, const CameraLens& lens,
                             const ScreenRect& screen);
// (pixel x, pixel y, depth) -> the scene point at that depth in front of the camera.
glm::vec3 ScreenToWorldPoint(const glm::vec3& screenPoint, const CameraPose& pose, const CameraLens& lens,
                             const ScreenRect& screen);
// The ray from the near plane through the pixel: towards the scene point seen there under
// perspective, along the camera's forward axis when orthographic.
Ray ScreenPointToRay(const glm::vec2& pixel, const CameraPose& pose, const CameraLens& lens,
                     const ScreenRect& screen);

}  // namespace platform
