// CameraControl: framing, the 20-frame glide home, orbit, nearer/farther, zoom, pan, and the
// block-touch and water-drag casts. Relies on platform/render's Camera for rays and screen
// conversions and platform/physics' casts; single-precision arithmetic throughout, as the rig's
// thresholds (0.15, 7, the zoom band) are meant in floats.
#include "play/CameraControl.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/physics/Physics.h"
#include "platform/physics/Ray.h"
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

// The point where the camera's ray through `pixel` meets the board's plane (height 0), if it
// meets it in front of the camera.
bool BoardPlanePoint(const platform::Camera& camera, glm::vec2 pixel, glm::vec3& point) {
    const platform::Ray ray = camera.ScreenPointToRay(pixel);
    if (!(std::fabs(ray.direction.y) > 1e-6f)) return false;
    const float t = -ray.origin.y / ray.direction.y;
    if (!(t > 0.0f) || !std::isfinite(t)) return false;
    point = ray.GetPoint(t);
    return true;
}

// Framing of the home view (the camera's parent is the rig's to pose, once per board): the
// parent sits on the home look-at point, turned about x so that the home position looks down
// on the board at kHomeElevation, and scaled by the smallest factor for which the whole board
// shows inside the view area below the top bar. The look-at point sits on the board's middle
// column, a little nearer or farther along the board so that the board's picture is centred
// in the view area (perspective draws the near rows larger than the far ones).
constexpr float kHomeElevation = 50.0f;  // degrees above the board's plane: blocks show their height
constexpr float kMinScale = 0.2f;
constexpr float kMaxScale = 12.0f;
constexpr int kScaleSearchSteps = 24;
constexpr float kCentreStep = 0.05f;  // look-at point steps along the board, scene units
constexpr float kMaxCentreShift = 2.0f;
// What must show besides the board's surface: the tiles' undersides on the near row (nearest
// the camera, so largest), and the block standing anywhere (obstacles are lower).
constexpr float kTileUnderside = -0.5f;
// A quarter turn is taken only when it shows the board this much larger (its rig this much
// smaller), so that a board that suits both ways keeps the usual view from its near side.
constexpr float kTurnGain = 0.85f;

glm::quat LookRotation(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 f = glm::normalize(to - from);
    const glm::vec3 r = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), f));
    return glm::quat_cast(glm::mat3(r, glm::cross(f, r), f));
}

