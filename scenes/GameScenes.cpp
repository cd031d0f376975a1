// The build's scene order.
#include "scenes/GameScenes.h"

#include <array>

#include "platform/runtime/Runtime.h"
#include "scenes/Boot.h"
#include "scenes/GameScene.h"
#include "scenes/MainMenu.h"
#include "scenes/MapEditor.h"
#include "scenes/UIGallery.h"

namespace tumbrix {

// Keeps one table pairing each scene's name with its builder, and registers a loader for each
// entry in table order.
std::span<const SceneEntry> GameScenes() {
    // Static, because the returned span only points at this array and must outlive the call.
    static constexpr std::array<SceneEntry, 5> kScenes = {{
        {"Boot", &BuildBoot},
        {"MainMenu", &BuildMainMenu},
        {"GameScene", &BuildGameScene},
        {"MapEditor", &BuildMapEditor},
        {"UIGallery", &BuildUIGallery},
    }};
    return kScenes;
}

void RegisterGameScenes(platform::Runtime& runtime, std::function<void(std::string_view)> onLoad) {
    for (const SceneEntry& scene : GameScenes()) {
        // Captures copies: the stored callback can run after this loop and the parameter are gone.
        runtime.RegisterScene(std::string(scene.name), [scene, onLoad](platform::Runtime& rt) {
            // Calling an empty std::function would throw.
            if (onLoad) onLoad(scene.name);
            scene.build(rt);
        });
    }
}

}  // namespace tumbrix
