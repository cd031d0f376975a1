// Toggle: an on/off switch of the editor's controls. A press on its button flips it; in a group
// (a ToggleSelect) switching one on switches the others off, and pressing the one that is on
// leaves it on. Every change calls `onValueChanged` with the new state and recolours the face.
// Relies on a platform Button and Sprite set by the scene builder; knows nothing of the editor.
#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "platform/runtime/Component.h"

namespace platform {
class Button;
class Sprite;
}  // namespace platform

namespace tumbrix::editor {

class ToggleSelect;

class Toggle : public platform::Component {
public:
    std::function<void(bool)> onValueChanged;  // bound in the scene
    ToggleSelect* group = nullptr;             // not owned; nullptr: a free toggle
    platform::Button* button = nullptr;        // presses on it call OnClick (wired in Awake)
    platform::Sprite* face = nullptr;          // tinted onColor / offColor
    glm::vec4 onColor{1.0f};
    glm::vec4 offColor{0.6f, 0.6f, 0.6f, 1.0f};

    bool isOn() const { return isOn_; }
    // Sets the state; a change switches the group's other toggles off first (when turning on),
    // then calls onValueChanged(state). Setting the state it already has changes nothing.
    void SetIsOn(bool state);
    // What a press does: on in a group, flip otherwise.
    void OnClick();

    void Awake() override;

private:
    void ShowState();
    bool isOn_ = false;
};

}  // namespace tumbrix::editor
