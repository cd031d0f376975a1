// WaterEdge: foam on the water round the board, where its tiles' outer sides stand over it: one
// flat translucent strip along each straight run of exposed sides (the board's rim and the rims of
// its holes), bright at the tiles and fading outwards, and a rounded piece at each outer corner.
// Relies on the board that `map` points at having been loaded before its scene-start step (the
// play driver's start step loads it) and on `material` set in the scene: a translucent texture
// whose lower half is the strip (bright at v = 0, repeating along u) and upper half the corner
// (bright at u = 1, v = 1), both rising from nothing where they start under the tiles; places its pieces
// under its own object and changes nothing else.
#pragma once

#include <memory>

#include "platform/runtime/Component.h"

namespace platform {
class Material;
}

namespace tumbrix {

struct MapData;

class WaterEdge : public platform::Component {
public:
    const MapData* map = nullptr;                  // the board; set in the scene
    std::shared_ptr<platform::Material> material;  // the foam; set in the scene
    float height = -0.89f;                         // on the water (a hair above its plane)
    float width = 0.6f;                            // how far the foam reaches from the tiles
    float tileHalf = 0.48f;                        // from a cell's middle to its tile's side
    float under = 0.15f;                           // how far the foam starts under the tiles

    // Places the pieces for the board as loaded (none without a board).
    void Start() override;
    int strips() const { return strips_; }
    int corners() const { return corners_; }

private:
    int strips_ = 0;
    int corners_ = 0;
};

}  // namespace tumbrix
