// PromoteIcon: a strip of game icons drawn at random each time it is shown; tapping an icon opens
// the promotion menu for that game in the player's language and hides the strip (and `parent`)
// until no-thanks brings them back. Relies on PromoteIconMenu for the draw and the menu, and on
// the UI toolkit's buttons and current language. The strip binds its icons' clicks itself.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Component.h"

namespace platform {
class Button;
class Label;
class SceneObject;
class Transform;
}  // namespace platform

namespace tumbrix {

class PromoteIconMenu;

class PromoteIcon : public platform::Component {
public:
    // --- set in the scene ---
    platform::SceneObject* parent = nullptr;      // may be empty; hidden while the menu is open
    PromoteIconMenu* promoteMenu = nullptr;       // required; its object must not lie under the strip
    platform::Transform* iconLocation = nullptr;  // its children carry the icon buttons (LoadIcon)
    // The icon buttons. Each one's click opens the menu for the sprite the icon shows; the strip
    // sets that in its creation step (and in LoadIcon), replacing any onClick the scene gave.
    std::vector<platform::Button*> icons;
    // Optional, one per icon: the name of the game drawn on it.
    std::vector<platform::Label*> captions;
    std::function<void()> callActionBeforeLoadMenu;     // may be empty; run before the menu opens
    std::function<void()> callActionAfterBackFromMenu;  // may be empty; run when the menu is left

    // An icon's click: opens the menu for the game whose key is `spriteName`; its no-thanks then
    // comes back to this strip.
    void OnClickPromoteIcon(const std::string& spriteName);
    // What the menu's no-thanks does for a menu this strip opened.
    void BackFromPromoteMenu();
    // The language index of the toolkit's current language (see LanguageIndex).
    int GetLanguage() const;
    // 2 for simplified Chinese ("Chinese-S", or the game's own "Chinese2"), 1 for traditional
    // ("Chinese-T", or "Chinese1"), 0 for anything else.
    static int LanguageIndex(std::string_view languageName);
    // Fills `icons` with the button of each child of iconLocation, in child order (children
    // without a button are logged and skipped); nothing when there are no children.
    void LoadIcon();

    void Awake() override;
    // Hands the menu this strip's way back, then shows a fresh draw of games on the icons; icons
    // beyond the draw keep their sprite.
    void OnEnable() override;

private:
    void BindIcons();
};

}  // namespace tumbrix
