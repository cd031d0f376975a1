// LoadNextScene: waits `withDelay` seconds from scene start, then loads the scene that follows
// the active one in the build's scene order (the boot scene leads to the main menu this way).
// Relies on the runtime's timed calls and scene loader. Past the last scene the loader logs one
// line and nothing changes.
#pragma once

#include "platform/runtime/Component.h"

namespace tumbrix {

class LoadNextScene : public platform::Component {
public:
    float withDelay = 2.0f;  // seconds

    void Awake() override;
    void Start() override;
    void loadNextScene();
};

}  // namespace tumbrix