// The screen box (min, max in pixels) of what the home view must show, or false when a part of
// it lies behind the camera.
bool BoardBox(int x, int y, float kBlockHeight, const platform::CameraPose& pose, const glm::mat4& projection,
              const platform::CameraLens& lens, const platform::ScreenRect& screen, glm::vec2& lo,
              glm::vec2& hi) {
    const float left = -0.5f;
    const float right = static_cast<float>(x) - 0.5f;
    const float nearRow = -0.5f;
    const float farRow = static_cast<float>(y) - 0.5f;
    const glm::vec3 corners[] = {
        {left, kTileUnderside, nearRow},
        {right, kTileUnderside, nearRow},
        {left, kBlockHeight, nearRow},
        {right, kBlockHeight, nearRow},
        {left, 0.0f, farRow},
        {right, 0.0f, farRow},
        {left, kBlockHeight, farRow},
        {right, kBlockHeight, farRow},
    };
    lo = glm::vec2(1e30f);
    hi = glm::vec2(-1e30f);
    const platform::ScreenProjector project(pose, projection, screen);
    for (const glm::vec3& corner : corners) {
        const glm::vec3 p = project(corner);
        if (!(p.z > lens.nearClipPlane)) return false;
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    return true;
}

bool InsideViewArea(glm::vec2 lo, glm::vec2 hi, const glm::vec4& area, const platform::ScreenRect& screen) {
    return lo.x >= area.x * screen.width && hi.x <= area.z * screen.width && lo.y >= area.y * screen.height &&
           hi.y <= area.w * screen.height;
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
    boardX = x;
    boardY = y;
    cameraHomePosition = glm::vec3(0.0f, 6.0f, -4.0f);
    offset1 = 1.0f;
    offset2 = 1.5f;
    // The home look-at point: the board's middle, moved along the board so that the home view
    // centres the board's picture (see PoseParentForBoard).
    targetHomePosition = PoseParentForBoard(main->fieldOfView + static_cast<float>(boardY - 5));
    target->transform().SetPosition(glm::vec3(static_cast<float>(x / 2), 0.0f, static_cast<float>(y / 2)));
    main->transform().SetLocalPosition(glm::vec3(2.828f, 6.0f, -2.828f));
    LookAtTarget();
    main->fieldOfView += static_cast<float>(boardY - 5);
    homeScale = main->fieldOfView;
    Home();
}

float CameraControl::RigScale() const {
    const platform::Transform* parent = main != nullptr ? main->transform().parent() : nullptr;
    if (parent == nullptr) return 1.0f;
    const float scale = parent->lossyScale().x;
    return scale > 0.0f && std::isfinite(scale) ? scale : 1.0f;
}

glm::vec3 CameraControl::PoseParentForBoard(float homeFieldOfView) {
    const glm::vec3 middle((static_cast<float>(boardX) - 1.0f) * 0.5f, 0.0f,
                           (static_cast<float>(boardY) - 1.0f) * 0.5f);
    platform::Transform* parent = main->transform().parent();
    if (parent == nullptr) return middle;
    platform::CameraLens lens = main->lens();
    lens.fieldOfView = homeFieldOfView;
    const platform::ScreenRect screen = platform::GetScreenSize();

    const float homeElevation = glm::degrees(std::atan2(cameraHomePosition.y, -cameraHomePosition.z));
    const glm::quat tip =
        glm::angleAxis(glm::radians(kHomeElevation - homeElevation), glm::vec3(1.0f, 0.0f, 0.0f));
    const float height = std::max(1.0f, standingHeight);
    const float areaMiddle = (viewArea.y + viewArea.w) * 0.5f * screen.height;
    // The scene lays out its controls and frames the board again in its first frame, mostly
    // with what the framing was made for already: the search below is done once per question.
    const FramingQuestion question{boardX,        boardY,   lens,   screen.width,
                                   screen.height, viewArea, height, cameraHomePosition,
                                   offset1,       offset2,  mayTurn};
    const auto pose = [&](const glm::vec3& look, float scale) {
        parent->SetPosition(look);
        parent->SetRotation(glm::angleAxis(glm::radians(homeYaw), glm::vec3(0.0f, 1.0f, 0.0f)) * tip);
        parent->SetLocalScale(glm::vec3(scale));
        return look;
    };
    if (lastFraming_.asked && lastFraming_.question == question) {
        homeYaw = lastFraming_.yaw;
        return pose(lastFraming_.look, lastFraming_.scale);
    }
    const glm::mat4 projection = platform::ProjectionMatrix(lens, screen.Aspect());

    struct Framing {
        bool found = false;
        float scale = kMaxScale;
        glm::vec3 look{0.0f};
    };
    // The framing from the board's near side (yaw 0) or from its left side (yaw 90, a quarter
    // turn): for each look-at point along the view the smallest scale that fits (by bisection: a
    // larger rig sees more); of the points that need (nearly) the smallest scale, the one that
    // puts the board's picture in the middle of the view area.
    const auto frame = [&](float yaw) {
        const glm::quat turn = glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f)) * tip;
        const bool along = yaw == 0.0f;
        const float centre = along ? middle.z : middle.x;
        const int length = along ? boardY : boardX;
        // The look-at point may move along the view only within the pan range, so that the first
        // pan does not jump.
        float lowest = centre - kMaxCentreShift;
        float highest = centre + kMaxCentreShift;
        if (static_cast<float>(length) - offset2 >= offset1) {
            lowest = std::max(lowest, offset1);
            highest = std::min(highest, static_cast<float>(length) - offset2);
        }
        if (lowest > highest) lowest = highest = centre;
        struct Candidate {
            glm::vec3 look;
            float scale;
            float offCentre;
        };
        std::vector<Candidate> candidates;
        for (float t = lowest; t <= highest + 1e-4f; t += kCentreStep) {
            const glm::vec3 look = along ? glm::vec3(middle.x, 0.0f, t) : glm::vec3(t, 0.0f, middle.z);
            glm::vec2 lo, hi;
            const auto fits = [&](float scale) {
                const glm::vec3 eye = look + turn * (cameraHomePosition * scale);
                const platform::CameraPose pose{eye, LookRotation(eye, look)};
                return BoardBox(boardX, boardY, height, pose, projection, lens, screen, lo, hi) &&
                       InsideViewArea(lo, hi, viewArea, screen);
            };
            if (!fits(kMaxScale)) continue;
            float small = kMinScale, large = kMaxScale;
            if (fits(small)) large = small;
            for (int i = 0; i < kScaleSearchSteps && large - small > 1e-3f; ++i) {
                const float mid = 0.5f * (small + large);
                (fits(mid) ? large : small) = mid;
            }
            fits(large);
            candidates.push_back({look, large, std::fabs((lo.y + hi.y) * 0.5f - areaMiddle)});
        }
        Framing best;
        for (const Candidate& c : candidates)
            if (!best.found || c.scale < best.scale - 1e-4f) best = {true, c.scale, c.look};
        float offCentre = 1e30f;
        for (const Candidate& c : candidates)
            if (c.scale <= best.scale * 1.02f && c.offCentre < offCentre) {
                offCentre = c.offCentre;
                best.look = c.look;
                best.scale = c.scale;
            }
        return best;
    };
    Framing chosen = frame(0.0f);
    homeYaw = 0.0f;
    if (mayTurn) {
        const Framing turned = frame(90.0f);
        if (turned.found && (!chosen.found || turned.scale < chosen.scale * kTurnGain)) {
            chosen = turned;
            homeYaw = 90.0f;
        }
    }
    // Larger than any board the game ships: the farthest view, on the board's middle.
    if (!chosen.found) chosen.look = middle;
    lastFraming_ = {true, question, chosen.look, chosen.scale, homeYaw};
    return pose(chosen.look, chosen.scale);
}

