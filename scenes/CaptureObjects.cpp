// The capture session flag and the capture objects the builders place: see CaptureObjects.h.
#include "scenes/CaptureObjects.h"

#include "capture/CameraImage.h"
#include "capture/ScreenCapture.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace tumbrix {
namespace {

bool& SessionFlag() {
    static bool on = false;
    return on;
}

}  // namespace

void SetCaptureSession(bool on) {
    SessionFlag() = on;
}
bool CaptureSession() {
    return SessionFlag();
}

namespace scenes {

void AddScreenCapture(platform::Runtime& rt) {
    if (!CaptureSession()) return;
    rt.CreateObject("ScreenCapture")->AddComponent<ScreenCapture>()->keyModifier = kCaptureKeyModifier;
}

void AddCameraImage(platform::SceneObject& cameraObject) {
    if (!CaptureSession()) return;
    cameraObject.AddComponent<CameraImage>()->keyModifier = kCaptureKeyModifier;
}

}  // namespace scenes
}  // namespace tumbrix
