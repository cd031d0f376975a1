// AdPrivacy: one static Java call per operation on the consent class, whose handle is made the
// first time it is used. Off the device the calls are skipped and the answers are false.
#include "device/AdPrivacy.h"

#include "device/DevicePlugin.h"
#include "platform/runtime/Log.h"

namespace tumbrix {
namespace {

PluginClass _plugin{AdPrivacy::libClassName};

}  // namespace

void AdPrivacy::StartRequestAdNetworkConsent() {
    _StartRequestAdNetworkConsent();
}
void AdPrivacy::ChangePrivacy() {
    _ChangePrivacy();
}
bool AdPrivacy::IsInitialized() {
    return _IsInitialized();
}
bool AdPrivacy::IsEU() {
    return _IsUserEU();
}
void AdPrivacy::ConsentDebugIsEU(bool state) {
    _ConsentDebugIsEU(state);
}

void AdPrivacy::_StartRequestAdNetworkConsent() {
    if (!DevicePluginPresent()) {
        platform::Log("Device", "no device plugin here: privacy consent is not requested");
        return;
    }
    _plugin.Get().CallStaticVoid("StartRequestAdNetworkConsent");
}

void AdPrivacy::_ChangePrivacy() {
    if (DevicePluginPresent()) _plugin.Get().CallStaticVoid("ChangePrivacy");
}

bool AdPrivacy::_IsInitialized() {
    return DevicePluginPresent() && _plugin.Get().CallStaticBool("IsInitialized");
}

bool AdPrivacy::_IsUserEU() {
    return DevicePluginPresent() && _plugin.Get().CallStaticBool("IsUserEU");
}

void AdPrivacy::_ConsentDebugIsEU(bool state) {
    if (DevicePluginPresent()) _plugin.Get().CallStaticVoid("ConsentDebugIsEU", {state});
}

}  // namespace tumbrix
