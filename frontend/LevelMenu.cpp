// Difficulty menu: a set choice only picks the set for this run (nothing is stored) and opens
// the level pages; Daily plays today's daily level.
#include "frontend/LevelMenu.h"

#include "frontend/MenuControl.h"
#include "levels/LevelControl.h"
#include "platform/runtime/Runtime.h"
#include "play/DailyLevel.h"

namespace tumbrix {

void LevelMenu::Choose(MapName::MapType type) {
    dailyWaiting_ = false;
    LevelControl* progress = LevelControl::Instance();
    progress->difficultType = type;
    progress->playerLevel.clear();
    progress->dailyDate.clear();
    control->LoadSelectMenu();
}

void LevelMenu::OnClickEasyLevel() {
    Choose(MapName::MapType::Easy);
}
void LevelMenu::OnClickNormalLevel() {
    Choose(MapName::MapType::Normal);
}
void LevelMenu::OnClickHardLevel() {
    Choose(MapName::MapType::Hard);
}
void LevelMenu::OnClickVeryHardLevel() {
    Choose(MapName::MapType::VeryHard);
}
void LevelMenu::OnClickBeforeLevel() {
    Choose(MapName::MapType::Before);
}
void LevelMenu::OnClickMyLevels() {
    dailyWaiting_ = false;
    control->LoadMyLevelsMenu();
}
void LevelMenu::OnClickDaily() {
    const std::string today = TodaysDailyDate();
    PrepareDailyBoard(today);
    dailyWaiting_ = true;
    if (DailyBoardReady(today)) Update();
}

void LevelMenu::Update() {
    if (!dailyWaiting_) return;
    const std::string today = TodaysDailyDate();
    if (!DailyBoardReady(today)) return;
    dailyWaiting_ = false;
    LevelControl* progress = LevelControl::Instance();
    progress->playerLevel.clear();
    progress->dailyDate = today;
    runtime().LoadScene("GameScene");
}
void LevelMenu::OnClickReturn() {
    dailyWaiting_ = false;
    control->ReturnFromLevelMenu();
}

}  // namespace tumbrix
