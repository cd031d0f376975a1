// Camera fields to math, and the registry of enabled cameras behind main() and allCameras().
#include "platform/render/Camera.h"

#include "platform/render/ScreenSize.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"

#include <algorithm>

namespace platform {
namespace {
// Keeps the list of enabled cameras and passes each camera's fields, pose and the current screen
// size to the CameraMath functions. OnEnable adds a camera to the list; OnDisable and the
// destructor take it out, so the list holds no pointer to a destroyed camera. main() and
// allCameras() read that list and filter it by active object at each call. Matrices and
// conversions are computed anew every time, so field changes take effect at once.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera::~Camera() {
    Unregister();
}

float Camera::aspect() const {
    return GetScreenSize().Aspect();
}

CameraPose Camera::pose() const {
    return CameraPose{transform().position(), transform().rotation()};
}

CameraLens Camera::lens() const {
    CameraLens l;
    l.orthographic = orthographic;
    l.fieldOfView = fieldOfView;
    l.orthographicSize = orthographicSize;
    l.nearClipPlane = nearClipPlane;
    l.farClipPlane = farClipPlane;
    return l;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    return ViewMatrix(pose());
}
glm::mat4 Camera::projectionMatrix() const {
    return ProjectionMatrix(lens(), aspect());
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return platform::WorldToScreenPoint(world, pose(), lens(), GetScreenSize());
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return platform::ScreenToWorldPoint(screen, pose(), lens(), GetScreenSize());
}

Ray Camera::ScreenPointToRay(const glm::vec2& pixel) const {
    return platform::ScreenPointToRay(pixel, pose(), lens(), GetScreenSize());
}

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : Registry()) {
        if (!c->taggedMain || !c->object().activeInHierarchy()) continue;
        // The lowest object id wins, so the result does not depend on the order in which cameras
        // were enabled.
        if (!best || c->object().id() < best->object().id()) best = c;
    }
    return best;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras;
    allCameras(cameras);
    return cameras;
}

void Camera::allCameras(std::vector<Camera*>& cameras) {
    cameras.clear();
    for (Camera* c : Registry()) {
        if (c->object().activeInHierarchy()) cameras.push_back(c);
    }
    std::sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        // The id breaks ties because std::sort may reorder cameras of equal depth, which could
        // change the drawing order between frames.
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->object().id() < b->object().id();
    });
}

void Camera::OnEnable() {
    if (registered_) return;
    Registry().push_back(this);
    registered_ = true;
}

void Camera::OnDisable() {
    Unregister();
}

void Camera::Unregister() {
    // Makes the second call harmless when the destructor follows OnDisable; without it, find would
    // return end() and erasing that is undefined.
    if (!registered_) return;
    auto& cameras = Registry();
    cameras.erase(std::find(cameras.begin(), cameras.end(), this));
    registered_ = false;
}

}  // namespace platform
