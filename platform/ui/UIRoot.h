// UIRoot: the top of a 2D UI tree and its pixel space. UI units are virtual pixels: the root is
// always `manualHeight` units high (640 by default, the height the menus are laid out for on a
// 960 x 640 design) and as wide as the screen's aspect makes it, so everything scales with the
// screen height. The origin is the screen's centre, x right, y up; widgets are placed by their
// objects' positions in the root object's local space. Relies on the shared screen size.
#pragma once

#include "platform/runtime/Component.h"

#include <glm/glm.hpp>

namespace platform {

class Transform;

class UIRoot : public Component {
public:
    float manualHeight = 640.0f;  // UI units from the bottom edge of the screen to the top

    glm::vec2 size() const;       // (manualHeight * aspect, manualHeight)
    float unitsPerPixel() const;  // manualHeight / screen height
    // Screen pixel (origin bottom-left) <-> point in the root's UI space (origin centre).
    glm::vec2 ScreenToRoot(const glm::vec2& pixel) const;
    glm::vec2 RootToScreen(const glm::vec2& point) const;

    // The nearest root at or above `t`; nullptr when the object is not under a UI root.
    static UIRoot* Of(const Transform& t);
};

}  // namespace platform
