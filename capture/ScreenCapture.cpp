// ScreenCapture: device classes by the screen's size, the keys and counter, and the end-of-frame
// read-back of the whole screen, taken after the frame (UI included) has been drawn.
#include "capture/ScreenCapture.h"

#include <algorithm>
#include <string>

#include "capture/CaptureFiles.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenSize.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/SceneObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/system/SystemFacts.h"

namespace tumbrix {

// The shorter side decides and must match exactly, so both orientations of a device agree:
// 1125x2436 takes the portrait switch and 2436x1125 the landscape one, and both give iPhoneX. A
// side of 1124 falls through to mac.
ScreenType ScreenCapture::DeviceTypeFor(int width, int height) {
    if (width > height) {  // landscape: the height tells the device
        switch (height) {
            case 2048:
                return ScreenType::iPadPro;
            case 1242:
                return ScreenType::iPhone6Plus;
            case 640:
                return ScreenType::iPhone4;
            case 1125:
                return ScreenType::iPhoneX;
            default:
                return ScreenType::mac;
        }
    }
    if (width < height) {  // portrait: the width tells the device
        switch (width) {
            case 640:
                return ScreenType::iPhone4;
            case 1242:
                return ScreenType::iPhone6Plus;
            case 2048:
                return ScreenType::iPadPro;
            case 1125:
                return ScreenType::iPhoneX;
            default:
                return ScreenType::mac;
        }
    }
    // Reached only when width equals height, whatever the size: 640x640 is Icon, not iPhone4.
    return ScreenType::Icon;
}

void ScreenCapture::UpdateDeviceType() {
    const platform::PixelSize screen = platform::SystemFacts::Current().ScreenSize();
    resoluation = glm::vec2(static_cast<float>(screen.width), static_cast<float>(screen.height));
    type = DeviceTypeFor(screen.width, screen.height);
}

// A second instance removes itself while an earlier one holds share. A holder whose object is
// already due for destruction does not count, so the newcomer stays and can take over in Start.
void ScreenCapture::Awake() {
    if (share != nullptr && share != this && !share->object().destroyRequested()) {
        duplicate_ = true;
        object().Destroy();
    }
}

void ScreenCapture::Start() {
    UpdateDeviceType();
    // Despite its name, this is the preference key, not a picture's name. It depends on the type
    // set just above, so each screen type keeps its own counter.
    filename = std::string(kFilenamePrefix) + std::string(ScreenTypeName(type));
    count = std::max(0, platform::PreferenceStore::Current().GetInt(filename, 0));
    share = this;
    object().DontDestroyOnLoad();
}

void ScreenCapture::Update() {
    const platform::PixelSize screen = platform::SystemFacts::Current().ScreenSize();
    resoluation = glm::vec2(static_cast<float>(screen.width), static_cast<float>(screen.height));
    const platform::InputState& keys = platform::Input::Current().state;
    if (platform::ChordDown(keys, kCaptureKey, keyModifier)) {
        const std::string_view prefix = ScreenTypePrefix(type);
        // The name is fixed at the key press, before the reset below is looked at. With count at 4
        // and both keys down in one frame, the picture gets number 4, count goes to 5 and then to
        // 0.
        if (!prefix.empty()) StartRoutine(SaveScreen(std::string(prefix) + std::to_string(count) + ".png"));
        ++count;
    }
    if (platform::ChordDown(keys, kResetKey, keyModifier)) {
        platform::Log("ScreenCapture", "Reset Count");
        count = 0;
    }
}

// Takes the name by value so that the coroutine owns it: the caller's temporary string is gone by
// the time the frame ends.
platform::Routine ScreenCapture::SaveScreen(std::string fileName) {
    co_await platform::EndOfFrame{};
    const platform::ScreenRect screen = platform::GetScreenSize();
    const platform::PixelImage pixels = platform::Renderer::Current().ReadPixels(
        0, 0, static_cast<int>(screen.width), static_cast<int>(screen.height));
    CaptureFiles::WritePng(fileName, pixels);
}

void ScreenCapture::OnApplicationQuit() {
    if (duplicate_ || filename.empty()) return;  // removed, or never started: no counter of its own
    platform::PreferenceStore& preferences = platform::PreferenceStore::Current();
    preferences.SetInt(filename, count);
    preferences.Flush();
}

void ScreenCapture::OnDestroy() {
    // A duplicate also passes through here and must leave the surviving instance's pointer alone.
    if (share == this) share = nullptr;
}

}  // namespace tumbrix
