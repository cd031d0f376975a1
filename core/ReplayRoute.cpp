// ReplayRoute: one roll after another through the rule tester.
#include "core/ReplayRoute.h"

namespace tumbrix {

ReplayedRoute ReplayRoute(const MapData& map, const CubePosition& from,
                          const std::vector<std::int32_t>& path) {
    ReplayedRoute replay;
    replay.end = from;
    CanRoll rules;
    rules.map = &map;
    for (const std::int32_t code : path) {
        if (code < kDirUp || code > kDirLeft) {
            replay.stop = ReplayedRoute::Stop::NotARoll;
            return replay;
        }
        rules.cube = replay.end;
        bool granted = false;
        try {
            granted = rules.Roll(code);
        } catch (const BoardRangeError&) {
            granted = false;  // the block stands off the board: no roll from there
        }
        if (!granted) {
            replay.stop = ReplayedRoute::Stop::Refused;
            return replay;
        }
        replay.end = rules.cube;
        ++replay.moves;
    }
    return replay;
}

}  // namespace tumbrix
