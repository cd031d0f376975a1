// CameraControl: framing, the 20-frame glide home, orbit, nearer/farther, zoom, pan, and the
// block-touch and water-drag casts. Relies on platform/render's Camera for rays and screen
// conversions and platform/physics' casts; single-precision arithmetic throughout, as the rig's
// thresholds (0.15, 7, the zoom band) are meant in floats.
#include "play/CameraControl.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraMath.h"
#include "platform/render/ScreenSize.h"
#include "platform/runtime/Assert.h"
#include "platform/runtime/SceneObject.h"

namespace tumbrix {

namespace {

constexpr int kGlideFrames = 20;
constexpr float kTouchRadius = 0.3f;
constexpr float kSamePoint = 1e-5f;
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

// Framing of the home view (the camera's parent is the rig's to pose, once per board):
// the parent sits on the home look-at point, tipped up about x by the flattest of these angles
// and scaled by the smallest factor for which the whole board shows below the top bar, with the
// camera close enough to the look-at line that the player can still move it nearer and farther.
constexpr float kTipStep = 2.5f;  // degrees
constexpr float kMaxTip = 30.0f;
constexpr float kScaleStep = 0.05f;
constexpr float kMaxScale = 8.0f;
constexpr float kMaxHomeDistance = 6.5f;  // the rig drops moves that end 7 or more away
// The part of the screen the board must lie in, as fractions (origin bottom-left), with a margin
// on three sides; the top seventh belongs to the top bar.
constexpr float kViewLeft = 0.05f;
constexpr float kViewRight = 0.95f;
constexpr float kViewBottom = 0.06f;
constexpr float kViewTop = 0.85f;
// What must show besides the board's surface: the tiles' undersides and obstacle tops on the
// near row (nearest the camera, so largest), and a block of length 2 standing on the far row.
constexpr float kTileUnderside = -0.5f;
constexpr float kObstacleTop = 1.0f;
constexpr float kFarBlockHeight = 2.0f;

glm::quat LookRotation(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 f = glm::normalize(to - from);
    const glm::vec3 r = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), f));
    return glm::quat_cast(glm::mat3(r, glm::cross(f, r), f));
}

bool BoardFits(int x, int y, const platform::CameraPose& pose, const platform::CameraLens& lens,
               const platform::ScreenRect& screen) {
    const float left = -0.5f;
    const float right = static_cast<float>(x) - 0.5f;
    const float nearRow = -0.5f;
    const float farRow = static_cast<float>(y) - 0.5f;
    const glm::vec3 corners[] = {
        {left, kTileUnderside, nearRow},
        {right, kTileUnderside, nearRow},
        {left, 0.0f, nearRow},
        {right, 0.0f, nearRow},
        {left, kObstacleTop, nearRow},
        {right, kObstacleTop, nearRow},
        {left, 0.0f, farRow},
        {right, 0.0f, farRow},
        {left, kFarBlockHeight, farRow},
        {right, kFarBlockHeight, farRow},
    };
    for (const glm::vec3& corner : corners) {
        const glm::vec3 p = platform::WorldToScreenPoint(corner, pose, lens, screen);
        if (!(p.z > lens.nearClipPlane)) return false;
        if (!(p.x >= kViewLeft * screen.width && p.x <= kViewRight * screen.width)) return false;
        if (!(p.y >= kViewBottom * screen.height && p.y <= kViewTop * screen.height)) return false;
    }
    return true;
}

}  // namespace

void CameraControl::Awake() {
    main = platform::Camera::main();
}

void CameraControl::Start() {
    RequireRig();
}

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

void CameraControl::LookAtTarget() {
    main->transform().LookAt(target->transform().position());
}

void CameraControl::Initial(int x, int y) {
    RequireRig();
    targetHomePosition =
        glm::vec3(static_cast<float>(x) * 0.5f - 0.5f, 0.0f, static_cast<float>(y - 5) / 13.0f + 3.0f);
    boardX = x;
    boardY = y;
    cameraHomePosition = glm::vec3(0.0f, 6.0f, -4.0f);
    offset1 = 1.0f;
    offset2 = 1.5f;
    PoseParentForBoard(main->fieldOfView + static_cast<float>(boardY - 5));
    target->transform().SetPosition(glm::vec3(static_cast<float>(x / 2), 0.0f, static_cast<float>(y / 2)));
    main->transform().SetLocalPosition(glm::vec3(2.828f, 6.0f, -2.828f));
    LookAtTarget();
    main->fieldOfView += static_cast<float>(boardY - 5);
    homeScale = main->fieldOfView;
    Home();
}

void CameraControl::PoseParentForBoard(float homeFieldOfView) {
    platform::Transform* parent = main->transform().parent();
    if (parent == nullptr) return;
    platform::CameraLens lens = main->lens();
    lens.fieldOfView = homeFieldOfView;
    const platform::ScreenRect screen = platform::GetScreenSize();
    glm::quat tip(1.0f, 0.0f, 0.0f, 0.0f);
    float scale = 1.0f;
    for (float degrees = 0.0f; degrees <= kMaxTip; degrees += kTipStep) {
        tip = glm::angleAxis(glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f));
        for (scale = 1.0f; scale <= kMaxScale; scale += kScaleStep) {
            const glm::vec3 eye = targetHomePosition + tip * (cameraHomePosition * scale);
            if (glm::length(glm::vec2(eye.x - targetHomePosition.x, eye.z - targetHomePosition.z)) >
                kMaxHomeDistance)
                break;
            const platform::CameraPose pose{eye, LookRotation(eye, targetHomePosition)};
            if (BoardFits(boardX, boardY, pose, lens, screen)) {
                parent->SetPosition(targetHomePosition);
                parent->SetRotation(tip);
                parent->SetLocalScale(glm::vec3(scale));
                return;
            }
        }
    }
    // Larger than any board the game ships: the steepest, farthest view within reach.
    parent->SetPosition(targetHomePosition);
    parent->SetRotation(tip);
    parent->SetLocalScale(glm::vec3(std::max(1.0f, scale - kScaleStep)));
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
    // A camera within float noise of the line counts as on it: there is no direction to move in.
    if (distance < kSamePoint || (m >= 0.0f && distance <= m)) {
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
    const glm::vec3 world =
        main->ScreenToWorldPoint(glm::vec3(screen.x - delta.x, screen.y - delta.y, screen.z));
    const auto bound = [this](float value, std::int32_t size) {
        if (value < offset1) return offset1;
        if (value > static_cast<float>(size) - offset2) return static_cast<float>(size) - offset2;
        return value;
    };
    target->transform().SetPosition(glm::vec3(bound(world.x, boardX), 0.0f, bound(world.z, boardY)));
}

bool CameraControl::CheckIsTouchCube(glm::vec2 point) {
    RequireRig();
    for (const platform::RaycastHit& hit :
         platform::SphereCastAll(main->ScreenPointToRay(point), kTouchRadius)) {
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
