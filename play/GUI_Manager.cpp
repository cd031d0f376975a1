// GUI_Manager: the top bar's and the panels' operations. Every pause and resume of the UI goes
// through GamePause, which greys the four top-bar buttons while play is paused, so no second
// panel can be opened from the bar. Relies on the play driver for the pause flag, resets and the
// replay; on the overview map and the camera rig for their own views.
#include "play/GUI_Manager.h"

#include "platform/ui/ScalePulse.h"

#include <string>

#include "levels/LevelControl.h"
#include "levels/MapName.h"
#include "levels/PlayerLevels.h"
#include "levels/TestPlay.h"
#include "platform/runtime/Assert.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/system/SystemFacts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localization.h"
#include "play/CameraControl.h"
#include "play/DailyLevel.h"
#include "play/FirstPlayGuide.h"
#include "play/GameCompleted.h"
#include "play/GameManager.h"
#include "play/LevelIntro.h"
#include "play/MapDisplay.h"
#include "play/WinMoment.h"
#include "promotion/PromoteIcon.h"

namespace tumbrix {

void GUI_Manager::Start() {
    TUMBRIX_ASSERT(control != nullptr, "GUI_Manager: the scene must set `control`");
    TUMBRIX_ASSERT(map != nullptr, "GUI_Manager: the scene must set `map`");
    TUMBRIX_ASSERT(
        restartButton != nullptr && optionButton != nullptr && homeButton != nullptr && mapButton != nullptr,
        "GUI_Manager: the scene must set the four top-bar buttons");
    TUMBRIX_ASSERT(RestartMenu != nullptr && OptionMenu != nullptr && solutionCompletedMenu != nullptr &&
                       gameCompletedMenu != nullptr && mapBackButton != nullptr &&
                       levelCompletedMenu != nullptr,
                   "GUI_Manager: the scene must set every panel and `mapBackButton`");
    TUMBRIX_ASSERT(stepCountLabel != nullptr, "GUI_Manager: the scene must set `stepCountLabel`");
    if (countCaption != nullptr) {
        std::string text = platform::Localization::Current().Get("k_levelMoves");
        if (const std::size_t at = text.find("{0}"); at != std::string::npos)
            text.replace(at, 3, LevelName(control->played()));
        countCaption->SetText(text);
    }

    // Promotion strips: while a strip's promotion menu is open the top bar is out of sight. Play
    // is not paused for it. A scene without strips installs nothing.
    for (PromoteIcon* strip : {promoteIcon1, promoteIcon2}) {
        if (strip == nullptr) continue;
        TUMBRIX_ASSERT(topBar != nullptr, "GUI_Manager: a scene with promotion strips must set `topBar`");
        strip->callActionBeforeLoadMenu = [this] { topBar->SetActive(false); };
        strip->callActionAfterBackFromMenu = [this] { topBar->SetActive(true); };
    }
}

std::string GUI_Manager::LevelName(const PlayedLevel& played) {
    if (played.kind == PlayedLevel::Kind::Daily)
        return platform::Localization::Current().Get("k_daily") + " " + played.name;
    if (played.kind != PlayedLevel::Kind::SetLevel) return played.name;
    return MapName::DifficultName(LevelControl::Instance()->difficultType) + " " +
           std::to_string(played.index + 1);
}

void GUI_Manager::setCountLabel(int number) {
    stepCountLabel->SetText(std::to_string(number));
}

void GUI_Manager::PulseCount() {
    if (countPulse != nullptr) countPulse->Play();
}

void GUI_Manager::CreateMap(const MapData& data) {
    map->CreateMap(data);
}

void GUI_Manager::UpdateCubePosition(CubePosition cubePosition) {
    map->UpdateCubePosition(cubePosition);
}

void GUI_Manager::ShowSetCompleted() {
    levelCompletedMenu->SetActive(true);
    gameCompletedMenu->SetActive(false);
    // The set's moment: the board's gold rings, and whatever swells on the card.
    if (winMoment != nullptr) winMoment->Celebrate();
    for (platform::Transform* child : levelCompletedMenu->transform().children())
        if (auto* swell = child->object().GetComponent<platform::ScalePulse>()) swell->Play();
}

void GUI_Manager::GameCompleted() {
    GamePause(true);
    RestartMenu->SetActive(false);
    OptionMenu->SetActive(false);
    solutionCompletedMenu->SetActive(false);
    mapBackButton->SetActive(false);
    // The panel's own start step runs on its first showing and begins the reveal.
    gameCompletedMenu->SetActive(true);
    if (winMoment != nullptr) winMoment->Begin(FinishesSet());
}

bool GUI_Manager::FinishesSet() const {
    // A set level that is the set's last: its win is the set's too.
    if (TestPlay::Current() != nullptr) return false;
    const LevelControl* progress = LevelControl::Instance();
    if (!progress->dailyDate.empty() || !progress->playerLevel.empty()) return false;
    return progress->currentLevel >= progress->LastLevel();
}

void GUI_Manager::PlaySolutionCompleted() {
    solutionCompletedMenu->SetActive(true);
}

void GUI_Manager::GamePause(bool state) {
    optionButton->SetIsEnabled(!state);
    restartButton->SetIsEnabled(!state);
    mapButton->SetIsEnabled(!state);
    homeButton->SetIsEnabled(!state);
    if (undoButton != nullptr) undoButton->SetIsEnabled(!state);
    if (hintButton != nullptr) hintButton->SetIsEnabled(!state);
    control->GamePause(state);
}

void GUI_Manager::ShowHintUnreachable() {
    if (hintNotice == nullptr) return;
    hintNotice->SetActive(true);
    StopRoutine(noticeRoutine_);
    noticeRoutine_ = StartRoutine(HideNoticeLater(3.0f));
}

platform::Routine GUI_Manager::HideNoticeLater(float seconds) {
    co_await platform::WaitSeconds{seconds};
    hintNotice->SetActive(false);
}

void GUI_Manager::OnRollRequested() {
    // The intro waits while the guidance shows: the roll that dismisses the guidance leaves
    // the intro for the next one.
    const bool guiding = guide != nullptr && guide->shown();
    if (guide != nullptr) guide->OnRollRequested();
    if (intro != nullptr && !guiding) intro->OnRollRequested();
}

void GUI_Manager::OnClickHowToPlayButton() {
    OptionMenu->SetActive(false);
    GamePause(false);
    if (guide != nullptr) guide->Show();
}

void GUI_Manager::OnClickKeyHelpButton() {
    if (keyHelpPanel == nullptr) return;
    OptionMenu->SetActive(false);
    // The help is a full page: the top bar steps aside while it is up.
    topBarHiddenForHelp_ = topBar != nullptr && topBar->activeSelf();
    if (topBarHiddenForHelp_) topBar->SetActive(false);
    keyHelpPanel->SetActive(true);
}

void GUI_Manager::OnClickKeyHelpCloseButton() {
    if (keyHelpPanel == nullptr) return;
    keyHelpPanel->SetActive(false);
    if (topBarHiddenForHelp_) topBar->SetActive(true);
    topBarHiddenForHelp_ = false;
    OptionMenu->SetActive(true);
}

void GUI_Manager::OnClickUndoButton() {
    control->Undo();
}

void GUI_Manager::OnClickHintButton() {
    control->Hint();
}

void GUI_Manager::OnClickRestartButton() {
    RestartMenu->SetActive(true);
    OptionMenu->SetActive(false);
    GamePause(true);
}

void GUI_Manager::OnClickRestartYesButton() {
    control->Reset();
    RestartMenu->SetActive(false);
    GamePause(false);
}

void GUI_Manager::OnClickRestartNoButton() {
    RestartMenu->SetActive(false);
    GamePause(false);
}

void GUI_Manager::OnClickOptionButton() {
    OptionMenu->SetActive(true);
    RestartMenu->SetActive(false);
    GamePause(true);
}

void GUI_Manager::OnClickOptionReturnButton() {
    OptionMenu->SetActive(false);
    GamePause(false);
}

void GUI_Manager::OnClickOptionMainButton() {
    runtime().LoadScene(TestPlay::ExitScene("MainMenu"));
}

void GUI_Manager::OnClickOptionSolutionButton() {
    OptionMenu->SetActive(false);
    control->PlaySolution();
}

void GUI_Manager::OnClickPlaySolutionCompletedConfirmed() {
    control->Reset();
    solutionCompletedMenu->SetActive(false);
    GamePause(false);
}

void GUI_Manager::OnClickShowmap() {
    GamePause(true);
    map->ShowMap();
    mapBackButton->SetActive(true);
}

void GUI_Manager::OnClickHidemap() {
    GamePause(false);
    map->HideMap();
    mapBackButton->SetActive(false);
}

void GUI_Manager::OnClickHomeButton() {
    TUMBRIX_ASSERT(control->main != nullptr, "GUI_Manager: the play driver has no camera rig `main`");
    control->main->Home();
}

void GUI_Manager::ShareDailyResult() {
    LevelControl* progress = LevelControl::Instance();
    const std::int32_t day = static_cast<std::int32_t>(DailyDayNumber(progress->dailyDate).value_or(0));
    const platform::Localization& text = platform::Localization::Current();
    const std::string line = DailyResultLine(text.Get("k_dailyResult"), text.Get("k_dailyStreak"),
                                             progress->dailyDate, control->stepCount, control->map.step,
                                             GameCompleted::StarsFor(control->stepCount, control->map.step),
                                             progress->DailyStreak(day));
    platform::SystemFacts::Current().SetClipboardText(line);
    platform::Log("GUI_Manager", "daily result copied to the clipboard");
    for (platform::Transform* child : levelCompletedMenu->transform().children()) {
        // The notice says what was copied; the set's stars are not for it.
        if (child->object().name().starts_with("Star")) child->object().SetActive(false);
        if (child->object().name() != "Text") continue;
        if (auto* label = child->object().GetComponent<platform::Label>())
            label->SetText(line + "\n" + text.Get("k_dailyCopied"));
    }
    levelCompletedMenu->SetActive(true);
    gameCompletedMenu->SetActive(false);
}

void GUI_Manager::NextLevel() {
    if (TestPlay::Current() != nullptr) {  // the editor's board has no next level: back to it
        runtime().LoadScene(TestPlay::ExitScene("MainMenu"));
        return;
    }
    LevelControl* progress = LevelControl::Instance();
    if (!progress->dailyDate.empty()) {
        // The daily level has no next one: its control shares the result instead, and the panel
        // after it says so and points to tomorrow.
        ShareDailyResult();
        return;
    }
    if (!progress->playerLevel.empty()) {
        // The player's own levels go on in the order of their list (what changed read afresh).
        for (const PlayerLevel& level : SharedPlayerLevels().Levels(PlayerLevelsFolder())) {
            if (level.playable() && level.name > progress->playerLevel) {
                progress->playerLevel = level.name;
                runtime().LoadScene("GameScene");
                return;
            }
        }
        ShowSetCompleted();
        return;
    }
    // At or past the set's last level there is no next one. (Past it only when the level pages
    // chose an index beyond the set; the play driver then played level 0, and going on would
    // replay that same level for ever.)
    if (progress->currentLevel >= progress->LastLevel()) {
        ShowSetCompleted();
        return;
    }
    progress->currentLevel += 1;  // the progress store outlives the scene
    runtime().LoadScene("GameScene");
}

}  // namespace tumbrix
