// OverviewMapFit: one scale for the map's frame, taken from the drawn board's proportions.
#include "play/OverviewMapFit.h"

#include <algorithm>

#include "core/MapData.h"
#include "platform/runtime/Assert.h"
#include "platform/runtime/SceneObject.h"
#include "play/MapDisplay.h"

namespace tumbrix {

void OverviewMapFit::Start() {
    TUMBRIX_ASSERT(map != nullptr, "OverviewMapFit needs map (the MapDisplay) set in the scene");
    const MapData* board = map->map;
    if (board == nullptr || board->boardSizeX <= 0 || board->boardSizeY <= 0) return;  // no board, no map
    const float fit = std::min(1.0f, float(board->boardSizeY) / float(board->boardSizeX));
    transform().SetLocalScale({fit, fit, 1.0f});
}

}  // namespace tumbrix
