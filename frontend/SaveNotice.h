// The notice that progress cannot be saved. When a save fails (the disk full, the preference
// folder read-only) the store keeps everything in memory and tries again at the next save and at
// exit; this component tells the player once a run, on the first frame after the failure, by
// showing `card` for `seconds`. Later failures in the same run say nothing more, and a failure
// that a later save has already mended shows nothing. Relies on PreferenceStore::Current().
#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Routine.h"

namespace tumbrix {

class SaveNotice : public platform::Component {
public:
    // The notice itself, hidden until it is needed; the component sits on an object that stays
    // shown, so it looks every frame.
    platform::SceneObject* card = nullptr;
    float seconds = 5.0f;

    void Start() override;
    void Update() override;

private:
    platform::Routine HideLater();
};

}  // namespace tumbrix
