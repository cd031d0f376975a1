// Consent, the privacy button, the privacy policy and sharing: the exact static Java calls on the
// device, what the desktop does without the plugin (consent not initialized, invitations on the
// clipboard), and the button's visibility decided each time it is shown.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/AdPrivacy.h"
#include "device/GameSettings.h"
#include "device/PrivacyButton.h"
#include "device/PrivacyPolicy.h"
#include "device/ShareManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widget.h"
#include "tests/device/DeviceFixture.h"

namespace tumbrix {
namespace {

using platform::JavaCall;
using platform::JavaType;
using platform::PlatformKind;
using testing::DeviceTest;

class ConsentAndShareTest : public DeviceTest {
protected:
    // A menu panel carrying PrivacyButton, and the privacy button's own object with its widget,
    // built the way a scene builder wires it.
    struct Menu {
        platform::SceneObject* panel = nullptr;
        platform::SceneObject* buttonObject = nullptr;
        PrivacyButton* privacy = nullptr;
        platform::Button* button = nullptr;
    };
    Menu BuildMenu() {
        Menu m;
        platform::Runtime& runtime = backend().runtime();
        runtime.Build([&] {
            m.panel = runtime.CreateObject("Options");
            m.buttonObject = runtime.CreateObject("PrivacyButton", &m.panel->transform());
            m.buttonObject->AddComponent<platform::Widget>();
            m.button = m.buttonObject->AddComponent<platform::Button>();
            m.privacy = m.panel->AddComponent<PrivacyButton>();
            m.privacy->button = m.buttonObject;
            m.button->onClick = [p = m.privacy] { p->OnClickChangePrivacy(); };
        });
        return m;
    }
    static bool Drawn(const platform::SceneObject* object) {
        for (platform::Widget* w : platform::Widget::DrawList()) {
            if (&w->object() == object) return true;
        }
        return false;
    }
    std::vector<std::string> ConsentMethodsCalled() {
        std::vector<std::string> methods;
        for (const JavaCall& c : java().calls) {
            if (c.className == kConsentClass) methods.push_back(c.methodName);
        }
        return methods;
    }
};

TEST_F(ConsentAndShareTest, EachConsentOperationMakesItsStaticCallOnTheConsentClass) {
    Start(PlatformKind::Android);
    java().SetResult(kConsentClass, "IsInitialized", true);
    java().SetResult(kConsentClass, "IsUserEU", true);
    AdPrivacy::StartRequestAdNetworkConsent();
    AdPrivacy::ChangePrivacy();
    EXPECT_TRUE(AdPrivacy::IsInitialized());
    EXPECT_TRUE(AdPrivacy::IsEU());
    AdPrivacy::ConsentDebugIsEU(true);
    AdPrivacy::ConsentDebugIsEU(false);

    const std::string cp = kConsentClass;
    EXPECT_EQ(java().calls, (std::vector<JavaCall>{
                                JavaCall::Static(cp, "StartRequestAdNetworkConsent"),
                                JavaCall::Static(cp, "ChangePrivacy"),
                                JavaCall::Static(cp, "IsInitialized", {}, JavaType::Bool),
                                JavaCall::Static(cp, "IsUserEU", {}, JavaType::Bool),
                                JavaCall::Static(cp, "ConsentDebugIsEU", {true}),
                                JavaCall::Static(cp, "ConsentDebugIsEU", {false}),
                            }));
    EXPECT_EQ(java().classLookups, (std::vector<std::string>{cp})) << "the class handle is made once";
}

TEST_F(ConsentAndShareTest, WithoutThePluginConsentReadsNotInitializedAndNothingIsCalled) {
    Start(PlatformKind::Desktop);
    java().SetResult(kConsentClass, "IsInitialized", true);  // would answer, were it asked
    AdPrivacy::StartRequestAdNetworkConsent();
    AdPrivacy::ChangePrivacy();
    AdPrivacy::ConsentDebugIsEU(true);
    EXPECT_FALSE(AdPrivacy::IsInitialized());
    EXPECT_FALSE(AdPrivacy::IsEU());
    EXPECT_TRUE(java().calls.empty());
    EXPECT_TRUE(Logged("Device", "consent is not requested"));
}

TEST_F(ConsentAndShareTest, ThePrivacyButtonShowsOnlyWhereTheChoiceApplies) {
    struct Case {
        const char* name;
        PlatformKind platform;
        bool initialized;
        bool eu;
        bool shown;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {"not initialized, EU", PlatformKind::Android, false, true, false, {"IsInitialized"}},
        {"not initialized, elsewhere", PlatformKind::Android, false, false, false, {"IsInitialized"}},
        {"initialized, elsewhere", PlatformKind::Android, true, false, false, {"IsInitialized", "IsUserEU"}},
        {"initialized, EU", PlatformKind::Android, true, true, true, {"IsInitialized", "IsUserEU"}},
        {"desktop, whatever the plugin would say", PlatformKind::Desktop, true, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.platform);
        java().SetResult(kConsentClass, "IsInitialized", c.initialized);
        java().SetResult(kConsentClass, "IsUserEU", c.eu);
        const Menu menu = BuildMenu();
        backend().RunFrames(1);
        EXPECT_EQ(menu.buttonObject->activeSelf(), c.shown);
        EXPECT_EQ(Drawn(menu.buttonObject), c.shown);
        EXPECT_EQ(menu.button->TakesPresses(), c.shown);
        EXPECT_EQ(ConsentMethodsCalled(), c.asked);
    }
}

TEST_F(ConsentAndShareTest, ThePrivacyButtonDecidesAgainEachTimeItIsShownAndItsClickChangesPrivacy) {
    Start(PlatformKind::Android);
    java().SetResult(kConsentClass, "IsInitialized", false);
    java().SetResult(kConsentClass, "IsUserEU", true);
    const Menu menu = BuildMenu();
    EXPECT_FALSE(menu.buttonObject->activeSelf());

    java().SetResult(kConsentClass, "IsInitialized", true);  // the plugin settles while shown
    backend().RunFrames(2);
    EXPECT_FALSE(menu.buttonObject->activeSelf()) << "no following while it stays shown";

    menu.panel->SetActive(false);
    menu.panel->SetActive(true);
    EXPECT_TRUE(menu.buttonObject->activeSelf());
    ASSERT_TRUE(menu.button->TakesPresses());

    java().calls.clear();
    menu.button->onClick();
    EXPECT_EQ(java().calls, (std::vector<JavaCall>{JavaCall::Static(kConsentClass, "ChangePrivacy")}));
}

TEST_F(ConsentAndShareTest, AMissingConsentClassOnTheDeviceKeepsTheButtonHidden) {
    Start(PlatformKind::Android);
    java().SetClassMissing(kConsentClass);
    const Menu menu = BuildMenu();
    backend().RunFrames(1);
    EXPECT_FALSE(menu.buttonObject->activeSelf());
    EXPECT_TRUE(Logged("Java", "class not found"));
}

TEST_F(ConsentAndShareTest, SharingOnTheDevicePassesItsStringsUnchangedAndInOrder) {
    Start(PlatformKind::Android);
    const std::string sc = kShareClass;
    ShareManager::ShareLink("Tumbrix", "", "https://example.org/x");
    ShareManager::ShareLink("Tumbrix", "Roll the block!", "");
    ShareManager::ShareImage("Capture-3.png");
    EXPECT_EQ(java().calls, (std::vector<JavaCall>{
                                JavaCall::Static(sc, "ShareLink", {"Tumbrix", "", "https://example.org/x"}),
                                JavaCall::Static(sc, "ShareLink", {"Tumbrix", "Roll the block!", ""}),
                                JavaCall::Static(sc, "ShareImage", {"Capture-3.png"}),
                            }));
    for (const JavaCall& c : java().calls) {
        for (const platform::JavaValue& a : c.args) EXPECT_EQ(a.type(), JavaType::String);
    }
    EXPECT_TRUE(system().clipboardTexts.empty());
}

TEST_F(ConsentAndShareTest, OnTheDesktopAnInvitationGoesToTheClipboardWithALogLine) {
    Start(PlatformKind::Desktop);
    const std::string link(GameSettings::kInviteLink);
    ShareManager::ShareLink("Tumbrix", "Roll the block onto the goal.", link);
    ShareManager::ShareLink("Tumbrix", "", link);
    ShareManager::ShareImage("Capture-3.png");
    EXPECT_EQ(system().clipboardTexts, (std::vector<std::string>{
                                           "Tumbrix\nRoll the block onto the goal.\n" + link,
                                           "Tumbrix\n" + link,
                                       }));
    EXPECT_TRUE(Logged("Share", "clipboard"));
    EXPECT_TRUE(Logged("Share", "\"Capture-3.png\" not shared"));
    EXPECT_TRUE(java().calls.empty());
}

TEST_F(ConsentAndShareTest, WhereTheSystemHasAShareSheetAnInvitationGoesThereNotToTheClipboard) {
    Start(PlatformKind::Desktop);
    system().shareSheet = true;
    const std::string link(GameSettings::kInviteLink);
    ShareManager::ShareLink("Tumbrix", "", link);
    EXPECT_EQ(system().sharedLinks, (std::vector<std::vector<std::string>>{{"Tumbrix", "", link}}));
    EXPECT_TRUE(system().clipboardTexts.empty());
    EXPECT_TRUE(Logged("Share", "share sheet"));
    EXPECT_TRUE(java().calls.empty());
}

TEST_F(ConsentAndShareTest, ThePrivacyPolicyOpensInTheBrowser) {
    for (PlatformKind platform : {PlatformKind::Desktop, PlatformKind::Android}) {
        Start(platform);
        PrivacyPolicy::Open();
        PrivacyPolicy::OpenLink("https://example.org/terms");
        EXPECT_EQ(system().openedUrls,
                  (std::vector<std::string>{std::string(GameSettings::kPrivacyPolicyAddress),
                                            "https://example.org/terms"}));
    }
}

}  // namespace
}  // namespace tumbrix
