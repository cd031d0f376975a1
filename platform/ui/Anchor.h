// Anchor: keeps its object at an edge, a corner or the centre of its UI root's safe area (the
// screen less its notches and home indicator; the whole screen on a desktop), plus a pixel offset
// in UI units (the root's virtual pixels, so the offset scales with the screen like everything
// else). Applied at scene start and every frame, so it follows a change of screen size or of the
// safe area; Apply() places it at once. Relies on UIRoot; keeps the object's depth (z) in the
// root's space.
#pragma once

#include "platform/runtime/Component.h"

#include <glm/glm.hpp>

namespace platform {

enum class AnchorSide { BottomLeft, Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, Center };

class Anchor : public Component {
public:
    AnchorSide side = AnchorSide::Center;
    glm::vec2 pixelOffset{0.0f};
    // False: measured from the whole screen (a backdrop that should run under the notch).
    bool insideSafeArea = true;

    // Places the object now. Not under a UI root: one log line, and it stays where it is.
    void Apply();

    void Start() override { Apply(); }
    void Update() override { Apply(); }

private:
    bool reportedNoRoot_ = false;
};

}  // namespace platform
