// PromoteIconMenu: the promotion menu of one advertised game: its short description in the
// player's language, its large picture, a download button that opens its store page and a
// no-thanks button that goes back to whatever opened the menu. Relies on PromoteLink for the
// draw and the links, on promotion/PromotionSettings.h for the descriptions; it draws no icons.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "promotion/PromoteLink.h"

namespace platform {
class Label;
class Sprite;
}  // namespace platform

namespace tumbrix {

// What no-thanks does; set by the strip that opened the menu.
using BackToPrevious = std::function<void()>;

class PromoteIconMenu : public platform::Component {
public:
    // Resource folder of the large pictures: "PromoteImage/" + picture name.
    static constexpr std::string_view kPictureFolder = "PromoteImage/";

    // --- set in the scene (title, both captions and promoteImage are required) ---
    BackToPrevious backToPrevious;  // may be empty: no-thanks then does nothing
    PromoteLink::AppName currentGame = PromoteLink::AppName::NONE;  // never drawn
    platform::Label* title = nullptr;
    platform::Label* downloadTitle = nullptr;
    platform::Label* notDownloadTitle = nullptr;
    platform::Sprite* promoteImage = nullptr;
    platform::Label* gameName = nullptr;  // optional: the name of the game on show

    // --- state ---
    std::string selectedGame;  // key of the game on show
    int language = 0;          // 0 English, 1 traditional, 2 simplified Chinese; set before showing

    // Game key -> [English, traditional Chinese, simplified Chinese] description, in the keys'
    // ordinal order (the same keys as PromoteLink::gameLink()). Built on first use.
    static const std::map<std::string, std::array<std::string, 3>, std::less<>>& gameTitle();

    // The name a game goes by, from its picture's name ("anchor-drop": "Anchor Drop"); empty for
    // a key the tables lack. The same in every language, as on its store page.
    static std::string GameName(std::string_view promoteName);
    // PromoteLink::DrawIcons(count, currentGame).
    std::vector<std::string> DrawIcons(int count);
    // Shows the game `promoteName`: its name, its description in `language` and its large picture. A key
    // missing from the tables (or a language outside 0..2) clears the picture; the title keeps its
    // text when the description is what was missing.
    void ShowMenu(const std::string& promoteName);
    // Opens the store page of the game on show (the developer page when it has no link); the
    // menu stays open.
    void OnClickDownload();
    // Runs backToPrevious.
    void OnClickNotDownload();

    void Awake() override;
    // Captions of the two buttons in `language`.
    void OnEnable() override;
};

}  // namespace tumbrix
