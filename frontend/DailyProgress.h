// DailyProgress: on the difficulty menu's Daily choice, today's stars (three of ★ and ☆) and,
// from two days on, the streak ("3 days in a row"), read afresh each time it is shown. Relies on
// the LevelControl singleton, the system facts' date and the localization table.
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
};

}  // namespace tumbrix
