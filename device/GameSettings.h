// The game's own settings for the device services: store id, the maker's pages, the privacy
// policy, the invite link and the strings that set up the native device plugin. This is the one
// place for such values; the invitation texts belong here too. Plain constants, no I/O.
// The web addresses on marrowfen.example are placeholders until the maker's real pages exist.
#pragma once

#include <array>
#include <string_view>

namespace tumbrix::GameSettings {

// The game's Android package id, which is also its id in the store.
inline constexpr std::string_view kStoreId = "com.marrowfen.cube.rolling";

// Store pages of a game open as this prefix followed by the game's package id.
inline constexpr std::string_view kStoreLinkPrefix = "market://details?id=";

// The maker's developer id in the store, and its developer page there (every game of the
// maker): the one address that "More Games", the plugin's setup and the promotion menu's
// fallback all open.
inline constexpr std::string_view kDeveloperId = "5550000000000000001";
inline constexpr std::string_view kDeveloperPagePrefix = "market://dev?id=";
inline constexpr std::string_view kDeveloperPage = "market://dev?id=5550000000000000001";
static_assert(kDeveloperPage.starts_with(kDeveloperPagePrefix) &&
              kDeveloperPage.substr(kDeveloperPagePrefix.size()) == kDeveloperId);

// The maker's social page.
inline constexpr std::string_view kSocialPage = "https://marrowfen.example/community";

// The privacy policy that PrivacyPolicy::Open shows.
inline constexpr std::string_view kPrivacyPolicyAddress = "https://marrowfen.example/tumbrix/privacy";

// What the invite button shares: the game's public store listing, which opens on any device.
inline constexpr std::string_view kInviteLink =
    "https://play.google.com/store/apps/details?id=com.marrowfen.cube.rolling";

// The game's name, and its Chinese name (the same characters in both scripts).
inline constexpr std::string_view kGameTitle = "Tumbrix";
inline constexpr std::string_view kGameTitleSimplified = "立方之路";
inline constexpr std::string_view kGameTitleTraditional = "立方之路";

// The invitation's title by the device's system language; its text is the game's name in the
// same language and its link kInviteLink.
inline constexpr std::string_view kInviteTitle = "Invite you to play game";
inline constexpr std::string_view kInviteTitleSimplified = "邀请你一齐玩";
inline constexpr std::string_view kInviteTitleTraditional = "邀請你一齊玩";

// Handed to the plugin's "InitParamater" one by one, in this order, before its "InitSetup".
inline constexpr std::array<std::string_view, 4> kPluginSetup = {
    "gameName=Tumbrix",
    "packageName=com.marrowfen.cube.rolling",
    "developerPage=market://dev?id=5550000000000000001",
    "socialPage=https://marrowfen.example/community",
};

static_assert(kPluginSetup[2] == "developerPage=market://dev?id=5550000000000000001" &&
              kPluginSetup[2].substr(std::string_view("developerPage=").size()) == kDeveloperPage);

}  // namespace tumbrix::GameSettings
