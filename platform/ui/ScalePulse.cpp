// ScalePulse: peak at once, then an ease-out back to the rest scale.
#include "platform/ui/ScalePulse.h"

#include <algorithm>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"

namespace platform {

void ScalePulse::Awake() {
    rest_ = transform().localScale();
}

void ScalePulse::Play() {
    left_ = seconds;
    transform().SetLocalScale(rest_ * peak);
}

void ScalePulse::Update() {
    if (left_ <= 0.0f) return;
    left_ = std::max(0.0f, left_ - runtime().time().deltaTime());
    const float k = seconds > 0.0f ? left_ / seconds : 0.0f;
    transform().SetLocalScale(rest_ * (1.0f + (peak - 1.0f) * k * k));
}

void ScalePulse::OnDisable() {
    left_ = 0.0f;
    transform().SetLocalScale(rest_);
}

}  // namespace platform
