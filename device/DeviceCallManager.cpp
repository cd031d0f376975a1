// DeviceCallManager: creation and start steps, the window check and correction, pause handling,
// quitting by a timed call, and the pass-through operations to the device.
// The correction makes 16:9, the proportion the check accepts, so a corrected window is left
// alone afterwards instead of being resized again every few seconds.
#include "device/DeviceCallManager.h"

#include <algorithm>
#include <string>

#include "device/AdPrivacy.h"
#include "device/DeviceDummy.h"
#include "device/DevicePlugin.h"
#include "device/Device_Android.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Assert.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "platform/system/SystemFacts.h"

namespace tumbrix {

DeviceCallManager* DeviceCallManager::_instance = nullptr;

DeviceCallManager* DeviceCallManager::Instance() {
    if (_instance == nullptr || _instance->object().destroyRequested()) {
        platform::Runtime* runtime = platform::Runtime::Current();
        TUMBRIX_ASSERT(runtime != nullptr, "DeviceCallManager::Instance needs a running game");
        platform::SceneObject* object = runtime->CreateObject("DeviceCall Manager");
        object->DontDestroyOnLoad();
        _instance = object->AddComponent<DeviceCallManager>();
    }
    return _instance;
}

std::unique_ptr<DeviceInterface> DeviceCallManager::GetDevice() const {
    if (DevicePluginPresent()) {
        return std::make_unique<Device_Android>();
    }
    return std::make_unique<DeviceDummy>();
}

void DeviceCallManager::Awake() {
    RegisterMessage("QuitGame", [this] { QuitGame(); });
    platform::SystemFacts::Current().SetSleepTimeout(platform::SleepTimeout::NeverSleep);
    device = GetDevice();
    device->SendGameObjectName(object().name());
    device->InitSetup();
}

void DeviceCallManager::Start() {
    AdPrivacy::StartRequestAdNetworkConsent();
    StartRoutine(CheckResolution());
}

void DeviceCallManager::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void DeviceCallManager::OnApplicationPause(bool paused) {
    platform::SystemFacts::Current().SetSleepTimeout(paused ? platform::SleepTimeout::SystemSetting
                                                            : platform::SleepTimeout::NeverSleep);
}

void DeviceCallManager::PrintLog(const std::string& data) {
    device->PrintLog(data);
}

void DeviceCallManager::DeleteSavedPreference() {
    platform::PreferenceStore& store = platform::PreferenceStore::Current();
    store.DeleteAll();
    store.Flush();
    PrintLog("Erase Setting");
}

void DeviceCallManager::ApplicationExit() {
    Invoke("QuitGame", 0.1f);
}

void DeviceCallManager::QuitGame() {
    if (auto* android = dynamic_cast<Device_Android*>(device.get())) {
        android->QuitGame();
    } else {
        platform::SystemFacts::Current().Quit();
    }
}

void DeviceCallManager::Review() {
    device->OpenStoreReview();
}
void DeviceCallManager::OpenOtherGameLink(const std::string& link) {
    device->OpenOtherGameLink(link);
}
void DeviceCallManager::ShowMoreGames() {
    device->OpenAllOtherGameLinks();
}
void DeviceCallManager::OpenFacebookLink() {
    device->OpenFacebookLink();
}
void DeviceCallManager::ShowGameCenter() {
    device->ShowGameCenter();
}
void DeviceCallManager::UpdateGameCenter(int number, int score) {
    device->UpdateGameCenter(number, score);
}

platform::Routine DeviceCallManager::CheckResolution() {
    co_await platform::WaitSeconds{1.0f};
    for (;;) {
        if (isNotSupportResolution()) {
            const std::optional<platform::PixelSize> asked = Correct();
            co_await platform::WaitSeconds{3.0f};
            platform::SystemFacts& system = platform::SystemFacts::Current();
            if (asked && !system.IsFullScreen() && system.WindowSize() != *asked) {
                // The window manager kept its own size: asking again every few seconds would
                // only fight it.
                refused_ = RefusedCorrection{system.WindowSize(), system.MonitorResolution(), system.Dpi()};
                platform::Log("Device", "the window stayed " + std::to_string(refused_->window.width) +
                                            " x " + std::to_string(refused_->window.height) + " instead of " +
                                            std::to_string(asked->width) + " x " +
                                            std::to_string(asked->height) + "; not asked again");
            }
        }
        co_await platform::WaitSeconds{1.0f};
    }
}

bool DeviceCallManager::isNotSupportResolution() const {
    if (!platform::Input::Current().state.mousePresent()) return false;
    platform::SystemFacts& system = platform::SystemFacts::Current();
    if (system.IsFullScreen()) return false;
    // A size the player set is theirs: the menus and the play scene lay out at any proportion.
    if (system.WindowSizedByPlayer()) return false;
    if (refused_ && refused_->window == system.WindowSize() &&
        refused_->monitor == system.MonitorResolution() && refused_->dpi == system.Dpi())
        return false;
    const platform::Camera* camera = platform::Camera::main();
    if (camera == nullptr) return false;
    const float aspect = camera->aspect();
    return aspect > kMaxAspect || aspect < kMinAspect;
}

// k = 2 on a screen above 190 dpi, else 1. The height is clamped to at most the monitor's height
// less 250k (and at most 800k), then to at least 400k, the maximum tested first. The first
// correction ever (flag absent or 0) doubles a high-dpi window's height and stores the flag.
// The width is h * 16 / 9, truncated: for any height above 128 that lies inside the check's
// 1.77..1.78, so the next check passes.
void DeviceCallManager::CorrectResolution() {
    Correct();
}

std::optional<platform::PixelSize> DeviceCallManager::Correct() {
    platform::SystemFacts& system = platform::SystemFacts::Current();
    if (system.IsFullScreen()) return std::nullopt;

    const int k = system.Dpi() > 190.0f ? 2 : 1;
    const int maxH = std::min(system.MonitorResolution().height - 250 * k, 800 * k);
    const int minH = 400 * k;

    int h = system.WindowSize().height;
    platform::PreferenceStore& store = platform::PreferenceStore::Current();
    if (store.GetInt(kInitialResetResolutionKey) == 0) {
        store.SetInt(kInitialResetResolutionKey, 1);
        h *= k;
        store.Flush();
    }

    if (h > maxH) {
        h = maxH;
    } else if (h < minH) {
        h = minH;
    }

    if (h <= 0) {
        // Only a monitor that reports (almost) no height gets here; a window of no size would be
        // worse than the one the player has. Logged once per reported height, not every check.
        static int loggedMonitorHeight = -1;
        const int monitorHeight = system.MonitorResolution().height;
        if (monitorHeight != loggedMonitorHeight) {
            loggedMonitorHeight = monitorHeight;
            platform::Log("Device", "monitor height " + std::to_string(monitorHeight) +
                                        " leaves no room for a window; window left as it is");
        }
        return std::nullopt;
    }
    const platform::PixelSize size{h * 16 / 9, h};
    system.SetWindowedResolution(size.width, size.height);
    return size;
}

}  // namespace tumbrix
