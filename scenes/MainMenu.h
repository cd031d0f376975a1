// The main menu scene ("MainMenu"): the title demo's board, block and water behind a UI of six
// panels (main panel, difficulty menu, level pages, options, language choice, exit confirmation)
// with the music player, keyboard and gamepad focus, and the outward buttons of the device.
// Relies on the front end's menu components and the generated menu pictures; the builder is the
// one place that knows this scene's layout. Loads no level itself except to aim the camera.
#pragma once

#include <string_view>

namespace platform {
class Runtime;
}

namespace tumbrix {

// Object names tests and tools find the panels and controls by.
namespace main_menu {
inline constexpr std::string_view kMainPanel = "Main Panel";
inline constexpr std::string_view kLevelMenu = "Difficulty Menu";
inline constexpr std::string_view kSelectMenu = "Level Pages";
inline constexpr std::string_view kOptionMenu = "Options";
inline constexpr std::string_view kLanguageMenu = "Language Choice";
inline constexpr std::string_view kExitMenu = "Exit Confirmation";
inline constexpr std::string_view kTitle = "Title";
}  // namespace main_menu

void BuildMainMenu(platform::Runtime& runtime);

}  // namespace tumbrix
