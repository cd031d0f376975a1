// The notice that progress cannot be saved. When a save fails (the disk full, the preference
// folder read-only) the store keeps everything in memory and tries again at the next save and at
// exit; this component tells the player once a run, on the first frame after the failure, by
// showing `card` for `seconds` (a tap on it hides it sooner). Later failures in the same run say
// nothing more, and a failure that a later save has already mended shows nothing. While it shows,
// the card takes the first of `places` where it covers no control a player can press (controls
// come and go under it, so it looks again every frame; `mayCover` does not count), or the first place
// when none is free.
// Relies on PreferenceStore::Current(), the card's Anchor and the UI's buttons.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/Anchor.h"

namespace tumbrix {

class SaveNotice : public platform::Component {
public:
    struct Place {
        platform::AnchorSide side;
        glm::vec2 offset;
        float scale = 1.0f;  // the card smaller, for a narrow place
    };
    // The notice itself, hidden until it is needed, with an Anchor; the component sits on an
    // object that stays shown, so it looks every frame.
    platform::SceneObject* card = nullptr;
    std::vector<Place> places;
    // Parts of the scene the notice may lie over all the same (a promotion strip).
    std::vector<const platform::SceneObject*> mayCover;
    float seconds = 5.0f;

    void Start() override;
    void Update() override;
    // Hides the notice at once (the card's own button: a tap on the notice).
    void Hide();

private:
    platform::Routine HideLater();
    void TakeAFreePlace();
    platform::RoutineHandle hiding_{};
};

}  // namespace tumbrix
