// BuildBoardObjects: one pass over the cells; the joins come from the map, not from the scene.
#include "play/BoardBuild.h"

#include "core/MapData.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace tumbrix {

std::uint8_t GroundNeighbours(const MapData& map, int x, int y) {
    // The bounds test comes first, so a cell outside the map is never read and counts as having no
    // tile. Tiles on the rim therefore keep their outer sides unjoined.
    const auto tile = [&](int cx, int cy) {
        return map.data.Contains(cx, cy) && map.data(cx, cy) != MapStatus::k_noGround;
    };
    std::uint8_t sides = 0;
    // Bits add up per neighbour: on a board of 2 by 1 cells, both with ground, cell (0, 0) gets
    // kBoxSidePlusX alone and cell (1, 0) gets kBoxSideMinusX alone.
    if (tile(x + 1, y)) sides |= platform::kBoxSidePlusX;
    if (tile(x - 1, y)) sides |= platform::kBoxSideMinusX;
    if (tile(x, y + 1)) sides |= platform::kBoxSidePlusZ;
    if (tile(x, y - 1)) sides |= platform::kBoxSideMinusZ;
    return sides;
}

platform::SceneObject* BuildBoardObjects(platform::Runtime& rt, const MapData& map,
                                         const platform::ObjectTemplate& ground,
                                         const platform::ObjectTemplate& box) {
    platform::SceneObject* board = rt.CreateObject("Board");
    platform::Transform& parent = board->transform();
    for (int x = 0; x < map.boardSizeX; ++x) {
        for (int y = 0; y < map.boardSizeY; ++y) {
            const MapStatus cell = map.data(x, y);
            if (cell == MapStatus::k_noGround) continue;
            platform::SceneObject* tile = rt.Instantiate(ground, &parent);
            tile->transform().SetLocalPosition({float(x), -1.5f, float(y)});
            // The map is asked because the tiles at x + 1 and y + 1 have not been made yet at this
            // point of the pass; looking for them among the scene's objects would miss half the
            // joins.
            const std::uint8_t sides = GroundNeighbours(map, x, y);
            for (auto* renderer : tile->GetComponentsInChildren<platform::MeshRenderer>(true))
                if (renderer->joinReach > 0.0f) renderer->joinedSides = sides;
            if (cell == MapStatus::k_hasObject)
                rt.Instantiate(box, &parent)->transform().SetLocalPosition({float(x), 0.5f, float(y)});
        }
    }
    return board;
}

}  // namespace tumbrix
