// PromoteIconMenu: descriptions from the promotion settings, the picture by resource name and the
// captions by language. A missing key is logged and clears the picture rather than stopping.
#include "promotion/PromoteIconMenu.h"

#include "platform/runtime/Assert.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Sprite.h"

namespace tumbrix {
namespace {

// The font that draws each language index's text, whatever the toolkit's current language.
std::string FontLanguage(int language) {
    // The default also covers indexes outside 0..2, so OnEnable still gets a usable font for them;
    // ShowMenu turns such indexes away before it asks.
    switch (language) {
        case 1:
            return std::string(platform::Localization::kChinese1);
        case 2:
            return std::string(platform::Localization::kChinese2);
        default:
            return std::string(platform::Localization::kEnglish);
    }
}

}  // namespace

// Each macro row keeps the key and its three descriptions, in an order that makes the array
// position equal the language index: 0 English, 1 traditional, 2 simplified. ShowMenu indexes by
// `language` directly, so the two orders must change together.
const std::map<std::string, std::array<std::string, 3>, std::less<>>& PromoteIconMenu::gameTitle() {
    static const std::map<std::string, std::array<std::string, 3>, std::less<>> table = {
#define TUMBRIX_PROMOTION_TITLE_ROW(key, picture, otherStore, package, thirdStore, english, traditional, \
                                    simplified)                                                          \
    {#key, {english, traditional, simplified}},
        TUMBRIX_PROMOTED_GAMES(TUMBRIX_PROMOTION_TITLE_ROW)
#undef TUMBRIX_PROMOTION_TITLE_ROW
    };
    return table;
}

// ShowMenu and OnEnable use these pointers without testing them, so a gap in the scene has to stop
// here.
void PromoteIconMenu::Awake() {
    TUMBRIX_ASSERT(title != nullptr && downloadTitle != nullptr && notDownloadTitle != nullptr,
                   "PromoteIconMenu: the scene must set `title`, `downloadTitle` and `notDownloadTitle`");
    TUMBRIX_ASSERT(promoteImage != nullptr, "PromoteIconMenu: the scene must set `promoteImage`");
}

std::string PromoteIconMenu::GameName(std::string_view promoteName) {
    std::string name = PromoteLink::GetLargeImage(promoteName);
    bool wordStart = true;
    for (char& c : name) {
        if (c == '-' || c == '_') {
            c = ' ';
            wordStart = true;
        } else {
            if (wordStart && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            wordStart = false;
        }
    }
    return name;
}

// The result can be shorter than `count` when too few other games exist; the strip then leaves its
// remaining icons as they are.
std::vector<std::string> PromoteIconMenu::DrawIcons(int count) {
    return PromoteLink::DrawIcons(count, currentGame);
}

void PromoteIconMenu::ShowMenu(const std::string& promoteName) {
    selectedGame = promoteName;
    if (gameName != nullptr) {
        // A Latin name: drawn by the Latin font whatever the language.
        gameName->fontLanguage = std::string(platform::Localization::kEnglish);
        gameName->SetText(GameName(promoteName));
    }
    const auto row = gameTitle().find(promoteName);
    if (row == gameTitle().end() || language < 0 || language > 2) {
        platform::Log("Promotion", "no description of \"" + promoteName + "\" in language " +
                                       std::to_string(language) + ": the menu shows no picture");
        promoteImage->spriteName.clear();
        return;
    }
    title->fontLanguage = FontLanguage(language);
    title->SetText(row->second[static_cast<std::size_t>(language)]);

    const std::string picture = PromoteLink::GetLargeImage(selectedGame);
    if (picture.empty()) {
        platform::Log("Promotion", "no picture of \"" + promoteName + "\" in the tables");
        promoteImage->spriteName.clear();
        return;
    }
    promoteImage->spriteName = std::string(kPictureFolder) + picture;
}

// Captions are written on every showing, since `language` may differ from the last time the menu
// was open.
void PromoteIconMenu::OnEnable() {
    const std::string font = FontLanguage(language);
    downloadTitle->fontLanguage = font;
    notDownloadTitle->fontLanguage = font;
    switch (language) {
        case 1:
            downloadTitle->SetText("下載");
            notDownloadTitle->SetText("不用了");
            break;
        case 2:
            downloadTitle->SetText("下载");
            notDownloadTitle->SetText("不用了");
            break;
        default:
            downloadTitle->SetText("Download");
            notDownloadTitle->SetText("No Thanks");
            break;
    }
}

void PromoteIconMenu::OnClickDownload() {
    PromoteLink::OpenGameLinkUsingName(selectedGame);
}

// Calling an empty std::function throws, hence the test. A strip's callback deactivates this
// menu's object and shows the strip again.
void PromoteIconMenu::OnClickNotDownload() {
    if (backToPrevious) backToPrevious();
}

}  // namespace tumbrix
