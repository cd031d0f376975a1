// PrivacyButton: IsEU is asked only once consent is known to be initialized, as the plugin's
// region answer means nothing before that.
#include "device/PrivacyButton.h"

#include "device/AdPrivacy.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/SceneObject.h"

namespace tumbrix {

void PrivacyButton::OnEnable() {
    if (button == nullptr) {
        platform::Log("Device", "PrivacyButton on \"" + object().name() + "\" has no button set");
        return;
    }
    button->SetActive(AdPrivacy::IsInitialized() && AdPrivacy::IsEU());
}

void PrivacyButton::OnClickChangePrivacy() {
    AdPrivacy::ChangePrivacy();
}

}  // namespace tumbrix
