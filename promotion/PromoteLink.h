// PromoteLink: the table of the maker's games (picture, store ids, package id by game key), the
// random draw of games to advertise, and opening a game's store page or the maker's developer
// page through the platform's URL opener. Stateless but for linkIndex: class operations only.
// Relies on promotion/PromotionSettings.h for the rows and on system facts for URLs; it shows nothing.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "device/GameSettings.h"
#include "promotion/PromotionSettings.h"

namespace tumbrix {

class PromoteLink {
public:
    PromoteLink() = delete;

    // NONE, then one value per game key, numbered from 1 in the keys' ordinal order.
    enum class AppName : int {
        NONE = 0,
#define TUMBRIX_PROMOTION_APP_NAME(key, ...) key,
        TUMBRIX_PROMOTED_GAMES(TUMBRIX_PROMOTION_APP_NAME)
#undef TUMBRIX_PROMOTION_APP_NAME
    };

    // Columns of a gameLink row.
    static constexpr int kLargeImageColumn = 0;
    static constexpr int kOtherStoreColumn = 1;
    static constexpr int kPackageColumn = 2;
    static constexpr int kThirdStoreColumn = 3;

    static constexpr std::string_view kStorePagePrefix = "market://details?id=";
    static constexpr std::string_view kDeveloperPagePrefix = GameSettings::kDeveloperPagePrefix;

    // Game key -> [large picture, other store id, Android package id, third store id or ""],
    // enumerated in the keys' ordinal order. Built on first use, never changed.
    static const std::map<std::string, std::vector<std::string>, std::less<>>& gameLink();

    // The column of gameLink rows that store links use: 0 until Initial() makes it the package id.
    static inline int linkIndex = 0;

    // Called once when the app starts, after its first scene has loaded.
    static void Initial();

    // `count` keys drawn at random without repeats, `currentGame` left out (NONE leaves out
    // nothing), in the order drawn; when fewer keys are left than asked, all of them in table
    // order. Draws with the running game's random generator.
    static std::vector<std::string> DrawIcons(int count, AppName currentGame);

    // gameLink[appName][linkIndex] and gameLink[appName][0]; "" for a key that is not in the table
    // or a row without that column.
    static std::string GetLink(std::string_view appName);
    static std::string GetLargeImage(std::string_view appName);

    // The game's store page when GetLink has one for it, else the maker's developer page.
    static void OpenGameLinkUsingName(std::string_view appName);
    // kDeveloperPagePrefix + the maker's developer id.
    static void OpenAllOtherGameLinks();
    // kStorePagePrefix + linkAddress.
    static void OpenOtherGameLink(std::string_view linkAddress);
};

// The key of a value ("NONE" for NONE); a value outside the enumeration gives its number.
std::string ToString(PromoteLink::AppName name);

}  // namespace tumbrix
