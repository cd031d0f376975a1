// A paint stroke on the editor's board: see PaintStroke.h.
#include "editor/PaintStroke.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tumbrix::editor {

void PaintStroke::Begin(MapGrid& grid, glm::ivec2 cell, bool primary, bool rectangle) {
    const MapStatus target = primary ? MapStatus::k_noGround : MapStatus::k_hasObject;
    kind_ = grid(cell.x, cell.y) == target ? MapStatus::k_hasGround : target;
    primary_ = primary;
    rectangle_ = rectangle;
    from_ = last_ = cell;
    before_ = grid;
    active_ = true;
    grid(cell.x, cell.y) = kind_;
}

bool PaintStroke::Extend(MapGrid& grid, glm::ivec2 cell) {
    if (!active_ || cell == last_) return false;
    if (rectangle_) {
        last_ = cell;
        grid = before_;
        for (std::int32_t x = std::min(from_.x, cell.x); x <= std::max(from_.x, cell.x); ++x)
            for (std::int32_t y = std::min(from_.y, cell.y); y <= std::max(from_.y, cell.y); ++y)
                if (grid.Contains(x, y)) grid(x, y) = kind_;
        return true;
    }
    // Every cell on the line from the last one, so a fast drag leaves no gaps.
    const glm::ivec2 from = last_;
    const std::int32_t steps = std::max(std::abs(cell.x - from.x), std::abs(cell.y - from.y));
    for (std::int32_t i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const auto x = static_cast<std::int32_t>(std::lround(from.x + (cell.x - from.x) * t));
        const auto y = static_cast<std::int32_t>(std::lround(from.y + (cell.y - from.y) * t));
        if (grid.Contains(x, y)) grid(x, y) = kind_;
    }
    last_ = cell;
    return true;
}

}  // namespace tumbrix::editor
