// TouchManager: finger events and the gesture of each frame into rolls and camera moves, and the
// wheel into zoom. Relies on the gesture tracker's event order (down, gesture, up within one
// update; fingers() still holds lifted fingers during their up event) and on UIInput's hit test
// to tell presses that the UI took. It keeps no finger between frames beyond the UI's list.
#include "play/TouchManager.h"

#include <algorithm>
#include <cmath>

#include "core/MapData.h"
#include "platform/input/Input.h"
#include "platform/runtime/Assert.h"
#include "platform/ui/UIInput.h"
#include "play/CameraControl.h"
#include "play/GameManager.h"

namespace tumbrix {

namespace {

// Displacements across the water plane, in scene units (cells).
constexpr float kRollDuringDragTouch = 1.5f;
constexpr float kRollDuringDragMouse = 1.0f;
constexpr float kRollOnRelease = 0.6f;
// Screen movement of one frame, in pixels, below which a drag off the block does not pan.
constexpr float kPanPixels = 2.0f;
// 0.00001 squared in single precision: shorter displacements have no direction.
constexpr float kMinSquaredLength = 9.9999994e-11f;
constexpr float kWheelSteps = 1.0f;

}  // namespace

void TouchManager::OnEnable() {
    TUMBRIX_ASSERT(cam != nullptr, "TouchManager: `cam` (the camera rig) is not set in the scene");
    TUMBRIX_ASSERT(game != nullptr, "TouchManager: `game` (the play driver) is not set in the scene");
    platform::Input& input = platform::Input::Current();
    const bool mouse = input.state.mousePresent();
    if (mouse) input.gestures.SetSimulateMultiFingers(false);
    input.state.SetMultiTouchEnabled(!mouse);
    uiFingers_.clear();
    fingerDownId_ =
        input.gestures.SubscribeFingerDown([this](const platform::Finger& f) { OnFingerDown(f); });
    fingerUpId_ = input.gestures.SubscribeFingerUp([this](const platform::Finger& f) { OnFingerUp(f); });
    gestureId_ =
        input.gestures.SubscribeGesture([this](std::span<const platform::Finger> f) { OnGesture(f); });
}

void TouchManager::OnDisable() {
    platform::Input& input = platform::Input::Current();
    input.state.SetMultiTouchEnabled(false);
    input.gestures.Unsubscribe(fingerDownId_);
    input.gestures.Unsubscribe(fingerUpId_);
    input.gestures.Unsubscribe(gestureId_);
    fingerDownId_ = fingerUpId_ = gestureId_ = 0;
}

void TouchManager::Update() {
    const platform::InputState& state = platform::Input::Current().state;
    const float w = state.wheelDelta().y;
    // About the point under the cursor, so what the player points at stays where it is.
    if (w != 0.0f && std::fabs(w) > kWheelSteps) cam->ZoomAt(w, true, state.pointerPosition());
}

// ---- presses the UI took ----

bool TouchManager::IsUIFinger(const platform::Finger& finger) const {
    return std::any_of(uiFingers_.begin(), uiFingers_.end(),
                       [&](const UIFinger& u) { return u.index == finger.index; });
}

void TouchManager::ForgetLiftedUIFingers() {
    // A finger lifted in frame n is in the tracker's list until the update of frame n + 1.
    const std::uint64_t frame = platform::Input::Current().state.frame();
    std::erase_if(uiFingers_, [frame](const UIFinger& u) { return u.liftedFrame < frame; });
}

std::span<const platform::Finger> TouchManager::GameFingers(std::span<const platform::Finger> fingers) {
    if (uiFingers_.empty()) return fingers;
    gameFingers_.clear();
    for (const platform::Finger& f : fingers) {
        if (!IsUIFinger(f)) gameFingers_.push_back(f);
    }
    return gameFingers_;
}

std::span<const platform::Finger> TouchManager::GameFingers() {
    return GameFingers(platform::Input::Current().gestures.fingers());
}

// ---- finger events ----

void TouchManager::OnFingerDown(const platform::Finger& finger) {
    ForgetLiftedUIFingers();
    std::erase_if(uiFingers_, [&](const UIFinger& u) { return u.index == finger.index; });
    const platform::InputState& state = platform::Input::Current().state;
    // The UI sees primary mouse presses and every touch; a press it took is the UI's alone.
    const bool uiSeesPress =
        !finger.isSimulated && (!finger.isMouse || state.GetMouseButton(platform::PointerButton::Primary));
    if (uiSeesPress && platform::UIInput::ButtonAt(finger.startScreenPosition) != nullptr) {
        uiFingers_.push_back(UIFinger{finger.index});
        return;
    }

    if (GameFingers().size() != 1) {
        isTouchedCube = false;
        game->SelectPlayer(false);
        return;
    }
    // The secondary button orbits; a press with it is never a press on the block.
    if (finger.isMouse && !state.GetMouseButton(platform::PointerButton::Primary)) return;
    if (cam->CheckIsTouchCube(finger.screenPosition)) {
        game->SelectPlayer(true);
        isTouchedCube = true;
        isFinishedRoll = false;
    }
}

void TouchManager::OnFingerUp(const platform::Finger& finger) {
    for (UIFinger& u : uiFingers_) {
        if (u.index == finger.index) {
            u.liftedFrame = platform::Input::Current().state.frame();
            return;
        }
    }
    if (!isTouchedCube || GameFingers().size() != 1) return;
    if (!isFinishedRoll) {
        const glm::vec2 v = cam->deltaPosition(finger.startScreenPosition, finger.lastScreenPosition);
        if (glm::length(v) > kRollOnRelease) MovePlayer(v);
    }
    isTouchedCube = false;
    game->SelectPlayer(false);
}

void TouchManager::OnGesture(std::span<const platform::Finger> all) {
    ForgetLiftedUIFingers();
    const std::span<const platform::Finger> fingers = GameFingers(all);
    if (fingers.size() == 2) {
        cam->ChangeHeight(platform::GestureTracker::ScreenDelta(fingers).y);
        const glm::vec2 middle = 0.5f * (fingers[0].screenPosition + fingers[1].screenPosition);
        cam->ZoomAt(platform::GestureTracker::PinchScale(fingers), false, middle);
        cam->ChangeAngle(platform::GestureTracker::TwistDegrees(fingers), false);
        return;
    }
    if (fingers.size() != 1) return;

    const glm::vec2 d = platform::GestureTracker::ScreenDelta(fingers);
    const platform::InputState& state = platform::Input::Current().state;
    float rollThreshold = kRollDuringDragTouch;
    if (fingers[0].isMouse) {
        if (state.GetMouseButton(platform::PointerButton::Primary)) {
            rollThreshold = kRollDuringDragMouse;
        } else if (state.GetMouseButton(platform::PointerButton::Secondary)) {
            cam->ChangeAngle(d.x / 5.0f, true);
            cam->ChangeHeight(d.y * 0.5f);
            return;
        } else {
            return;
        }
    }
    if (!isTouchedCube) {
        if (glm::length(d) > kPanPixels) cam->Moving(d);
        return;
    }
    TestRollDuringDrag(rollThreshold);
}

void TouchManager::TestRollDuringDrag(float threshold) {
    if (isFinishedRoll) return;
    const std::span<const platform::Finger> fingers = GameFingers();
    if (fingers.size() != 1) return;
    const platform::Finger& first = fingers[0];
    // From where the press began to where the finger was in the previous frame.
    const glm::vec2 v = cam->deltaPosition(first.startScreenPosition, first.lastScreenPosition);
    if (glm::length(v) > threshold) MovePlayer(v);
}

void TouchManager::MovePlayer(glm::vec2 delta) {
    const float dx = delta.x;
    const float dz = delta.y;
    if (dx * dx + dz * dz >= kMinSquaredLength) {
        // Board directions from the displacement across the water, whatever the camera's angle;
        // an exact diagonal counts as up or down.
        if (std::fabs(dx) > std::fabs(dz)) {
            game->Roll(dx > 0.0f ? kDirRight : kDirLeft);
        } else {
            game->Roll(dz > 0.0f ? kDirUp : kDirDown);
        }
    }
    isFinishedRoll = true;
    game->SelectPlayer(false);
}

}  // namespace tumbrix
