// The desktop backend as the game's render tests open it: an invisible window of the given size
// on SDL's offscreen driver, the packaged resources and generated assets of this build, a fixed
// frame time and seed, and the preferences in the test's own folder. Needs TUMBRIX_SOURCE_DIR and
// TUMBRIX_GENERATED_DIR defined by the test target.
#pragma once

#include <filesystem>

#include "platform/sdl/SdlBackend.h"

namespace platform::sdl::test {

inline BackendConfig GameBackendConfig(int width, int height, const std::filesystem::path& prefsFolder) {
    BackendConfig config;
    config.width = width;
    config.height = height;
    config.visible = false;
    config.prefsFolder = prefsFolder;
    config.resourcesFolder = std::filesystem::path(TUMBRIX_SOURCE_DIR) / "Assets" / "Resources";
    config.generatedFolder = TUMBRIX_GENERATED_DIR;
    config.fixedDeltaTime = 1.0f / 30.0f;
    config.randomSeed = 1;
    return config;
}

}  // namespace platform::sdl::test
