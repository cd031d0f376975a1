// What the program does for the game whatever the backend: points the level reader at the
// packaged resources, loads the localization table, registers the scenes (logging each load)
// and loads the first one; then the game's store links (not the editor's) take package ids. With
// --capture-folder the run is a capture session. Also the headless run, on the engine's headless backend.
// Relies on the backend having installed its services (resources above all) before it runs.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "app/tumbrix/Options.h"

namespace platform {
class Runtime;
}

namespace tumbrix::app {

// The folders a program reads its data from: --resources when given, otherwise the first of
// beside the program, ../share/tumbrix and the XDG data folders that exists.
struct GameData {
    std::filesystem::path resources;
    std::filesystem::path generated;  // empty when the run does not need it
};
// Nothing, after one line on stderr naming every place looked at, when a folder is missing.
std::optional<GameData> FindGameData(const Options& options, std::string_view program, bool needGenerated);

// The scene the run starts in: --scene, the play scene for --autoplay, else the build's first.
std::string StartScene(const Options& options);
// False, after a line on stderr, when --scene names no scene of the build.
bool CheckStartScene(const Options& options);
// False, after a line on stderr naming the player's levels, when --my-level names none of them.
bool CheckMyLevel(const Options& options);

// Needs the backend's resources installed; the start scene checked.
void StartGame(platform::Runtime& runtime, const Options& options);

// The whole run with --headless (with --autoplay, driven by AutoPlay); returns the exit code.
int RunHeadless(const Options& options, std::string_view program = "tumbrix");

}  // namespace tumbrix::app
