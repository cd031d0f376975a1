// Safe-area shift of anchored widgets. The decision is made once for the run; a widget without
// an anchor is logged and left where it is.
#include "frontend/UIShift.h"

#include "platform/runtime/SceneObject.h"
#include "platform/system/SystemFacts.h"
#include "platform/ui/Anchor.h"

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
    anchor->pixelOffset = shift;
    anchor->Apply();
}

}  // namespace tumbrix
