// DeviceCallManager: the one way from the game to the device, on the surviving object
// "DeviceCall Manager". Keeps the screen awake, holds a desktop window whose size the game chose
// at 16:9 (a size the player gave it stays), erases the
// preferences on request, and hands links, review, logging and quitting to the device it owns.
// Relies on the runtime, system facts, input, the main camera and the preference store; it
// reports no errors to its callers.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "device/DeviceInterface.h"
#include "platform/runtime/Component.h"
#include "platform/system/SystemFacts.h"

namespace tumbrix {

class DeviceCallManager : public platform::Component {
public:
    // The window check's bounds, and the stored flag of the first correction.
    static constexpr float kMinAspect = 1.77f;
    static constexpr float kMaxAspect = 1.78f;
    static constexpr const char* kInitialResetResolutionKey = "InitialResetResolution";

    // Made in the creation step, owned for the manager's whole life.
    std::unique_ptr<DeviceInterface> device;

    // The manager; the first request (or the first after the manager was destroyed) makes the
    // object "DeviceCall Manager", marks it to survive scene loads and adds the component, whose
    // creation steps run before this returns (needs a current Runtime). Called from inside a
    // scene builder's own body, the creation steps wait for the build to return, as for every
    // component added there.
    static DeviceCallManager* Instance();
    static DeviceCallManager* share() { return Instance(); }

    // Device_Android where the plugin is present (DevicePluginPresent), DeviceDummy elsewhere.
    std::unique_ptr<DeviceInterface> GetDevice() const;

    void PrintLog(const std::string& data);
    // Erases every key of the preference store (other parts' settings and progress too),
    // flushes it, and logs "Erase Setting".
    void DeleteSavedPreference();
    // Schedules QuitGame 0.1 seconds later and returns at once; each call schedules one.
    void ApplicationExit();
    // Ends the app: through the plugin on Android; elsewhere by asking the backend to quit, which
    // runs every component's quit step and flushes the preferences before the program ends.
    void QuitGame();
    void Review();
    void OpenOtherGameLink(const std::string& link);
    void ShowMoreGames();
    void OpenFacebookLink();
    void ShowGameCenter();
    void UpdateGameCenter(int number, int score);

    // Runs for the rest of the app's life: after 1 second, and then every second, corrects the
    // window when isNotSupportResolution() says so, waiting 3 more seconds after a correction.
    // A correction the window does not take (the window manager keeps its own size) is not
    // asked again while the window and the monitor stay as they were.
    platform::Routine CheckResolution();
    // True only for a windowed game driven by a mouse, whose window has the size the game chose
    // (never a size the player set), with a main camera whose aspect lies outside
    // kMinAspect..kMaxAspect, and not a window whose correction was refused.
    bool isNotSupportResolution() const;
    // Resizes a windowed game to 16:9 at a height clamped to what the monitor allows (see the
    // source for the rule); the first correction doubles the height on a high-dpi screen.
    static void CorrectResolution();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    // The window and monitor when a correction was refused.
    struct RefusedCorrection {
        platform::PixelSize window;
        platform::PixelSize monitor;
        float dpi = 0.0f;
    };
    // CorrectResolution's work: the size asked for, or none when nothing was asked.
    static std::optional<platform::PixelSize> Correct();

    static DeviceCallManager* _instance;
    std::optional<RefusedCorrection> refused_;
};

}  // namespace tumbrix
