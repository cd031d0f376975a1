// UI root scaling: a fixed virtual height, the width from the screen's aspect.
#include "platform/ui/UIRoot.h"

#include "platform/render/ScreenSize.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"

namespace platform {

// Converts between screen pixels and a UI space of fixed height, reading the screen size on each
// call so that no cached value can go stale after a resize. The single factor unitsPerPixel serves
// both axes, and the two point conversions undo each other. Of climbs the parent chain to the
// nearest root.
glm::vec2 UIRoot::size() const {
    return {manualHeight * GetScreenSize().Aspect(), manualHeight};
}

float UIRoot::unitsPerPixel() const {
    return manualHeight / GetScreenSize().height;
}

glm::vec2 UIRoot::ScreenToRoot(const glm::vec2& pixel) const {
    const ScreenRect screen = GetScreenSize();
    // On a 1920 x 1080 screen with manualHeight 640, the top right pixel corner gives (960, 540) *
    // 0.593, about (569, 320).
    return (pixel - glm::vec2(screen.width, screen.height) * 0.5f) * unitsPerPixel();
}

glm::vec2 UIRoot::RootToScreen(const glm::vec2& point) const {
    const ScreenRect screen = GetScreenSize();
    return point / unitsPerPixel() + glm::vec2(screen.width, screen.height) * 0.5f;
}

UIRoot* UIRoot::Of(const Transform& t) {
    for (const Transform* at = &t; at; at = at->parent()) {
        if (UIRoot* root = at->object().GetComponent<UIRoot>()) return root;
    }
    return nullptr;
}

}  // namespace platform
