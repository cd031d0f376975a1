// Difficulty menu: a set choice only picks the set for this run (nothing is stored) and opens
// the level pages; Daily plays today's daily level.
#include "frontend/LevelMenu.h"

#include "frontend/MenuControl.h"
#include "levels/LevelControl.h"
#include "platform/runtime/Runtime.h"
#include "play/DailyLevel.h"

namespace tumbrix {

void LevelMenu::Choose(MapName::MapType type) {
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
    control->LoadMyLevelsMenu();
}
void LevelMenu::OnClickDaily() {
    LevelControl* progress = LevelControl::Instance();
    progress->playerLevel.clear();
    progress->dailyDate = TodaysDailyDate();
    runtime().LoadScene("GameScene");
}
void LevelMenu::OnClickReturn() {
    control->ReturnFromLevelMenu();
}

}  // namespace tumbrix
