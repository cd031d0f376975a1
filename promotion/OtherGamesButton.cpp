// OtherGamesButton: the grid from the promotion settings, a uniform draw among the rows that are
// not this game, and the store link through the device manager.
#include "promotion/OtherGamesButton.h"

#include "device/DeviceCallManager.h"
#include "platform/runtime/Assert.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "promotion/PromotionSettings.h"

namespace tumbrix {

OtherGamesButton::OtherGamesButton() {
    for (const PromotionSettings::OtherGameRow& row : PromotionSettings::kOtherGamesGrid)
        gameLink.push_back({std::string(row.spriteName), std::string(row.packageId)});
}

void OtherGamesButton::Awake() {
    TUMBRIX_ASSERT(label != nullptr, "OtherGamesButton: the scene must set `label`");
    TUMBRIX_ASSERT(button != nullptr, "OtherGamesButton: the scene must set `button`");
    if (auto* pressable = button->object().GetComponent<platform::Button>()) {
        pressable->onClick = [this] { OnClickButton(); };
    } else {
        platform::Log("Promotion",
                      "other-game button \"" + button->object().name() + "\" has no button to press");
    }
    if (gameLink.empty()) object().SetActive(false);
    label->SetActive(true);
}

void OtherGamesButton::OnEnable() {
    if (gameLink.empty()) return;
    // Drawing among the other rows is the same uniform choice as drawing all rows until one is
    // not this game, and it ends when every row is this game.
    std::vector<int> others;
    for (std::size_t r = 0; r < gameLink.size(); ++r) {
        if (gameLink[r][0] != currentGameName) others.push_back(static_cast<int>(r));
    }
    if (others.empty()) {
        platform::Log("Promotion",
                      "every row of the other-game grid is \"" + currentGameName + "\": nothing to show");
        button->object().SetActive(false);
        return;
    }
    index = others[static_cast<std::size_t>(runtime().random().Range(0, static_cast<int>(others.size())))];
    const std::string& sprite = gameLink[static_cast<std::size_t>(index)][0];
    button->object().SetActive(true);
    button->spriteName = sprite;
    if (auto* pressable = button->object().GetComponent<platform::Button>())
        pressable->SetNormalSprite(sprite);
}

void OtherGamesButton::OnDisable() {
    button->object().SetActive(false);
}

void OtherGamesButton::OnClickButton() {
    OpenLink(index);
}

void OtherGamesButton::OpenLink(int linkIndex) {
    if (linkIndex < 0 || static_cast<std::size_t>(linkIndex) >= gameLink.size()) {
        platform::Log("Promotion", "other-game row " + std::to_string(linkIndex) + " is not in the grid");
        return;
    }
    DeviceCallManager::share()->OpenOtherGameLink(gameLink[static_cast<std::size_t>(linkIndex)][1]);
}

}  // namespace tumbrix
