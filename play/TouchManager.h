// TouchManager: turns the play scene's touches, mouse drags and wheel into rolls of the block
// (through GameManager, which counts them and ignores them while paused) and moves of the camera
// (through CameraControl, which ignores them during its glide home). Relies on the gesture
// tracker's finger events and InputState; presses that began on a UI button are left to the UI
// and never reach the game. It decides no roll by itself: the rules are the block's.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/GestureTracker.h"
#include "platform/input/Listeners.h"
#include "platform/runtime/Component.h"

namespace tumbrix {

class CameraControl;
class GameManager;

class TouchManager : public platform::Component {
public:
    CameraControl* cam = nullptr;  // the camera rig; set in the scene
    GameManager* game = nullptr;   // the play driver; set in the scene
    bool isTouchedCube = false;    // the current single-finger press began on the block
    bool isFinishedRoll = false;   // that press has already rolled the block (one roll per press)

    // Shown (asserts first that the rig and the driver are set: finger events can come before
    // the scene-start step): mouse-simulated multi-finger gestures off when a mouse is present, multi-touch
    // on exactly when none is, then subscribes to finger-down, finger-up and gesture, in this order.
    void OnEnable() override;
    // Hidden: multi-touch off, the three subscriptions removed. The press flags are kept.
    void OnDisable() override;
    // The mouse wheel: |steps| > 1 zooms about the cursor.
    void Update() override;

    void OnFingerDown(const platform::Finger& finger);
    void OnFingerUp(const platform::Finger& finger);
    void OnGesture(std::span<const platform::Finger> fingers);
    // Rolls the block in the board direction of a displacement (dx, dz) in scene units, then
    // ends the press's roll and hides the selection marks.
    void MovePlayer(glm::vec2 delta);

private:
    // A finger whose press began on a UI button: the UI's, invisible to the game until it has
    // left the tracker's list (the frame after it lifted).
    struct UIFinger {
        int index = 0;
        std::uint64_t liftedFrame = UINT64_MAX;
    };

    // The fingers the game sees: `fingers` less those the UI took.
    std::span<const platform::Finger> GameFingers(std::span<const platform::Finger> fingers);
    std::span<const platform::Finger> GameFingers();  // of the tracker's whole list
    bool IsUIFinger(const platform::Finger& finger) const;
    void ForgetLiftedUIFingers();
    void TestRollDuringDrag(float threshold);

    platform::ListenerId fingerDownId_ = 0;
    platform::ListenerId fingerUpId_ = 0;
    platform::ListenerId gestureId_ = 0;
    std::vector<UIFinger> uiFingers_;
    std::vector<platform::Finger> gameFingers_;  // scratch list, reused across frames
};

}  // namespace tumbrix