void CameraControl::Reframe() {
    if (boardX <= 0 || boardY <= 0 || main == nullptr) return;
    targetHomePosition = PoseParentForBoard(homeScale);
    if (isGoingToHome) return;  // the glide ends on the new home
    target->transform().SetPosition(targetHomePosition);
    main->transform().SetLocalPosition(cameraHomePosition);
    main->fieldOfView = homeScale;
    LookAtTarget();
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
    // Steps and the distance band are in the rig's own units: the rig is scaled up for large
    // boards, and the band must keep its meaning there.
    const float unit = RigScale();
    const glm::vec3 eye = main->transform().position();
    const glm::vec3 look = target->transform().position();
    const glm::vec3 onLine(look.x, eye.y, look.z);
    const float m = delta * 0.02f * unit;
    const glm::vec3 towards = onLine - eye;
    const float distance = glm::length(towards);
    glm::vec3 next;
    // A camera within float noise of the line counts as on it: there is no direction to move in.
    if (distance < kSamePoint * unit || (m >= 0.0f && distance <= m)) {
        next = onLine;
    } else {
        next = eye + towards / distance * m;
    }
    const float d = glm::length(onLine - next) / unit;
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

void CameraControl::ZoomAt(float delta, bool fromMouse, glm::vec2 point) {
    RequireRig();
    if (isGoingToHome) return;
    glm::vec3 before;
    const bool under = BoardPlanePoint(*main, point, before);
    ChangeZoom(delta, fromMouse);
    glm::vec3 after;
    if (!under || !BoardPlanePoint(*main, point, after)) return;
    // Slide so that the board's point under `point` is under it again.
    const glm::vec3 look = target->transform().position() + (before - after);
    SlideTo(look.x, look.z);
}

void CameraControl::Moving(glm::vec2 delta) {
    RequireRig();
    if (isGoingToHome) return;
    const glm::vec3 screen = main->WorldToScreenPoint(target->transform().position());
    const glm::vec2 shifted(screen.x - delta.x, screen.y - delta.y);
    // The board's point now seen there becomes the look-at point, so the board follows the
    // finger; above the horizon, the point at the look-at point's depth.
    glm::vec3 world;
    if (!BoardPlanePoint(*main, shifted, world))
        world = main->ScreenToWorldPoint(glm::vec3(shifted, screen.z));
    SlideTo(world.x, world.z);
}

void CameraControl::SlideTo(float x, float z) {
    const auto bound = [this](float value, std::int32_t size) {
        if (value < offset1) return offset1;
        if (value > static_cast<float>(size) - offset2) return static_cast<float>(size) - offset2;
        return value;
    };
    platform::Transform& look = target->transform();
    const glm::vec3 from = look.position();
    const glm::vec3 to(bound(x, boardX), 0.0f, bound(z, boardY));
    if (!std::isfinite(to.x) || !std::isfinite(to.z)) return;
    look.SetPosition(to);
    // The camera moves with the look-at point: the view slides instead of swinging.
    platform::Transform& eye = main->transform();
    eye.SetPosition(eye.position() + (to - from));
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
