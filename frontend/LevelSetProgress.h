// LevelSetProgress: the stars a player has earned in one level set out of the set's possible
// stars ("12 / 90"), shown on that set's choice in the difficulty menu and read afresh each time
// it is shown. Relies on the LevelControl singleton's scores; the set being played is left as
// it was.
#pragma once

#include <cstdint>

#include "levels/MapName.h"
#include "platform/runtime/Component.h"

namespace platform {
class Label;
}

namespace tumbrix {

class LevelSetProgress : public platform::Component {
public:
    MapName::MapType set = MapName::MapType::Before;
    platform::Label* label = nullptr;

    // Best stars summed over the set's levels, and three per level.
    static std::int32_t EarnedStars(MapName::MapType set);
    static std::int32_t PossibleStars(MapName::MapType set);

    void OnEnable() override;
};

}  // namespace tumbrix
