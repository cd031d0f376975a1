// Relayout on a change of the screen's shape.
#include "platform/ui/ScreenLayout.h"

#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"

namespace platform {

ScreenShape ScreenLayout::Shape() const {
    const UIRoot* root = UIRoot::Of(transform());
    if (root == nullptr) return {};
    return {root->size(), root->SafeRect(), root->FingerSize(), root->IsUpright()};
}

void ScreenLayout::Relayout() {
    last_ = Shape();
    ++layouts_;
    if (layout) layout(last_);
}

void ScreenLayout::Update() {
    if (!updated_ || Shape() != last_) Relayout();
    updated_ = true;
}

}  // namespace platform
