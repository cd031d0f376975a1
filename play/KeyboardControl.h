// KeyboardControl: the play scene's keys and gamepad controls, as the rows of PlayControls say.
// Rolls go to the play driver (counted and refused while paused, like a swipe) in the board
// direction closest to the camera's view, "up" being away from the camera, so the keys keep their
// sense after orbiting; undo and hint go to the driver too, which refuses them while paused.
// Escape (and the gamepad's B and start) opens the options or closes the open panel as its
// no / return control would; restart, map and home press their buttons while those take
// presses; the right stick orbits and the triggers zoom through the camera rig while playing.
// Relies on InputState keys and the components it is wired to; it decides nothing the buttons
// would not.
#pragma once

#include "platform/runtime/Component.h"
#include "play/PlayControls.h"

namespace platform {
class Camera;
}

namespace tumbrix {

class GameManager;
class GUI_Manager;

class KeyboardControl : public platform::Component {
public:
    // Degrees per second of the gamepad's orbit, and of its zoom.
    static constexpr float kOrbitRate = 90.0f;
    static constexpr float kZoomRate = 20.0f;

    // --- set in the scene ---
    GameManager* game = nullptr;
    GUI_Manager* menus = nullptr;
    platform::Camera* view = nullptr;  // the camera whose view decides what "up" means

    void Start() override;
    void Update() override;

    // The direction code that a key press of `up`, `right`, `down` or `left` (0..3 in screen
    // terms, like the direction codes) rolls, seen from the camera `view`.
    int BoardDirection(int screenDirection) const;

    // What one control does, as a press of its row would (held actions: one frame's worth).
    void Act(PlayAction action);

private:
    void OnEscape();
};

}  // namespace tumbrix
