// OverviewMapFit: one scale for the map's frame, taken from the drawn board's proportions, and the
// pieces' sizes from the map's pixels per cell.
#include "play/OverviewMapFit.h"

#include <algorithm>
#include <cmath>

#include "core/MapData.h"
#include "platform/runtime/Assert.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRoot.h"
#include "play/MapDisplay.h"

namespace tumbrix {

void OverviewMapFit::Start() {
    TUMBRIX_ASSERT(map != nullptr, "OverviewMapFit needs map (the MapDisplay) set in the scene");
    const MapData* board = map->map;
    if (board == nullptr || board->boardSizeX <= 0 || board->boardSizeY <= 0) return;  // no board, no map
    const float fit = std::min(1.0f, float(board->boardSizeY) / float(board->boardSizeX));
    transform().SetLocalScale({fit, fit, 1.0f});
}

float OverviewMapFit::GapFor(float pixelsPerMapUnit) const {
    if (!(pixelsPerMapUnit > 0.0f) || !std::isfinite(pixelsPerMapUnit)) return kLeastGap;
    return std::clamp(minimumGapPixels / pixelsPerMapUnit, kLeastGap, kMostGap);
}

void OverviewMapFit::LateUpdate() {
    if (map == nullptr || map->body == nullptr) return;
    const auto* tile = map->body->GetComponentInChildren<platform::Widget>(true);
    const platform::UIRoot* root = tile != nullptr ? tile->root() : nullptr;
    if (root == nullptr) return;
    const float rootScale = root->transform().lossyScale().x;
    const float unitsPerPixel = root->unitsPerPixel();
    if (!(rootScale > 0.0f) || !(unitsPerPixel > 0.0f)) return;
    const float pixels = map->body->transform().lossyScale().x / rootScale / unitsPerPixel;
    if (pixels == sizedFor_ && sizedBody_ == map->body) return;
    sizedFor_ = pixels;
    sizedBody_ = map->body;
    const float gap = GapFor(pixels);
    // Tiles are one cell, 100 units square; the footprints' pieces are drawn at 0.9 of theirs
    // inside a cell, so their own size leaves the same gap between two pieces of one footprint.
    const float side = kCellUnits - gap;
    for (platform::Sprite* sprite : map->body->GetComponentsInChildren<platform::Sprite>(true)) {
        const float pieceScale = sprite->transform().localScale().x;
        const float own = pieceScale > 0.0f && pieceScale < 1.0f
                              ? std::min(side / pieceScale, kCellUnits - kLeastGap)
                              : side;
        sprite->size = glm::vec2(std::min(own, kCellUnits - kLeastGap));
    }
}

}  // namespace tumbrix
