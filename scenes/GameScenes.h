// The game's scenes in build order, and their registration on a runtime. The order is the
// build's scene order: the boot scene loads the one after it ("MainMenu").
// Relies on each scene's builder in this folder. Loads nothing itself: the program picks the
// first scene.
#pragma once

#include <functional>
#include <span>
#include <string_view>

namespace platform {
class Runtime;
}

namespace tumbrix {

struct SceneEntry {
    std::string_view name;
    void (*build)(platform::Runtime&);
};

// "Boot", "MainMenu", "GameScene", "MapEditor", then "UIGallery" (reached by name only).
std::span<const SceneEntry> GameScenes();

// Registers every scene in order. `onLoad` (optional) is told each scene's name just before its
// builder runs, once per load, reloads included.
void RegisterGameScenes(platform::Runtime& runtime, std::function<void(std::string_view)> onLoad = {});

}  // namespace tumbrix
