// CameraControl: the play scene's camera rig. The main camera always looks at a movable look-at
// point (`target`) on the board's plane; the rig frames a new board, glides home in 20 frames,
// and offers orbit, nearer/farther, zoom and pan, plus the two geometric questions of the input
// layer (does a screen point touch the block, how far did a drag move across the water plane).
// Relies on the main Camera (whose parent, when it has one, the rig poses for each board so the
// home view shows all of it, block standing included, centred in the view area the scene gives,
// from 50 degrees up, turned a quarter where a board suits the screen better that way), the look-at object
// set in the scene, and the scene's box colliders
// ("CubeImage", "WaterPlane"). It reads no input itself: TouchManager calls it.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/render/CameraMath.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Routine.h"

namespace platform {
class Camera;
class SceneObject;
}  // namespace platform

namespace tumbrix {

class CameraControl : public platform::Component {
public:
    // The field of view the play scene gives its camera (scenes/GameScene.cpp). Initial adds one degree per
    // row beyond five, so with a base from 37 to 47 the home view of 3 to 20 rows stays inside the zoom band
    // below and the first zoom does not jump; the framing is tested with this value.
    static constexpr float kSceneFieldOfView = 45.0f;

    platform::Camera* main = nullptr;    // the scene's main camera, looked up at creation
    glm::vec3 cameraHomePosition{0.0f};  // home position, relative to the camera's parent
    glm::vec3 targetHomePosition{0.0f};  // look-at point's home position, scene coordinates
    float homeScale = 0.0f;              // field of view of the home view, degrees
    float offset1 = 0.0f;                // lower margin of the pan range, both axes
    float offset2 = 0.0f;                // upper margin of the pan range, both axes
    float maxZoom = 62.0f;               // widest field of view that zooming allows
    float minZoom = 35.0f;               // narrowest field of view that zooming allows
    std::int32_t boardX = 0;
    std::int32_t boardY = 0;
    platform::SceneObject* target = nullptr;  // the look-at point; set in the scene
    bool isGoingToHome = false;               // true while the glide home runs
    // Where the home view puts the board: fractions of the screen (left, bottom, right, top),
    // the space the scene's controls leave; the scene sets it for the screen's shape.
    glm::vec4 viewArea{0.04f, 0.05f, 0.96f, 0.85f};
    float standingHeight = 2.0f;  // the block's length: the home view shows it standing anywhere
    bool mayTurn = true;          // the home view may look along the board's rows (a quarter turn)
    float homeYaw = 0.0f;         // 0: from the board's near side; 90: from its left side

    // Creation step: `main` becomes the scene's main camera.
    void Awake() override;
    // Asserts that the camera and the look-at point are there (a scene-building fault if not).
    void Start() override;
    // After all frame updates: the camera turns to look at the look-at point.
    void LateUpdate() override;

    // Frames a board of x columns and y rows (posing the camera's parent for it), then glides home.
    void Initial(int x, int y);
    // Starts the 20-frame glide home, unless one is running.
    void Home();
    // Frames the board again for a changed screen or view area: the home view moves to the new
    // framing at once (a glide under way ends on it).
    void Reframe();

    // The four camera moves; each does nothing while the glide home runs.
    // Orbit about the look-at point's vertical line; positive turns clockwise seen from above.
    void ChangeAngle(float delta, bool fromMouse);
    // Nearer (positive) or farther (negative) at constant height; |delta| < 5 is ignored and a
    // move that would leave the band 0.15 < distance < 7 is dropped. Steps and band are in the
    // rig's units (the camera parent's scale; scene units for an unscaled rig).
    void ChangeHeight(float delta);
    // delta: pinch scale, or wheel steps when fromMouse.
    void ChangeZoom(float delta, bool fromMouse);
    // Field of view = zoom clamped to [minZoom, maxZoom].
    void ConfigCameraZoom(float zoom);
    // Zoom as ChangeZoom, about the screen point `point` (the cursor, a pinch's middle): the
    // view then slides so the board's point under `point` stays under it, within the pan range.
    void ZoomAt(float delta, bool fromMouse, glm::vec2 point);
    // Pans by a screen drag in pixels: the board's point seen `delta` away from the look-at
    // point becomes the look-at point (within the board's pan range), and the camera slides
    // with it, so the board follows the finger.
    void Moving(glm::vec2 delta);

    // Whether a sphere of radius 0.3 cast through the screen point hits "CubeImage".
    bool CheckIsTouchCube(glm::vec2 point);
    // Displacement (x, z) across "WaterPlane" between the points under two screen positions;
    // (0, 0) when either ray misses it.
    glm::vec2 deltaPosition(glm::vec2 point1, glm::vec2 point2);

private:
    platform::Routine GotoHome();
    void LookAtTarget();
    // Asserts that the camera and the look-at point are there; finds the camera if the scene
    // built it after the rig.
    void RequireRig();
    // Poses the camera's parent (when it has one) so that the home view shows the whole board,
    // centred; returns the home look-at point. See the framing notes in the source.
    glm::vec3 PoseParentForBoard(float homeFieldOfView);
    // The look-at point to (x, 0, z) bounded by the pan range, the camera moved with it.
    void SlideTo(float x, float z);
    // The camera parent's scale (1 without a parent).
    float RigScale() const;

    // What the home framing depends on, and what it gave the last time it was asked.
    struct FramingQuestion {
        std::int32_t boardX = 0, boardY = 0;
        platform::CameraLens lens;
        float screenWidth = 0.0f, screenHeight = 0.0f;
        glm::vec4 viewArea{0.0f};
        float height = 0.0f;
        glm::vec3 cameraHome{0.0f};
        float offset1 = 0.0f, offset2 = 0.0f;
        bool mayTurn = false;
        bool operator==(const FramingQuestion&) const = default;
    };
    struct {
        bool asked = false;
        FramingQuestion question;
        glm::vec3 look{0.0f};
        float scale = 0.0f;
        float yaw = 0.0f;
    } lastFraming_;
};

}  // namespace tumbrix
