// PrivacyPolicy: opens the game's privacy policy (GameSettings::kPrivacyPolicyAddress) or any
// address in the browser through the system facts' URL opener. Static operations only; a
// component type so that a control in the scene can carry it.
#pragma once

#include <string>

#include "platform/runtime/Component.h"

namespace tumbrix {

class PrivacyPolicy : public platform::Component {
public:
    static void Open();
    static void OpenLink(const std::string& addressLink);
};

}  // namespace tumbrix
