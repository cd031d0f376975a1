// One press-drag-release of the pointer on the editor's board: the first cell decides what the
// whole stroke paints (the primary button toggles hole and ground, an obstacle becoming a hole;
// the secondary obstacle and ground, a hole becoming an obstacle), and the stroke paints every
// cell on the line the pointer went along, or the rectangle from the first cell to the pointer.
// Works on the grid alone; the editor records the edit and repaints.
#pragma once

#include <glm/glm.hpp>

#include "core/MapData.h"

namespace tumbrix::editor {

class PaintStroke {
public:
    // Starts at `cell` (on the grid) and paints it.
    void Begin(MapGrid& grid, glm::ivec2 cell, bool primary, bool rectangle);
    // The pointer is over `cell` now: false when that changes nothing.
    bool Extend(MapGrid& grid, glm::ivec2 cell);
    void End() { active_ = false; }

    bool active() const { return active_; }
    bool primary() const { return primary_; }

private:
    bool active_ = false;
    bool primary_ = true;
    bool rectangle_ = false;
    MapStatus kind_ = MapStatus::k_hasGround;
    glm::ivec2 from_{0};
    glm::ivec2 last_{0};
    MapGrid before_;  // the grid at the press (a rectangle is drawn anew from it)
};

}  // namespace tumbrix::editor
