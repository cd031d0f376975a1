// Device_Android: each operation is one call of the plugin (class name, method name and argument
// order as the plugin declares them), or a store URL opened through the system facts.
// The class handle is made once per run and shared by every device.
#include "device/Device_Android.h"

#include "device/DevicePlugin.h"
#include "device/GameSettings.h"
#include "platform/system/SystemFacts.h"

namespace tumbrix {
namespace {

PluginClass _plugin{Device_Android::libClassName};

}  // namespace

Device_Android::Device_Android() {
    const platform::JavaClass& plugin = _plugin.Get();
    plugin.CallStaticVoid("DebugEnable", {debugLogEnable});
    _androidPlugin = plugin.NewObject();
}

Device_Android::~Device_Android() = default;

void Device_Android::PrintLog(const std::string& data) {
    if (debugLogEnable) _androidPlugin.CallVoid("PrintLog", {data});
}

void Device_Android::SendGameObjectName(const std::string& data) {
    _androidPlugin.CallVoid("SendGameObjectName", {data});
}

void Device_Android::InitParamater(const std::string& data) {
    _androidPlugin.CallVoid("InitParamater", {data});
}

void Device_Android::InitSetup() {
    for (std::string_view setting : GameSettings::kPluginSetup) InitParamater(std::string(setting));
    _androidPlugin.CallVoid("InitSetup");
}

void Device_Android::OpenStoreReview() {
    OpenOtherGameLink(GetPackageName());
}

void Device_Android::OpenOtherGameLink(const std::string& linkAddress) {
    platform::SystemFacts::Current().OpenURL(std::string(GameSettings::kStoreLinkPrefix) + linkAddress);
}

void Device_Android::OpenAllOtherGameLinks() {
    platform::SystemFacts::Current().OpenURL(GameSettings::kDeveloperPage);
}

void Device_Android::OpenFacebookLink() {
    _androidPlugin.CallVoid("OpenFacebookLink");
}

// The plugin has no leaderboard service; these slots are kept for the callers' sake.
void Device_Android::ShowGameCenter() {}
void Device_Android::UpdateGameCenter(int, int) {}

std::string Device_Android::GetPackageName() {
    return _androidPlugin.CallString("GetPackageName");
}

void Device_Android::QuitGame() {
    _androidPlugin.CallVoid("QuitGame");
}

}  // namespace tumbrix
