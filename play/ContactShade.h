// ContactShade: darkens the tiles where they meet an obstacle, as the soft shade (ambient
// occlusion) that a box casts on the floor beside it: one flat translucent piece on each ground
// tile next to an obstacle, dark at the shared edge (or corner, for a diagonal neighbour) and
// fading across the tile. Relies on the board that `map` points at having been loaded before
// its scene-start step (the play driver's start step loads it) and on the two materials set in
// the scene; places its pieces under its own object and changes nothing else.
#pragma once

#include <memory>

#include "platform/runtime/Component.h"

namespace platform {
class Material;
}

namespace tumbrix {

struct MapData;

class ContactShade : public platform::Component {
public:
    const MapData* map = nullptr;                      // the board; set in the scene
    std::shared_ptr<platform::Material> edge, corner;  // the shade's two pieces; set in the scene
    float height = 0.004f;                             // above the tiles' tops (the block's plane)

    // Places the pieces for the board as loaded (none without a board).
    void Start() override;
    int pieces() const { return pieces_; }

private:
    int pieces_ = 0;
};

}  // namespace tumbrix
