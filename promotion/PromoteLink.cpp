// PromoteLink: the game table built from the promotion settings, the draw without repeats, and
// the two kinds of store link. The table's order is checked at compile time, since the
// enumeration's numbers follow it.
#include "promotion/PromoteLink.h"

#include <array>
#include <string>

#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"
#include "platform/system/SystemFacts.h"

namespace tumbrix {
namespace {

// The keys as a compile-time array, because the order check below cannot run on the map; ToString
// also indexes it by enumeration value.
constexpr std::string_view kKeys[] = {
#define TUMBRIX_PROMOTION_KEY(key, ...) #key,
    TUMBRIX_PROMOTED_GAMES(TUMBRIX_PROMOTION_KEY)
#undef TUMBRIX_PROMOTION_KEY
};

// Strict comparison catches repeats as well as disorder: two equal neighbours fail just as a
// descending pair does.
constexpr bool StrictlyAscending() {
    for (std::size_t i = 1; i < std::size(kKeys); ++i) {
        if (!(kKeys[i - 1] < kKeys[i])) return false;
    }
    return true;
}
static_assert(StrictlyAscending(),
              "TUMBRIX_PROMOTED_GAMES must list its keys in ordinal order, without repeats: the "
              "enumeration numbers the games in that order");

// Where no game is running (a tool, a unit test of the table) the draw still needs a generator.
platform::Random& Generator() {
    // A running game's own generator comes first. The static one lives across calls, so later
    // draws carry on its sequence.
    if (platform::Runtime* runtime = platform::Runtime::Current()) return runtime->random();
    static platform::Random standalone;
    return standalone;
}

// An unknown key and a column outside the row both give an empty string, which callers take to
// mean that there is no such entry.
std::string Column(std::string_view appName, int column) {
    const auto& table = PromoteLink::gameLink();
    const auto row = table.find(appName);
    if (row == table.end() || column < 0 || static_cast<std::size_t>(column) >= row->second.size()) return {};
    return row->second[static_cast<std::size_t>(column)];
}

}  // namespace

// The column constants index these cells by position, so reordering the four values here would
// silently swap pictures and links. The descriptions fall into the macro's variadic part and are
// dropped.
const std::map<std::string, std::vector<std::string>, std::less<>>& PromoteLink::gameLink() {
    static const std::map<std::string, std::vector<std::string>, std::less<>> table = {
#define TUMBRIX_PROMOTION_LINK_ROW(key, picture, otherStore, package, thirdStore, ...) \
    {#key, {picture, otherStore, package, thirdStore}},
        TUMBRIX_PROMOTED_GAMES(TUMBRIX_PROMOTION_LINK_ROW)
#undef TUMBRIX_PROMOTION_LINK_ROW
    };
    return table;
}

// GetLink reads whichever column `linkIndex` names, so this choice decides what every later store
// link is built from.
void PromoteLink::Initial() {
    linkIndex = kPackageColumn;
}

std::vector<std::string> PromoteLink::DrawIcons(int count, AppName currentGame) {
    std::vector<std::string> left;
    left.reserve(gameLink().size());
    // NONE becomes the text "NONE", which excludes nothing unless a row has that very key.
    const std::string current = ToString(currentGame);
    for (const auto& [key, row] : gameLink()) {
        if (key != current) left.push_back(key);
    }
    // With 4 games left, a count of 5 returns all 4 in key order, while a count of 4 goes on to
    // the loop and returns them shuffled. This test also keeps the loop from emptying `left` too
    // early. A count of zero or less yields an empty list.
    if (static_cast<int>(left.size()) < count) return left;

    std::vector<std::string> drawn;
    platform::Random& random = Generator();
    while (static_cast<int>(drawn.size()) < count) {
        // The range shrinks with the list: drawing 3 of 5 picks from 0..4, then 0..3, then 0..2.
        // Range must leave out its upper bound, or the index would run off the end.
        const int i = random.Range(0, static_cast<int>(left.size()));
        drawn.push_back(std::move(left[static_cast<std::size_t>(i)]));
        // Erasing the moved-from entry at once is what prevents repeats and blank keys.
        left.erase(left.begin() + i);
    }
    return drawn;
}

std::string PromoteLink::GetLink(std::string_view appName) {
    return Column(appName, linkIndex);
}

std::string PromoteLink::GetLargeImage(std::string_view appName) {
    return Column(appName, kLargeImageColumn);
}

// An unknown key or an empty cell both arrive as an empty link and lead to the developer page, so
// a tap still opens something.
void PromoteLink::OpenGameLinkUsingName(std::string_view appName) {
    const std::string link = GetLink(appName);
    if (!link.empty()) {
        OpenOtherGameLink(link);
    } else {
        OpenAllOtherGameLinks();
    }
}

void PromoteLink::OpenAllOtherGameLinks() {
    platform::SystemFacts::Current().OpenURL(std::string(kDeveloperPagePrefix) +
                                             std::string(PromotionSettings::kDeveloperId));
}

// Expects a bare table cell such as a package id, not a full address, since the store prefix is
// put in front.
void PromoteLink::OpenOtherGameLink(std::string_view linkAddress) {
    platform::SystemFacts::Current().OpenURL(std::string(kStorePagePrefix) + std::string(linkAddress));
}

std::string ToString(PromoteLink::AppName name) {
    const int value = static_cast<int>(name);
    if (value == 0) return "NONE";
    // NONE takes 0, so value v names kKeys[v - 1] and the last valid value equals the key count;
    // hence `>` and not `>=`. With 10 keys, 10 gives the last key and 11 gives "11".
    if (value < 0 || static_cast<std::size_t>(value) > std::size(kKeys)) return std::to_string(value);
    return std::string(kKeys[value - 1]);
}

}  // namespace tumbrix
