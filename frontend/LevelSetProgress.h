// LevelSetProgress: the stars a player has earned in one level set out of the set's possible
// stars ("12 / 90") and the levels finished out of the set's levels ("5 / 30"), shown on that
// set's choice in the difficulty menu and read afresh each time it is shown. Relies on the LevelControl
// singleton's scores; the set being played is left as it was.
#pragma once

#include <cstdint>

#include "levels/MapName.h"
#include "platform/runtime/Component.h"

namespace platform {
class Label;
}

namespace tumbrix {

class LevelControl;

class LevelSetProgress : public platform::Component {
public:
    MapName::MapType set = MapName::MapType::Before;
    platform::Label* label = nullptr;
    platform::Label* finishedLabel = nullptr;  // optional

    // Best stars summed over the set's levels, and three per level.
    static std::int32_t EarnedStars(MapName::MapType set);
    static std::int32_t PossibleStars(MapName::MapType set);
    // Levels of the set finished at least once, with or without a star.
    static std::int32_t FinishedLevels(MapName::MapType set);
    // Whether a level of the store's current set was ever finished: it has stars or a best
    // count, or the level after it is open (finishing it is what opens that one).
    static bool Finished(const LevelControl& progress, std::int32_t level);

    void OnEnable() override;
};

}  // namespace tumbrix
