// The capture tools in the scenes, only in a capture session (tumbrix --capture-folder), with their
// keys "s", "q" and "c" taken with Ctrl held, so that the play scene's W/A/S/D rolls keep their
// meaning. Builders call these unconditionally; outside a session they add nothing. Relies on capture/; the
// session flag is set by the program before its first scene loads.
#pragma once

#include "platform/input/KeyChord.h"

namespace platform {
class Runtime;
class SceneObject;
}  // namespace platform

namespace tumbrix {

void SetCaptureSession(bool on);
bool CaptureSession();

namespace scenes {

// The modifier the capture keys take in a session.
inline constexpr platform::KeyModifier kCaptureKeyModifier = platform::KeyModifier::Ctrl;

// A root object "ScreenCapture" with its component. The first one made registers and survives
// scene loads; the copies of later scenes remove themselves, so each scene may place one.
void AddScreenCapture(platform::Runtime& rt);
// CameraImage on the camera's own object (the captured camera is the latest one made).
void AddCameraImage(platform::SceneObject& cameraObject);

}  // namespace scenes
}  // namespace tumbrix
