// Safe-area shift of anchored widgets. The decision is made once for the run; a widget without
// an anchor is logged and left where it is.
#include "frontend/UIShift.h"

#include "platform/runtime/SceneObject.h"
#include "platform/system/SystemFacts.h"
#include "platform/ui/Anchor.h"
#include "platform/ui/UIRoot.h"

#include <algorithm>

namespace tumbrix {

void UIShift::Detect(bool presetShift) {
    if (platform::SystemFacts::Current().SafeArea().x != 0.0f || presetShift) isShift = true;
}

void UIShift::Start() {
    if (!isShift) return;
    auto* anchor = GetComponent<platform::Anchor>();
    if (anchor == nullptr) {
        platform::Log("UIShift", "no anchor on \"" + object().name() + "\"; nothing to shift");
        return;
    }
    // Anchors already keep clear of the safe area's left edge; the shift is measured from the
    // screen's edge, so it moves a widget only as far as the safe area has not already.
    glm::vec2 offset = shift;
    const platform::UIRoot* root =
        transform().parent() != nullptr ? platform::UIRoot::Of(*transform().parent()) : nullptr;
    if (anchor->insideSafeArea && root != nullptr) {
        const float inset = root->SafeRect().min.x - root->ScreenRect().min.x;
        offset.x = std::max(anchor->pixelOffset.x, shift.x - inset);
    }
    anchor->pixelOffset = offset;
    anchor->Apply();
}

}  // namespace tumbrix
