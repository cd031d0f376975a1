// OverviewMapFit: sits on the parent of the overview map and fits it to the screen. It scales the
// map down for boards wider than tall, so that the thumbnail stays within its button and the
// enlarged map within the screen (the map itself sizes the board by its rows only); and it keeps
// the cells apart on screen: the map's tiles and footprint pieces are drawn smaller where a cell
// is only a few pixels wide, so that at least `minimumGapPixels` of the backdrop show between
// neighbours (a fixed share of a cell merges into one blob on a thumbnail of a large board).
// Relies on MapDisplay having drawn the board (the play driver's scene start does, before this
// start step) and on the map's pieces being sprites; changes nothing but those sizes and its own
// scale.
#pragma once

#include "platform/runtime/Component.h"

namespace tumbrix {

class MapDisplay;

class OverviewMapFit : public platform::Component {
public:
    MapDisplay* map = nullptr;  // set in the scene; a child of this object
    // Screen pixels between two neighbouring cells, thumbnail or enlarged, while a cell is wide
    // enough to keep most of itself (a gap takes at most kMostGap of a cell).
    float minimumGapPixels = 1.5f;
    static constexpr float kCellUnits = 100.0f;  // map units per cell
    static constexpr float kLeastGap = 6.0f;     // map units between cells wherever they are large
    static constexpr float kMostGap = 40.0f;

    // Local scale min(1, rows / columns) of the board drawn, uniform in x and y.
    void Start() override;
    // When the map's size on screen changed (thumbnail and enlarged, a new board, a resized
    // window), sizes its pieces for it.
    void LateUpdate() override;

    // The gap in map units the pieces leave at `pixelsPerMapUnit`.
    float GapFor(float pixelsPerMapUnit) const;

private:
    float sizedFor_ = 0.0f;  // pixels per map unit the pieces were last sized for
    const void* sizedBody_ = nullptr;
};

}  // namespace tumbrix
