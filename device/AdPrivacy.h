// AdPrivacy: asks the plugin's consent service for the user's privacy consent and lets the user
// change the choice, through the static methods of com.corvane.android.ad.ConsentPlugin. Each
// public operation calls the underscore operation beside it, which makes the Java call. Where
// the plugin is absent (the desktop) nothing is called and consent reads as not initialized.
// The consent state lives in the plugin; this class keeps only the class handle.
#pragma once

#include <string_view>

namespace tumbrix {

class AdPrivacy {
public:
    static constexpr std::string_view libClassName = "com.corvane.android.ad.ConsentPlugin";

    AdPrivacy() = delete;

    static void StartRequestAdNetworkConsent();
    static void ChangePrivacy();
    // Whether the plugin has settled the consent state.
    static bool IsInitialized();
    // Whether the privacy choice applies to this user.
    static bool IsEU();
    // Debug switch: whether the plugin treats the user as one the choice applies to.
    static void ConsentDebugIsEU(bool state);

    static void _StartRequestAdNetworkConsent();
    static void _ChangePrivacy();
    static bool _IsInitialized();
    static bool _IsUserEU();
    static void _ConsentDebugIsEU(bool state);
};

}  // namespace tumbrix
