// The boot scene: our badge spinning in the screen plane over a dark background, the game's name
// under it, and the next scene of the build order loaded two seconds after the scene starts.
// Relies on the front end's LoadNextScene and RotateImg and the generated "boot-logo" sprite.
#pragma once

namespace platform {
class Runtime;
}

namespace tumbrix {

// The spin of the badge, degrees per second about the screen's normal.
inline constexpr float kBootSpinSpeed = 45.0f;

void BuildBoot(platform::Runtime& runtime);

}  // namespace tumbrix
