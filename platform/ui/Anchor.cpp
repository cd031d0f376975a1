// Anchor placement in the root's UI space.
#include "platform/ui/Anchor.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/UIRoot.h"

namespace platform {
namespace {
// The side's point as a fraction of the root's half size.
glm::vec2 SideFactor(AnchorSide side) {
    switch (side) {
        case AnchorSide::BottomLeft:
            return {-1, -1};
        case AnchorSide::Left:
            return {-1, 0};
        case AnchorSide::TopLeft:
            return {-1, 1};
        case AnchorSide::Top:
            return {0, 1};
        case AnchorSide::TopRight:
            return {1, 1};
        case AnchorSide::Right:
            return {1, 0};
        case AnchorSide::BottomRight:
            return {1, -1};
        case AnchorSide::Bottom:
            return {0, -1};
        case AnchorSide::Center:
            break;
    }
    return {0, 0};
}
}  // namespace

void Anchor::Apply() {
    const Transform* parent = transform().parent();
    const UIRoot* root = parent ? UIRoot::Of(*parent) : nullptr;
    if (!root) {
        if (!reportedNoRoot_) Log("UI", "anchor on \"" + object().name() + "\" is not under a UI root");
        reportedNoRoot_ = true;
        return;
    }
    const Transform& rootTransform = root->transform();
    const float z = rootTransform.InverseTransformPoint(transform().position()).z;
    const UIRect area = insideSafeArea ? root->SafeRect() : root->ScreenRect();
    const glm::vec2 point = area.centre() + SideFactor(side) * area.size() * 0.5f + pixelOffset;
    transform().SetPosition(rootTransform.TransformPoint(glm::vec3(point, z)));
}

}  // namespace platform
