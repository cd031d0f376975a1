// What the program does for the game whatever the backend: points the level reader at the
// packaged resources, loads the localization table, registers the scenes (logging each load)
// and loads the first one; then the game's store links (not the editor's) take package ids. With
// --capture-folder the run is a capture session. Also the headless run, on the engine's headless backend.
// Relies on the backend having installed its services (resources above all) before it runs.
#pragma once

#include "app/tumbrix/Options.h"

namespace platform {
class Runtime;
}

namespace tumbrix::app {

// False, after a line on stderr, when --scene names no scene of the build.
bool CheckStartScene(const Options& options);

// Needs the backend's resources installed; the start scene checked.
void StartGame(platform::Runtime& runtime, const Options& options);

// The whole run with --headless (with --autoplay, driven by AutoPlay); returns the exit code.
int RunHeadless(const Options& options);

}  // namespace tumbrix::app
