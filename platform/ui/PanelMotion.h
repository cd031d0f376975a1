// PanelMotion: a panel comes in: each time it is shown it fades from transparent and slides the
// last `slide` UI units up into its place over `seconds`. The alpha is the Widget on the same
// object (a bare container widget multiplies everything under it). Relies on the runtime's frame
// time; touches the widget's alpha and the object's local position only while it moves.
#pragma once

#include <glm/vec3.hpp>

#include "platform/runtime/Component.h"

namespace platform {

class Widget;

class PanelMotion : public Component {
public:
    float seconds = 0.18f;
    float slide = 28.0f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    bool moving() const { return elapsed_ < seconds; }

private:
    void Apply();
    Widget* widget_ = nullptr;
    glm::vec3 home_{0.0f};
    float elapsed_ = 1e9f;
    bool awoken_ = false;
};

}  // namespace platform
