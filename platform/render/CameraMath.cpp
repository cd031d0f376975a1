// Left-handed view and projection, and the conversions between screen and scene points.
// The view matrix is the inverse of the camera's rigid pose; projections use glm's LH, [-1, 1]
// depth forms, so a camera looking along +z sees +x on the right of the screen.
#include "platform/render/CameraMath.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace platform {
namespace {

// Pixel -> normalised device x, y in [-1, 1].
glm::vec2 ToNdc(const glm::vec2& pixel, const ScreenRect& screen) {
    return {pixel.x / screen.width * 2.0f - 1.0f, pixel.y / screen.height * 2.0f - 1.0f};
}

// Half the view's width and height at `depth` in front of the camera.
glm::vec2 HalfExtentAt(float depth, const CameraLens& lens, float aspect) {
    const float halfHeight =
        lens.orthographic ? lens.orthographicSize : depth * std::tan(glm::radians(lens.fieldOfView) * 0.5f);
    return {halfHeight * aspect, halfHeight};
}

}  // namespace

glm::mat4 ViewMatrix(const CameraPose& pose) {
    const glm::mat4 world =
        glm::translate(glm::mat4(1.0f), pose.position) * glm::mat4_cast(glm::normalize(pose.rotation));
    return glm::inverse(world);
}

glm::mat4 ProjectionMatrix(const CameraLens& lens, float aspect) {
    if (lens.orthographic) {
        const float h = lens.orthographicSize, w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, lens.nearClipPlane, lens.farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(lens.fieldOfView), aspect, lens.nearClipPlane,
                                 lens.farClipPlane);
}

ScreenProjector::ScreenProjector(const CameraPose& pose, const CameraLens& lens, const ScreenRect& screen)
    : view_(ViewMatrix(pose)), projection_(ProjectionMatrix(lens, screen.Aspect())), screen_(screen) {}

ScreenProjector::ScreenProjector(const CameraPose& pose, const glm::mat4& projection,
                                 const ScreenRect& screen)
    : view_(ViewMatrix(pose)), projection_(projection), screen_(screen) {}

glm::vec3 ScreenProjector::operator()(const glm::vec3& world) const {
    const glm::vec4 view = view_ * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projection_ * view;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc.x + 1.0f) * 0.5f * screen_.width, (ndc.y + 1.0f) * 0.5f * screen_.height, view.z};
}

glm::vec3 WorldToScreenPoint(const glm::vec3& world, const CameraPose& pose, const CameraLens& lens,
                             const ScreenRect& screen) {
    return ScreenProjector(pose, lens, screen)(world);
}

glm::vec3 ScreenToWorldPoint(const glm::vec3& screenPoint, const CameraPose& pose, const CameraLens& lens,
                             const ScreenRect& screen) {
    const glm::vec2 ndc = ToNdc(glm::vec2(screenPoint), screen);
    const glm::vec2 half = HalfExtentAt(screenPoint.z, lens, screen.Aspect());
    const glm::vec3 local(ndc.x * half.x, ndc.y * half.y, screenPoint.z);
    return pose.position + glm::normalize(pose.rotation) * local;
}

Ray ScreenPointToRay(const glm::vec2& pixel, const CameraPose& pose, const CameraLens& lens,
                     const ScreenRect& screen) {
    const glm::vec3 onNear = ScreenToWorldPoint(glm::vec3(pixel, lens.nearClipPlane), pose, lens, screen);
    if (lens.orthographic) return Ray(onNear, glm::normalize(pose.rotation) * glm::vec3(0.0f, 0.0f, 1.0f));
    return Ray(onNear, onNear - pose.position);
}

}  // namespace platform
