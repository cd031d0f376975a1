// MenuControl: the main menu's hub: switches its panels in a fixed step order, keeps the title
// picture in step with the language, runs the back key with its exit confirmation and hands the
// outward buttons (review, more games, leaderboard, social page, invitation) to the device.
// Relies on the panels set in the scene, LoadLanguage, the LevelControl and DeviceCallManager
// singletons and ShareManager; it builds no panel.
#pragma once

#include <vector>

#include <functional>

#include <string>

#include "platform/runtime/Component.h"

namespace platform {
class SceneObject;
class Sprite;
}  // namespace platform

namespace tumbrix {

class DeviceCallManager;
class LoadLanguage;

// The three texts of an invitation.
struct Invitation {
    std::string title;
    std::string text;
    std::string link;
};

class MenuControl : public platform::Component {
public:
    // --- set in the scene, in this order ---
    platform::SceneObject* MainMenu = nullptr;
    platform::SceneObject* LanguageMenu = nullptr;
    platform::SceneObject* SelectMenu = nullptr;  // carries LevelSelectMenu
    platform::SceneObject* exitMenu = nullptr;
    platform::SceneObject* optionMenu = nullptr;    // carries OptionMenu
    platform::SceneObject* levelMenu = nullptr;     // carries LevelMenu
    platform::SceneObject* myLevelsMenu = nullptr;  // carries MyLevelsMenu; optional
    platform::Sprite* title = nullptr;
    platform::SceneObject* inviteButton = nullptr;
    LoadLanguage* language = nullptr;
    DeviceCallManager* device = nullptr;  // taken in the creation step
    // Optional: a short note shown for a moment after an invitation went to the clipboard
    // (where there is no device sharing, as on the desktop).
    platform::SceneObject* inviteNotice = nullptr;
    float inviteNoticeSeconds = 2.5f;
    // The back key on a sub-panel does what the panel's own back arrow does: one entry per panel
    // (set in the scene), the first whose panel is up wins.
    struct BackStep {
        platform::SceneObject* panel = nullptr;
        std::function<void()> back;
    };
    std::vector<BackStep> backSteps;

    // Creation step: UIShift::Detect(false), the progress store made, inviteButton shown, the
    // device manager taken (made if needed).
    void Awake() override;
    // Scene start: ControlTitle().
    void Start() override;
    // The back key (escape) going down this frame runs OnClickEscButton().
    void Update() override;

    // Panel switches: each shows and hides exactly what its name says, in that order.
    void LoadLevelMenu();
    void ReturnFromLevelMenu();
    void LoadSelectMenu();
    void LoadMyLevelsMenu();
    void ReturnFromMyLevelsMenu();
    void ReturnFromSelectMenu();
    void LoadOptionMenu();
    void ReturnFromOptionMenu();
    void LoadLanguageMenu();
    void ReturnFromLanguageMenu();
    void SelectEng();
    void SelectTri();
    void SelectSim();

    // "title-eng" for English, "title-chi" for both Chinese languages.
    void ControlTitle();
    // Main panel shown: open the exit confirmation. Exit confirmation shown: close it. Any
    // other panel: its back step (one screen back, as its back arrow).
    void OnClickEscButton();
    // The exit confirmation's confirm control: closes it, then asks the device to quit.
    void OnClickExitGame();

    // Outward buttons of the main panel, one device call each.
    void CallReview();
    void CallMoreGames();
    void CallGamecenter();
    void ShowFacebook();
    // Shares the invitation in the device's system language (not the game's).
    void OnClickInviteButton();

    // The invitation OnClickInviteButton sends on this device.
    static Invitation InvitationForDevice();

    void HideInviteNotice();

private:
    static void Show(platform::SceneObject* panel, bool shown);
};

}  // namespace tumbrix
