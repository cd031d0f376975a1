// MenuFocus: keyboard and gamepad control of the menus. The arrow keys move a visible focus ring
// between the buttons of the open panel (to the nearest button in that direction), Enter or
// Space presses the focused one; the mouse pointer moves the ring onto the button under it.
// Relies on the Button registry and the widgets' rectangles; the backend reports a gamepad's
// d-pad, stick and south button under the same key names. The back key is MenuControl's.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/runtime/Component.h"

namespace platform {
class Button;
class SceneObject;
class Widget;
}  // namespace platform

namespace tumbrix {

class MenuFocus : public platform::Component {
public:
    struct Panel {
        platform::SceneObject* panel = nullptr;
        platform::Button* first = nullptr;  // focused first when the panel opens; may be null
        glm::vec2 home{0.0f};               // without `first`: the button nearest this point (root space)
        // When set, names the first button each time instead of `first` (the language choice
        // starts on the language in use).
        std::function<platform::Button*()> pickFirst = nullptr;
        // The first control appears late (the level-complete panel's reveal): until it shows,
        // the ring goes to no other control of the panel.
        bool waitForFirst = false;
    };

    // The panels in the order they are looked at: the first one shown is the open one.
    std::vector<Panel> panels;
    // The ring, drawn around the focused button; a widget directly under the UI root.
    platform::Widget* ring = nullptr;
    float ringMargin = 10.0f;  // UI units around the button's rectangle
    // A text field has the keys (a name being typed): the arrows, Enter and Space are its, not
    // the focus ring's.
    bool keysForText = false;

    void Start() override;
    void LateUpdate() override;

    // The focused button, or nullptr.
    platform::Button* focused() const;
    // The buttons the focus can stop at on the open panel (a button inside another one's
    // object counts as part of it).
    // Refilled on each call (kept storage: a frame of focus keeping allocates nothing); valid
    // until the next call.
    const std::vector<platform::Button*>& Stops() const;
    // Moves the focus one step: (0, 1) up, (1, 0) right, ... No button that way: it stays.
    void Move(glm::vec2 direction);

private:
    const Panel* OpenPanel() const;
    static platform::Button* FirstOf(const Panel& panel);
    platform::Button* Default(const Panel& panel, const std::vector<platform::Button*>& stops) const;
    void Focus(platform::Button* button, bool visible);
    void PlaceRing();
    mutable std::vector<platform::Button*> stops_, allButtons_;  // Stops()'s, kept for their storage

    std::uint64_t focusedSerial_ = 0;
    const platform::SceneObject* focusedPanel_ = nullptr;
    bool ringVisible_ = false;
    bool keyboard_ = false;    // the focus came from keys: follow panel changes with it
    bool firstShown_ = false;  // the open panel's first control was a stop in the last frame
    glm::vec2 lastPointer_{-1.0f};
};

// The centre of a widget in the space of its UI root.
glm::vec2 CentreInRoot(const platform::Widget& widget);

}  // namespace tumbrix
