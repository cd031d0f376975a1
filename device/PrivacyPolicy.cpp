// PrivacyPolicy: the policy page's address is a game setting (GameSettings.h); opening goes
// through the system facts and never reports an error.
#include "device/PrivacyPolicy.h"

#include "device/GameSettings.h"
#include "platform/system/SystemFacts.h"

namespace tumbrix {

void PrivacyPolicy::Open() {
    OpenLink(std::string(GameSettings::kPrivacyPolicyAddress));
}

void PrivacyPolicy::OpenLink(const std::string& addressLink) {
    platform::SystemFacts::Current().OpenURL(addressLink);
}

}  // namespace tumbrix
