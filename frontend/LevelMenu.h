// LevelMenu: the difficulty menu. Each set choice sets the progress store's set for the rest of
// the run (in memory, not stored) and opens the level pages; its return control goes back to the
// main panel. Relies on MenuControl (set in the scene) and the LevelControl singleton.
#pragma once

#include "levels/MapName.h"
#include "platform/runtime/Component.h"

namespace tumbrix {

class MenuControl;

class LevelMenu : public platform::Component {
public:
    MenuControl* control = nullptr;

    void OnClickEasyLevel();
    void OnClickNormalLevel();
    void OnClickHardLevel();
    void OnClickVeryHardLevel();
    void OnClickBeforeLevel();
    // The player's own levels.
    void OnClickMyLevels();
    // Today's daily level (the date from the system facts): straight to the play scene, or, while
    // the board is still being made, as soon as it is ready (the menu goes on drawing meanwhile).
    void OnClickDaily();
    void OnClickReturn();

    void Update() override;
    // Whether the Daily choice was pressed and waits for today's board.
    bool dailyWaiting() const { return dailyWaiting_; }

private:
    bool dailyWaiting_ = false;
    void Choose(MapName::MapType type);
};

}  // namespace tumbrix
