// PromoteIcon: the strip's draw on showing, the hand-over to the menu and back. Each icon passes
// the sprite it shows at the moment of the click, so a redraw needs no rebinding.
#include "promotion/PromoteIcon.h"

#include "platform/runtime/Assert.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localization.h"
#include "promotion/PromoteIconMenu.h"

namespace tumbrix {

void PromoteIcon::Awake() {
    BindIcons();
}

void PromoteIcon::BindIcons() {
    for (platform::Button* icon : icons) {
        TUMBRIX_ASSERT(icon != nullptr, "PromoteIcon: `icons` holds an empty entry");
        icon->onClick = [this, icon] { OnClickPromoteIcon(icon->normalSprite()); };
    }
}

void PromoteIcon::OnEnable() {
    TUMBRIX_ASSERT(promoteMenu != nullptr, "PromoteIcon: the scene must set `promoteMenu`");
    promoteMenu->backToPrevious = [this] { BackFromPromoteMenu(); };
    const std::vector<std::string> keys = promoteMenu->DrawIcons(static_cast<int>(icons.size()));
    for (std::size_t i = 0; i < keys.size() && i < icons.size(); ++i) {
        icons[i]->SetNormalSprite(keys[i]);
        if (i < captions.size() && captions[i] != nullptr)
            captions[i]->SetText(PromoteIconMenu::GameName(keys[i]));
    }
}

void PromoteIcon::OnClickPromoteIcon(const std::string& spriteName) {
    if (callActionBeforeLoadMenu) callActionBeforeLoadMenu();
    // Two strips may share one menu: the way back is the strip that opens it, not the one shown
    // last.
    promoteMenu->backToPrevious = [this] { BackFromPromoteMenu(); };
    promoteMenu->language = GetLanguage();
    promoteMenu->ShowMenu(spriteName);
    promoteMenu->object().SetActive(true);
    object().SetActive(false);
    if (parent) parent->SetActive(false);
}

void PromoteIcon::BackFromPromoteMenu() {
    if (callActionAfterBackFromMenu) callActionAfterBackFromMenu();
    promoteMenu->object().SetActive(false);
    object().SetActive(true);
    if (parent) parent->SetActive(true);
}

int PromoteIcon::LanguageIndex(std::string_view languageName) {
    if (languageName == "Chinese-S" || languageName == platform::Localization::kChinese2) return 2;
    if (languageName == "Chinese-T" || languageName == platform::Localization::kChinese1) return 1;
    return 0;
}

int PromoteIcon::GetLanguage() const {
    return LanguageIndex(platform::Localization::Current().language());
}

void PromoteIcon::LoadIcon() {
    if (iconLocation == nullptr || iconLocation->children().empty()) return;
    icons.clear();
    for (platform::Transform* child : iconLocation->children()) {
        if (auto* button = child->object().GetComponent<platform::Button>()) {
            icons.push_back(button);
        } else {
            platform::Log("Promotion", "icon \"" + child->object().name() + "\" has no button: skipped");
        }
    }
    BindIcons();
}

}  // namespace tumbrix
