// DailyProgress: on the difficulty menu's Daily choice, today's stars (three of ★ and ☆) and,
// from two days on, the streak ("3 days in a row"), read afresh each time it is shown. Today's
// board is asked for when it shows; until the board is ready the line says it is being made.
// Relies on the LevelControl singleton, the system facts' date, the daily board and the
// localization table.
#pragma once

#include "platform/runtime/Component.h"

namespace platform {
class Label;
}

namespace tumbrix {

class DailyProgress : public platform::Component {
public:
    platform::Label* label = nullptr;

    void OnEnable() override;
    void Update() override;

private:
    void ShowProgress();
    bool waiting_ = false;  // the line says the board is being made
};

}  // namespace tumbrix
