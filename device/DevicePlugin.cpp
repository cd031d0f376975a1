// The plugin's presence test and the per-run class handle. Relies on JavaBridge::serial() to
// tell bridges apart; never keeps a handle past the bridge it came from.
#include "device/DevicePlugin.h"

#include "platform/system/SystemFacts.h"

namespace tumbrix {

bool DevicePluginPresent() {
    return platform::SystemFacts::IsInstalled() &&
           platform::SystemFacts::Current().Platform() == platform::PlatformKind::Android &&
           platform::JavaBridge::IsInstalled();
}

const platform::JavaClass& PluginClass::Get() {
    platform::JavaBridge& bridge = platform::JavaBridge::Current();
    if (bridgeSerial_ != bridge.serial()) {
        class_ = bridge.GetClass(className_);
        bridgeSerial_ = bridge.serial();
    }
    return class_;
}

}  // namespace tumbrix
