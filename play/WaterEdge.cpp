// WaterEdge: the board's outline walked side by side. Each exposed side (a tile whose neighbour
// that way has no tile) belongs to a run of such sides along the side's axis; a run is one strip.
// The sides are taken anticlockwise seen from above, so each outer corner ends exactly one run.
#include "play/WaterEdge.h"

#include <glm/glm.hpp>

#include "core/MapData.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace tumbrix {

namespace {

bool HasTile(const MapData& map, int x, int y) {
    return map.data.Contains(x, y) && map.data(x, y) != MapStatus::k_noGround;
}

// One side of a tile: the way out of it, and the way along it that walks the outline anticlockwise
// seen from above (x right, the board's y away from the viewer), with the quad's turn about the
// vertical that lays the strip's bright edge (at -z before turning) against the tile and its
// length along the run. The turn carries the quad's +z to the way out and its +x against the walk,
// so a corner piece's bright point (at its -z, +x corner before turning) lies at the tile's corner.
struct Side {
    int outX, outY;
    int alongX, alongY;
    float turn;
};
constexpr Side kSides[] = {
    {0, -1, 1, 0, 180.0f},   // the near side, walked to the right
    {1, 0, 0, 1, 90.0f},     // the right side, walked away
    {0, 1, -1, 0, 0.0f},     // the far side, walked to the left
    {-1, 0, 0, -1, 270.0f},  // the left side, walked nearer
};

bool Exposed(const MapData& map, int x, int y, const Side& s) {
    return HasTile(map, x, y) && !HasTile(map, x + s.outX, y + s.outY);
}

}  // namespace

void WaterEdge::Start() {
    if (map == nullptr || !material) return;
    const MapData& board = *map;
    platform::Runtime& rt = runtime();
    const auto piece = [&](glm::vec2 centre, float turn, glm::vec2 size, bool corner) {
        platform::SceneObject* part = rt.CreateObject(corner ? "Foam Corner" : "Foam", &transform());
        part->transform().SetPosition({centre.x, height, centre.y});
        part->transform().SetLocalEulerAngles({90.0f, turn, 0.0f});
        part->transform().SetLocalScale({size.x, size.y, 1.0f});
        auto* r = part->AddComponent<platform::MeshRenderer>();
        r->mesh = platform::MeshKind::Quad;
        r->SetSharedMaterial(material);
        // The strip's pattern repeats once a cell along it; its own copy of the material holds
        // that (the texture, and so the draw, stays shared).
        platform::Material& own = r->material();
        // The corner's half is read upside down: its bright point lies at the texture's top edge,
        // which the strip's bright edge at the bottom continues, so their mip levels agree.
        own.SetTextureScale("_MainTex", corner ? glm::vec2(1.0f, -0.5f) : glm::vec2(size.x, 0.5f));
        own.SetTextureOffset("_MainTex", corner ? glm::vec2(0.0f, 1.0f) : glm::vec2(0.0f));
    };
    for (const Side& s : kSides) {
        for (int x = 0; x < board.data.SizeX(); ++x) {
            for (int y = 0; y < board.data.SizeY(); ++y) {
                // A run starts where the side before it along the walk is not exposed.
                if (!Exposed(board, x, y, s) || Exposed(board, x - s.alongX, y - s.alongY, s)) continue;
                int cells = 1;
                while (Exposed(board, x + cells * s.alongX, y + cells * s.alongY, s)) ++cells;
                const glm::vec2 out(float(s.outX), float(s.outY)), along(float(s.alongX), float(s.alongY));
                const glm::vec2 first{float(x), float(y)};
                // From under the tiles outwards; along the run it ends where a corner piece starts.
                const float start = tileHalf - under;
                const float length = float(cells - 1) + 2.0f * start;
                const glm::vec2 middle =
                    first + along * (0.5f * float(cells - 1)) + out * (start + 0.5f * width);
                piece(middle, s.turn, {length, width}, false);
                ++strips_;
                // The run ends at an outer corner when no tile follows it along the walk.
                const int endX = x + (cells - 1) * s.alongX, endY = y + (cells - 1) * s.alongY;
                if (!HasTile(board, endX + s.alongX, endY + s.alongY)) {
                    const glm::vec2 corner =
                        glm::vec2(float(endX), float(endY)) + (along + out) * (start + 0.5f * width);
                    piece(corner, s.turn, {width, width}, true);
                    ++corners_;
                }
            }
        }
    }
}

}  // namespace tumbrix
