// The title loop. The block is moved only by allowed rolls, as the title screen's block is.
#include "tools/levelgen/TitleLoop.h"

#include "core/ReplayRoute.h"

namespace tumbrix::levelgen {

std::vector<std::int32_t> TitleLoopRolls(std::int32_t count) {
    std::vector<std::int32_t> rolls;
    for (std::int32_t i = 0; i < count; ++i) {
        if (i < 3) {
            rolls.push_back(kDirUp);
        } else if (i < 6) {
            rolls.push_back(kDirRight);
        } else {
            // Two rolls per direction, starting with down and counting down: 2, 1, 0, 3, ...
            const std::int32_t pair = (i - 6) / 2;
            rolls.push_back(((kDirDown - pair) % 4 + 4) % 4);
        }
    }
    return rolls;
}

std::int32_t FirstRefusedTitleRoll(const MapData& map, std::int32_t count) {
    const ReplayedRoute replay = ReplayRoute(map, map.cubeStartPosition, TitleLoopRolls(count));
    return replay.finished() ? -1 : static_cast<std::int32_t>(replay.moves);
}

}  // namespace tumbrix::levelgen
