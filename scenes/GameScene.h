// The play scene "GameScene": builds the camera rig, the water, the block, the play driver, touch
// and keyboard input and the whole menu layer (top bar, every panel, the level-complete panel,
// the missing-level notice), sets their templates, looks, clips and layout, and wires them.
// Relies on the play components (play/) and the generated sounds and water textures. It loads
// no level itself: the play driver does at scene start, from the progress store.
#pragma once

namespace platform {
class Runtime;
}

namespace tumbrix {

void BuildGameScene(platform::Runtime& runtime);

}  // namespace tumbrix
