// ObstacleLook: gives each obstacle of a board a look of its own by the cell it stands on: most
// are crates, about one in three a rock, each turned a few degrees, so a board's obstacles read as
// objects put there rather than one box repeated. Relies on its object having been placed on its
// cell before its scene-start step (the board's builder places it) and on two children set in the
// scene: the crate, then the rock. Hides the one not shown; changes nothing else.
#pragma once

#include "platform/runtime/Component.h"

namespace tumbrix {

class ObstacleLook : public platform::Component {
public:
    // One in `rockEvery` cells (by a hash of the cell) shows the rock.
    int rockEvery = 3;
    float mostTurn = 7.0f;  // degrees either way about the vertical

    void Start() override;
    bool showsRock() const { return rock_; }

    // The hash of a cell that picks the look, 0..1.
    static float CellHash(int x, int y);

private:
    bool rock_ = false;
};

}  // namespace tumbrix
