// PanelMotion: ease-out fade and slide from the moment the panel shows.
#include "platform/ui/PanelMotion.h"

#include <algorithm>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Widget.h"

namespace platform {

// Eases a panel's alpha and position in from each OnEnable: elapsed_ restarts at zero, Update
// advances it and Apply turns it into both values, until it reaches seconds. Awake has to store
// home_ first, since every position is computed from it.
void PanelMotion::Awake() {
    widget_ = object().GetComponent<Widget>();
    home_ = transform().localPosition();
    awoken_ = true;
}

void PanelMotion::OnEnable() {
    if (!awoken_) return;
    elapsed_ = 0.0f;
    Apply();
}

void PanelMotion::Update() {
    if (elapsed_ >= seconds) return;
    elapsed_ += runtime().time().deltaTime();
    Apply();
}

void PanelMotion::Apply() {
    const float t = seconds > 0.0f ? std::min(elapsed_ / seconds, 1.0f) : 1.0f;
    // Quadratic ease-out: at t = 0.5 ease is 0.75, so a slide of 28 leaves the panel 7 units below
    // home_.
    const float ease = 1.0f - (1.0f - t) * (1.0f - t);
    if (widget_ != nullptr) widget_->alpha = ease;
    transform().SetLocalPosition(home_ - glm::vec3(0.0f, slide * (1.0f - ease), 0.0f));
}

void PanelMotion::OnDisable() {
    elapsed_ = seconds;
    if (widget_ != nullptr) widget_->alpha = 1.0f;
    transform().SetLocalPosition(home_);
}

}  // namespace platform
