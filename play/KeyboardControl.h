// KeyboardControl: the play scene's keys on a desktop. Arrows and W/A/S/D ask the play driver for
// a roll (counted and refused while paused, like a swipe) in the board direction closest to the
// camera's view, "up" being away from the camera, so the keys keep their sense after orbiting.
// Escape opens the options or closes the open panel as its no/return control would; R, M and H
// press the restart, overview-map and home-view buttons while those take presses. Relies on
// InputState keys and the components it is wired to; it decides nothing the buttons would not.
#pragma once

#include <string_view>

#include "platform/runtime/Component.h"

namespace platform {
class Camera;
}

namespace tumbrix {

class GameManager;
class GUI_Manager;

class KeyboardControl : public platform::Component {
public:
    // --- set in the scene ---
    GameManager* game = nullptr;
    GUI_Manager* menus = nullptr;
    platform::Camera* view = nullptr;  // the camera whose view decides what "up" means

    void Start() override;
    void Update() override;

    // The direction code that a key press of `up`, `right`, `down` or `left` (0..3 in screen
    // terms, like the direction codes) rolls, seen from the camera `view`.
    int BoardDirection(int screenDirection) const;

private:
    void OnEscape();
    bool AnyKeyDown(std::string_view a, std::string_view b) const;
};

}  // namespace tumbrix
