// CameraControl: framing, the 20-frame glide home, orbit, nearer/farther, zoom, pan, and the
// block-touch and water-drag casts. Relies on platform/render's Camera for rays and screen
// conversions and platform/physics' casts; single-precision arithmetic throughout, as the rig's
// thresholds (0.15, 7, the zoom band) are meant in floats.
#include "play/CameraControl.h"

#include <cmath>

#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Assert.h"
#include "platform/runtime/SceneObject.h"

namespace tumbrix {

namespace {

constexpr int kGlideFrames = 20;
constexpr float kTouchRadius = 0.3f;
constexpr const char* kBodyName = "CubeImage";
constexpr const char* kWaterName = "WaterPlane";

// The scene point of the last hit on "WaterPlane" along the camera's ray through `pixel`.
bool WaterPoint(const platform::Camera& camera, glm::vec2 pixel, glm::vec3& point) {
    bool found = false;
    for (const platform::RaycastHit& hit : platform::RaycastAll(camera.ScreenPointToRay(pixel))) {
        if (hit.object().name() == kWaterName) {
            point = hit.point;
            found = true;
        }
    }
    return found;
}

}  // namespace

void CameraControl::Awake() { main = platform::Camera::main(); }

void CameraControl::Start() { RequireRig(); }

void CameraControl::RequireRig() {
    // The camera may be built after the rig in the same scene build; it is then found here.
    if (main == nullptr) main = platform::Camera::main();
    TUMBRIX_ASSERT(main != nullptr, "CameraControl: the scene has no main camera");
    TUMBRIX_ASSERT(target != nullptr, "CameraControl: `target` (the look-at point) is not set in the scene");
}

void CameraControl::LateUpdate() {
    if (main == nullptr || target == nullptr) return;
    LookAtTarget();
}

void CameraControl::LookAtTarget() { main->transform().LookAt(target->transform().position()); }

void CameraControl::Initial(int x, int y) {
    RequireRig();
    targetHomePosition = glm::vec3(static_cast<float>(x) * 0.5f - 0.5f, 0.0f,
                                   static_cast<float>(y - 5) / 13.0f + 3.0f);
    boardX = x;
    boardY = y;
    cameraHomePosition = glm::vec3(0.0f, 6.0f, -4.0f);
    offset1 = 1.0f;
    offset2 = 1.5f;
    target->transform().SetPosition(glm::vec3(static_cast<float>(x / 2), 0.0f, static_cast<float>(y / 2)));
    main->transform().SetLocalPosition(glm::vec3(2.828f, 6.0f, -2.828f));
    LookAtTarget();
    main->fieldOfView += static_cast<float>(boardY - 5);
    homeScale = main->fieldOfView;
    Home();
}

void CameraControl::Home() {
    RequireRig();
    if (isGoingToHome) return;
    StartRoutine(GotoHome());
}

platform::Routine CameraControl::GotoHome() {
    isGoingToHome = true;
    platform::Transform& look = target->transform();
    platform::Transform& camera = main->transform();
    const glm::vec3 t0 = look.position();
    const glm::vec3 c0 = camera.localPosition();
    const float zoomStep = (homeScale - main->fieldOfView) / static_cast<float>(kGlideFrames);
    for (int i = 0; i < kGlideFrames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kGlideFrames);
        look.SetPosition(t0 + (targetHomePosition - t0) * t);
        camera.SetLocalPosition(c0 + (cameraHomePosition - c0) * t);
        main->fieldOfView += zoomStep;
        co_await platform::EndOfFrame{};
    }
    look.SetPosition(targetHomePosition);
    camera.SetLocalPosition(cameraHomePosition);
    main->fieldOfView = homeScale;
    isGoingToHome = false;
}

void CameraControl::ChangeAngle(float delta, bool fromMouse) {
    RequireRig();
    if (isGoingToHome) return;
    const float angle = fromMouse ? delta * 0.2f : delta;
    // A positive turn about the scene's up axis carries +z towards +x: clockwise seen from above.
    main->transform().RotateAround(target->transform().position(), glm::vec3(0.0f, 1.0f, 0.0f), angle);
}

void CameraControl::ChangeHeight(float delta) {
    RequireRig();
    if (std::fabs(delta) < 5.0f || isGoingToHome) return;
    const glm::vec3 eye = main->transform().position();
    const glm::vec3 look = target->transform().position();
    const glm::vec3 onLine(look.x, eye.y, look.z);
    const float m = delta * 0.02f;
    const glm::vec3 towards = onLine - eye;
    const float distance = glm::length(towards);
    glm::vec3 next;
    if (eye == onLine || (m >= 0.0f && distance <= m)) {
        next = onLine;
    } else {
        next = eye + towards / distance * m;
    }
    const float d = glm::length(onLine - next);
    if (d > 0.15f && d < 7.0f) main->transform().SetPosition(next);
}

void CameraControl::ChangeZoom(float delta, bool fromMouse) {
    RequireRig();
    if (isGoingToHome) return;
    const float f = delta > 2.0f ? 1.0f : delta - 1.0f;
    const float factor = fromMouse ? 3.0f : 15.0f;
    ConfigCameraZoom(main->fieldOfView - f * factor);
}

void CameraControl::ConfigCameraZoom(float zoom) {
    RequireRig();
    if (zoom > maxZoom) {
        main->fieldOfView = maxZoom;
    } else if (zoom < minZoom) {
        main->fieldOfView = minZoom;
    } else {
        main->fieldOfView = zoom;
    }
}

void CameraControl::Moving(glm::vec2 delta) {
    RequireRig();
    if (isGoingToHome) return;
    const glm::vec3 screen = main->WorldToScreenPoint(target->transform().position());
    const glm::vec3 world = main->ScreenToWorldPoint(glm::vec3(screen.x - delta.x, screen.y - delta.y, screen.z));
    const auto bound = [this](float value, std::int32_t size) {
        if (value < offset1) return offset1;
        if (value > static_cast<float>(size) - offset2) return static_cast<float>(size) - offset2;
        return value;
    };
    target->transform().SetPosition(glm::vec3(bound(world.x, boardX), 0.0f, bound(world.z, boardY)));
}

bool CameraControl::CheckIsTouchCube(glm::vec2 point) {
    RequireRig();
    for (const platform::RaycastHit& hit : platform::SphereCastAll(main->ScreenPointToRay(point), kTouchRadius)) {
        if (hit.object().name() == kBodyName) return true;
    }
    return false;
}

glm::vec2 CameraControl::deltaPosition(glm::vec2 point1, glm::vec2 point2) {
    RequireRig();
    glm::vec3 h1;
    glm::vec3 h2;
    if (!WaterPoint(*main, point1, h1)) return glm::vec2(0.0f);
    if (!WaterPoint(*main, point2, h2)) return glm::vec2(0.0f);
    return glm::vec2(h2.x - h1.x, h2.z - h1.z);
}

}  // namespace tumbrix
