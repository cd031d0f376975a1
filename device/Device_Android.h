// Device_Android: the device served by the maker's native plugin, the Java class
// com.corvane.android.device.DeviceManager, through the engine's Java bridge. Relies on an
// installed bridge and on the system facts' URL opener for store pages; it does not check what
// the plugin answers (a failing call is logged by the bridge and gives the default result).
#pragma once

#include <string>
#include <string_view>

#include "device/DeviceInterface.h"
#include "platform/java/JavaBridge.h"

namespace tumbrix {

class Device_Android final : public DeviceInterface {
public:
    static constexpr std::string_view libClassName = "com.corvane.android.device.DeviceManager";
    // Whether the plugin writes PrintLog lines; handed to every new device's "DebugEnable".
    static inline bool debugLogEnable = false;

    // Calls static "DebugEnable"(debugLogEnable), then makes the one plugin instance
    // (no-argument constructor) that every instance call of this device goes to.
    Device_Android();
    // Gives the plugin instance back to the bridge, which must still be installed.
    ~Device_Android() override;
    Device_Android(const Device_Android&) = delete;
    Device_Android& operator=(const Device_Android&) = delete;

    void PrintLog(const std::string& data) override;
    void SendGameObjectName(const std::string& data) override;
    void InitParamater(const std::string& data) override;
    void InitSetup() override;
    void OpenStoreReview() override;
    void OpenOtherGameLink(const std::string& linkAddress) override;
    void OpenAllOtherGameLinks() override;
    void OpenFacebookLink() override;
    void ShowGameCenter() override;
    void UpdateGameCenter(int number, int score) override;
    std::string GetPackageName() override;

    // Ends the app through the plugin.
    void QuitGame();

private:
    platform::JavaObject _androidPlugin;
};

}  // namespace tumbrix
