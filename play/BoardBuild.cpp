// BuildBoardObjects: one pass over the cells; the joins come from the map, not from the scene.
#include "play/BoardBuild.h"

#include <vector>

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

bool InGoalFootprint(const MapData& map, int x, int y) {
    const CubePosition& goal = map.cubeFinalPosition;
    const int n = map.cubeSize == 3 ? 3 : 2;
    if (goal.state == kStateAlongX) return y == goal.y && x >= goal.x && x < goal.x + n;
    if (goal.state == kStateAlongY) return x == goal.x && y >= goal.y && y < goal.y + n;
    return x == goal.x && y == goal.y;
}

namespace {

// Sinks a goal cell's tile into a shallow recess: its top drops by kGoalDepth and a lip of tile
// stands round the goal's footprint at the board's level, so the block standing on the goal rests
// on the lip, level with the rest of the board. Where the next cell is part of the goal too there
// is no lip (a lying goal is one recess across its cells).
void SinkGoalTile(platform::Runtime& rt, platform::SceneObject& copy, const MapData& map, int x, int y,
                  std::uint8_t joined) {
    std::vector<platform::MeshRenderer*> tiles;
    for (auto* renderer : copy.GetComponentsInChildren<platform::MeshRenderer>(true))
        if (renderer->joinReach > 0.0f && &renderer->object() != &copy) tiles.push_back(renderer);
    if (tiles.empty()) return;  // a tile without parts of its own is left whole
    const auto material = tiles.front()->sharedMaterial();
    for (auto* renderer : tiles) {
        platform::Transform& t = renderer->object().transform();
        glm::vec3 at = t.localPosition();
        at.y -= kGoalDepth;
        t.SetLocalPosition(at);
    }
    // The copy's origin is 1.5 below the board's level (the tiles' tops).
    constexpr float kTop = 1.5f, kHigh = kGoalDepth + 0.04f;
    const auto outer = [&](std::uint8_t side) { return (joined & side) != 0 ? 0.5f : 0.48f; };
    const bool lipPlusX = !InGoalFootprint(map, x + 1, y), lipMinusX = !InGoalFootprint(map, x - 1, y);
    const bool lipPlusZ = !InGoalFootprint(map, x, y + 1), lipMinusZ = !InGoalFootprint(map, x, y - 1);
    const float px = outer(platform::kBoxSidePlusX), mx = outer(platform::kBoxSideMinusX);
    const float pz = outer(platform::kBoxSidePlusZ), mz = outer(platform::kBoxSideMinusZ);
    const auto lip = [&](float x0, float x1, float z0, float z1) {
        platform::SceneObject* part = rt.CreateObject("Lip", &copy.transform());
        part->transform().SetLocalPosition({0.5f * (x0 + x1), kTop - 0.5f * kHigh, 0.5f * (z0 + z1)});
        part->transform().SetLocalScale({x1 - x0, kHigh, z1 - z0});
        auto* r = part->AddComponent<platform::MeshRenderer>();
        r->mesh = platform::MeshKind::Cube;
        r->SetSharedMaterial(material);
    };
    // The lips along x run the cell's whole depth; those along z fit between them.
    const float innerPx = lipPlusX ? px - kGoalLip : px, innerMx = lipMinusX ? -mx + kGoalLip : -mx;
    if (lipPlusX) lip(innerPx, px, -mz, pz);
    if (lipMinusX) lip(-mx, innerMx, -mz, pz);
    if (lipPlusZ) lip(innerMx, innerPx, pz - kGoalLip, pz);
    if (lipMinusZ) lip(innerMx, innerPx, -mz, -mz + kGoalLip);
}

}  // namespace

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
            const std::uint8_t sides = GroundNeighbours(map, x, y);
            for (auto* renderer : tile->GetComponentsInChildren<platform::MeshRenderer>(true))
                if (renderer->joinReach > 0.0f) renderer->joinedSides = sides;
            if (InGoalFootprint(map, x, y)) SinkGoalTile(rt, *tile, map, x, y, sides);
            if (cell == MapStatus::k_hasObject)
                rt.Instantiate(box, &parent)->transform().SetLocalPosition({float(x), 0.5f, float(y)});
        }
    }
    return board;
}

}  // namespace tumbrix
