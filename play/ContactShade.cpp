// ContactShade: one unit quad per shaded tile, turned face up and about the vertical so that the
// dark edge or corner of its texture lies against the obstacle.
#include "play/ContactShade.h"

#include <cmath>

#include <glm/glm.hpp>

#include "core/MapData.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace tumbrix {

namespace {

bool Is(const MapData& map, int x, int y, MapStatus kind) {
    return map.data.Contains(x, y) && map.data(x, y) == kind;
}

// The turn about the vertical (degrees) that brings the piece's dark side, at (-x, -z) for a
// corner and at -z for an edge before turning, towards (dx, dz).
float TurnTowards(int dx, int dz, bool corner) {
    for (float degrees : {0.0f, 90.0f, 180.0f, 270.0f}) {
        const float a = glm::radians(degrees);
        // A turn about y by a carries +z to (sin a, cos a) and +x to (cos a, -sin a).
        const glm::vec2 side = corner ? glm::vec2(-std::cos(a) - std::sin(a), std::sin(a) - std::cos(a))
                                      : glm::vec2(-std::sin(a), -std::cos(a));
        if (std::round(side.x) == float(dx) && std::round(side.y) == float(dz)) return degrees;
    }
    return 0.0f;
}

}  // namespace

void ContactShade::Start() {
    if (map == nullptr || !edge || !corner) return;
    const MapData& board = *map;
    platform::Runtime& rt = runtime();
    for (int x = 0; x < board.data.SizeX(); ++x) {
        for (int y = 0; y < board.data.SizeY(); ++y) {
            if (!Is(board, x, y, MapStatus::k_hasGround)) continue;
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) {
                    if (dx == 0 && dy == 0) continue;
                    if (!Is(board, x + dx, y + dy, MapStatus::k_hasObject)) continue;
                    const bool isCorner = dx != 0 && dy != 0;
                    // A corner next to an obstacle that already shades the tile's edge adds nothing.
                    if (isCorner && (Is(board, x + dx, y, MapStatus::k_hasObject) ||
                                     Is(board, x, y + dy, MapStatus::k_hasObject)))
                        continue;
                    platform::SceneObject* piece = rt.CreateObject("Shade", &transform());
                    piece->transform().SetPosition({float(x), height, float(y)});
                    piece->transform().SetLocalEulerAngles({90.0f, TurnTowards(dx, dy, isCorner), 0.0f});
                    piece->transform().SetLocalScale({0.96f, 0.96f, 1.0f});
                    auto* r = piece->AddComponent<platform::MeshRenderer>();
                    r->mesh = platform::MeshKind::Quad;
                    r->SetSharedMaterial(isCorner ? corner : edge);
                    ++pieces_;
                }
            }
        }
    }
}

}  // namespace tumbrix
