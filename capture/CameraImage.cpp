// CameraImage: the keys, the counter and the end-of-frame save. The file name is formed when the
// frame has ended, so a reset in the same frame as a save numbers that save 0.
#include "capture/CameraImage.h"

#include <algorithm>

#include "capture/zzTransparencyCapture.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/SceneObject.h"
#include "platform/store/PreferenceStore.h"

namespace tumbrix {

void CameraImage::Awake() {
    filename = kFilename;
    count = std::max(0, platform::PreferenceStore::Current().GetInt(filename, 0));
    camera_ = GetComponent<platform::Camera>();
    zzTransparencyCapture::lCamera = camera_;
    if (camera_ == nullptr)
        platform::Log("CameraImage", "\"" + object().name() + "\" has no camera: nothing can be captured");
}

void CameraImage::LateUpdate() {
    const platform::InputState& keys = platform::Input::Current().state;
    if (platform::ChordDown(keys, kSaveKey, keyModifier)) StartRoutine(SaveCameraView());
    if (platform::ChordDown(keys, kResetKey, keyModifier)) {
        platform::Log("CameraImage", "Reset Count");
        count = 0;
    }
}

platform::Routine CameraImage::SaveCameraView() {
    co_await platform::EndOfFrame{};
    if (zzTransparencyCapture::captureScreenshot(filename + std::to_string(count) + ".png")) ++count;
}

void CameraImage::OnApplicationQuit() {
    platform::PreferenceStore& preferences = platform::PreferenceStore::Current();
    preferences.SetInt(filename, count);
    preferences.Flush();
}

void CameraImage::OnDestroy() {
    // Not flushed: the file is written when the app quits, as always.
    if (!filename.empty() && platform::PreferenceStore::IsInstalled())
        platform::PreferenceStore::Current().SetInt(filename, count);
    // The capture must not keep a camera that is gone (a scene load destroys this one's).
    if (camera_ != nullptr && zzTransparencyCapture::lCamera == camera_)
        zzTransparencyCapture::lCamera = nullptr;
}

}  // namespace tumbrix
