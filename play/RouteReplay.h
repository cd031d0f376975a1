// RouteReplay: the level-complete panel's own-route controls. On the panel's first showing it
// stores the player's count as the level's best when it beats the stored one (flushed at once; an
// own level's best is its own, a test play keeps none and says so) and shows the best; once the
// reveal has shown its last control it offers the replay of the route the player just made: the
// panel steps aside, the block goes back to the start and makes the player's rolls again at roll
// speed (undo rolls included, refused rolls have none), then the panel comes back. Relies on
// GameManager for the moves, LevelControl for the best count and the panel objects set in the
// scene; it changes no stars, no unlock and no count.
#pragma once

#include <glm/vec4.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/Routine.h"

namespace platform {
class Label;
class SceneObject;
}  // namespace platform

namespace tumbrix {

class GameManager;

class RouteReplay : public platform::Component {
public:
    // --- set in the scene ---
    GameManager* control = nullptr;
    platform::SceneObject* panel = nullptr;         // what steps aside during the replay
    platform::SceneObject* revealedWhen = nullptr;  // the reveal's last control: shown means done
    platform::SceneObject* button = nullptr;        // "my route", hidden until the reveal is done
    platform::Label* bestLabel = nullptr;  // "Best: n", or "New best! n" (swells when it has a ScalePulse)
    glm::vec4 newBestColour{0.86f, 0.50f, 0.05f, 1.0f};

    // First showing of the panel: the best count is stored and shown.
    void Start() override;
    // Shows the route button once the reveal has shown its last control.
    void Update() override;
    // The route button: replays the player's route (nothing while a replay runs).
    void OnClickReplayRoute();
    bool replaying() const { return replaying_; }
    // The best count shown (after this level's count was taken into account); 0 in a test play.
    int best() const { return best_; }
    // Whether this finish beat the level's earlier best (a first finish beats nothing).
    bool newBest() const { return newBest_; }

private:
    platform::Routine Replay();
    bool replaying_ = false;
    int best_ = 0;
    bool newBest_ = false;
    bool bestPulsed_ = false;
};

}  // namespace tumbrix
