// Main menu flow. The panel switches follow the menu's fixed step order exactly; a missing
// panel reference is a fault of the scene and asserts when the menu is created.
#include "frontend/MenuControl.h"

#include "device/DeviceCallManager.h"
#include "device/DevicePlugin.h"
#include "device/GameSettings.h"
#include "device/ShareManager.h"
#include "frontend/LoadLanguage.h"
#include "frontend/UIShift.h"
#include "levels/LevelControl.h"
#include "platform/input/Input.h"
#include "platform/runtime/Assert.h"
#include "platform/runtime/SceneObject.h"
#include "platform/system/SystemFacts.h"
#include "platform/ui/Sprite.h"

namespace tumbrix {

void MenuControl::Awake() {
    // myLevelsMenu, inviteButton and inviteNotice are left out because they are optional and are
    // switched through null checks. The panels listed here include MainMenu and exitMenu, which
    // OnClickEscButton uses without a check.
    TUMBRIX_ASSERT(MainMenu && LanguageMenu && SelectMenu && exitMenu && optionMenu && levelMenu,
                   "MenuControl needs every panel set in the scene");
    TUMBRIX_ASSERT(title && language, "MenuControl needs its title sprite and LoadLanguage");
    // Invoke and CancelInvoke in OnClickInviteButton find the method by this text, so the three
    // strings must stay the same.
    RegisterMessage("HideInviteNotice", [this] { HideInviteNotice(); });

    UIShift::Detect(false);
    LevelControl::Instance();
    Show(inviteButton, true);
    device = DeviceCallManager::Instance();
}

// The title waits for scene start because LoadLanguage reads the language in its own Awake, which
// may run after this one; in Awake the title could still follow the default value 0.
void MenuControl::Start() {
    ControlTitle();
}

void MenuControl::Update() {
    if (platform::Input::Current().state.BackKeyDown()) OnClickEscButton();
}

void MenuControl::Show(platform::SceneObject* panel, bool shown) {
    if (panel != nullptr) panel->SetActive(shown);
}

void MenuControl::LoadLevelMenu() {
    Show(levelMenu, true);
    Show(MainMenu, false);
}

void MenuControl::ReturnFromLevelMenu() {
    Show(MainMenu, true);
    Show(levelMenu, false);
}

// Showing SelectMenu runs LevelSelectMenu::OnEnable, which reads the chosen set at once.
// LevelMenu::Choose therefore sets difficultType before it calls this.
void MenuControl::LoadSelectMenu() {
    Show(levelMenu, false);
    Show(SelectMenu, true);
}

void MenuControl::ReturnFromSelectMenu() {
    Show(levelMenu, true);
    Show(SelectMenu, false);
}

void MenuControl::LoadMyLevelsMenu() {
    Show(levelMenu, false);
    Show(myLevelsMenu, true);
}

void MenuControl::ReturnFromMyLevelsMenu() {
    Show(levelMenu, true);
    Show(myLevelsMenu, false);
}

void MenuControl::LoadOptionMenu() {
    Show(optionMenu, true);
    Show(MainMenu, false);
}

void MenuControl::ReturnFromOptionMenu() {
    Show(optionMenu, false);
    Show(MainMenu, true);
}

void MenuControl::LoadLanguageMenu() {
    Show(LanguageMenu, true);
    Show(optionMenu, false);
}

// The title is set again here because this is the way out of the language panel, with or without a
// new choice.
void MenuControl::ReturnFromLanguageMenu() {
    ControlTitle();
    Show(LanguageMenu, false);
    Show(optionMenu, true);
}

// Saving comes first: ReturnFromLanguageMenu picks the title from the value that SaveGameLanguage
// has just set. The same order holds for the other two choices.
void MenuControl::SelectEng() {
    language->SaveGameLanguage(0);
    ReturnFromLanguageMenu();
}

void MenuControl::SelectTri() {
    language->SaveGameLanguage(1);
    ReturnFromLanguageMenu();
}

void MenuControl::SelectSim() {
    language->SaveGameLanguage(2);
    ReturnFromLanguageMenu();
}

void MenuControl::ControlTitle() {
    title->spriteName = language->language() == 0 ? "title-eng" : "title-chi";
}

void MenuControl::OnClickEscButton() {
    if (MainMenu->activeInHierarchy()) {
        Show(exitMenu, true);
        Show(MainMenu, false);
    } else if (exitMenu->activeInHierarchy()) {
        Show(MainMenu, true);
        Show(exitMenu, false);
    } else {
        for (const BackStep& step : backSteps) {
            if (step.panel != nullptr && step.panel->activeInHierarchy() && step.back) {
                step.back();
                return;
            }
        }
    }
}

void MenuControl::OnClickExitGame() {
    // Works as a close because the main panel is hidden while the confirmation is open. Done
    // before the device call, it leaves the main menu in place should that call return without
    // ending the game.
    OnClickEscButton();
    device->ApplicationExit();
}

void MenuControl::CallReview() {
    device->Review();
}
void MenuControl::CallMoreGames() {
    device->ShowMoreGames();
}
void MenuControl::CallGamecenter() {
    device->ShowGameCenter();
}
void MenuControl::ShowFacebook() {
    device->OpenFacebookLink();
}

Invitation MenuControl::InvitationForDevice() {
    // Begins with the default texts; the two Chinese cases replace title and text, while the link
    // is the same for every language. A device set to traditional Chinese sends the traditional
    // texts even when the game is played in English.
    Invitation invitation{std::string(GameSettings::kInviteTitle), std::string(GameSettings::kGameTitle),
                          std::string(GameSettings::kInviteLink)};
    switch (platform::SystemFacts::Current().Language()) {
        case platform::SystemLanguage::ChineseSimplified:
            invitation.title = GameSettings::kInviteTitleSimplified;
            invitation.text = GameSettings::kGameTitleSimplified;
            break;
        case platform::SystemLanguage::ChineseTraditional:
            invitation.title = GameSettings::kInviteTitleTraditional;
            invitation.text = GameSettings::kGameTitleTraditional;
            break;
        default:  // plain Chinese, marked neither way, takes the other languages' texts
            break;
    }
    return invitation;
}

void MenuControl::OnClickInviteButton() {
    const Invitation invitation = InvitationForDevice();
    ShareManager::ShareLink(invitation.title, invitation.text, invitation.link);
    // Without the device's share sheet the invitation went to the clipboard: say so.
    if (inviteNotice != nullptr && !DevicePluginPresent()) {
        inviteNotice->SetActive(true);
        // Drops a hide still pending from an earlier press so that the full time starts over. With
        // 2.5 seconds and presses at 0 and 2, the note goes at 4.5; without this the first timer
        // would take it away at 2.5, half a second after the second press.
        CancelInvoke("HideInviteNotice");
        Invoke("HideInviteNotice", inviteNoticeSeconds);
    }
}

void MenuControl::HideInviteNotice() {
    Show(inviteNotice, false);
}

}  // namespace tumbrix
