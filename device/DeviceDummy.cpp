// DeviceDummy: the do-nothing device. Everything that needs the plugin is a no-op; the two
// things a desktop can do itself (write a log line, open a web page) it does.
#include "device/DeviceDummy.h"

#include "device/GameSettings.h"
#include "platform/runtime/Log.h"
#include "platform/system/SystemFacts.h"

namespace tumbrix {

void DeviceDummy::PrintLog(const std::string& data) {
    platform::Log("Device", data);
}

void DeviceDummy::SendGameObjectName(const std::string& data) {
    parentName = data;
}

void DeviceDummy::InitParamater(const std::string&) {}
void DeviceDummy::InitSetup() {}
void DeviceDummy::OpenStoreReview() {}
void DeviceDummy::OpenOtherGameLink(const std::string&) {}
void DeviceDummy::OpenAllOtherGameLinks() {}

void DeviceDummy::OpenFacebookLink() {
    platform::SystemFacts::Current().OpenURL(GameSettings::kSocialPage);
}

void DeviceDummy::ShowGameCenter() {}
void DeviceDummy::UpdateGameCenter(int, int) {}

std::string DeviceDummy::GetPackageName() {
    return std::string(GameSettings::kStoreId);
}

}  // namespace tumbrix
