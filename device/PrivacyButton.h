// PrivacyButton: shows the menu's privacy button only where the privacy choice applies (consent
// settled and the choice applies to this user), and lets the user change the choice. Relies on
// AdPrivacy and on the scene to set `button`; the visibility is decided each time this
// component is shown and does not follow consent changes while it stays shown.
#pragma once

#include "platform/runtime/Component.h"

namespace platform {
class SceneObject;
}

namespace tumbrix {

class PrivacyButton : public platform::Component {
public:
    // The button's object, shown or hidden; set in the scene.
    platform::SceneObject* button = nullptr;

    void OnEnable() override;
    // The button's click handler.
    void OnClickChangePrivacy();
};

}  // namespace tumbrix
