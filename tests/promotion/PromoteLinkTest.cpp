// The promotion tables and PromoteLink: the table's order and the enumeration built from it, the
// tables agreeing with each other and with the game's own store id, the draw without repeats
// (sizes around the number of other games, the game left out, an even spread), the columns that
// links read, and the URLs that downloads open.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/GameSettings.h"
#include "platform/runtime/Runtime.h"
#include "platform/system/RecordingSystem.h"
#include "promotion/PromoteIconMenu.h"
#include "promotion/PromoteLink.h"
#include "promotion/PromotionSettings.h"
#include "tests/promotion/PromotionFixture.h"

namespace tumbrix::promotion_test {
namespace {

using AppName = PromoteLink::AppName;

// NONE takes value 0, so key i of the table has value i + 1, from AnchorDrop at 1 to WindmillRun
// at 35. Adding a game shifts the value of every key sorted after it.
TEST(PromoteLinkTableTest, EnumerationNumbersTheKeysInOrdinalOrder) {
    const std::vector<std::string> keys = AllKeys();
    ASSERT_EQ(keys.size(), 35u);
    // Strings compare byte by byte here, so a capital letter sorts before any small one.
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    EXPECT_EQ(ToString(AppName::NONE), "NONE");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(ToString(static_cast<AppName>(i + 1)), keys[i]) << "value " << i + 1;
    }
    EXPECT_EQ(ToString(AppName::Tumbrix), PromotionSettings::kThisGame);
    EXPECT_EQ(ToString(AppName::AnchorDrop), keys.front());
    EXPECT_EQ(ToString(AppName::WindmillRun), keys.back());
    EXPECT_EQ(ToString(static_cast<AppName>(36)), "36");  // outside the enumeration: its number

    std::vector<std::string> titleKeys;
    for (const auto& [key, texts] : PromoteIconMenu::gameTitle()) titleKeys.push_back(key);
    EXPECT_EQ(titleKeys, keys) << "both tables hold the same keys in the same order";
}

TEST(PromoteLinkTableTest, RowsAreCompleteAndDistinctAndThisGameIsTheStoreId) {
    std::set<std::string> pictures, packages;
    for (const auto& [key, row] : PromoteLink::gameLink()) {
        // The row size is asserted, not just expected, because the lines below index the row
        // without a range check.
        ASSERT_EQ(row.size(), 4u) << key;
        EXPECT_FALSE(row[0].empty()) << key << " has no large picture";
        EXPECT_EQ(row[0].find('/'), std::string::npos) << key << ": a picture is a name in PromoteImage/";
        // rfind from position 0 can only match at the very start, so this is a test for the
        // prefix.
        EXPECT_EQ(row[2].rfind("com.marrowfen.", 0), 0u) << key << " package " << row[2];
        EXPECT_TRUE(pictures.insert(row[0]).second) << "picture shared: " << row[0];
        EXPECT_TRUE(packages.insert(row[2]).second) << "package shared: " << row[2];
        for (const std::string& text : PromoteIconMenu::gameTitle().at(key))
            EXPECT_FALSE(text.empty()) << key;
    }
    EXPECT_EQ(
        PromoteLink::gameLink().at(std::string(PromotionSettings::kThisGame))[PromoteLink::kPackageColumn],
        GameSettings::kStoreId);
}

TEST(PromoteLinkTableTest, OtherGamesGridStartsWithThisGameAndMatchesTheTable) {
    const auto& grid = PromotionSettings::kOtherGamesGrid;
    // The order matters: the button's tests take row 0 to be this game and expect it never to be
    // drawn.
    EXPECT_EQ(grid.front().spriteName, PromotionSettings::kThisGame);
    std::set<std::string_view> sprites;
    for (const auto& row : grid) {
        // A game listed twice would come up twice as often as the others.
        EXPECT_TRUE(sprites.insert(row.spriteName).second) << "row shown twice: " << row.spriteName;
        const auto found = PromoteLink::gameLink().find(row.spriteName);
        // Must stop the test on a miss, since the next check dereferences the iterator.
        ASSERT_NE(found, PromoteLink::gameLink().end())
            << row.spriteName << " is not a game key (icon sprite)";
        EXPECT_EQ(found->second[PromoteLink::kPackageColumn], row.packageId) << row.spriteName;
    }
}

TEST(PromoteLinkTest, LinksReadTheColumnOfLinkIndexAndNothingForMissingKeysOrColumns) {
    // The link column is static and outlives the test, so it is put back at the end. The checks in
    // between are EXPECTs, which don't return early and skip that step.
    const int saved = PromoteLink::linkIndex;
    // Set by hand, because a test that ran earlier in the same process may have changed the
    // column.
    PromoteLink::linkIndex = 0;
    EXPECT_EQ(PromoteLink::GetLink("AnchorDrop"), "anchor-drop") << "before Initial links read column 0";
    PromoteLink::Initial();
    EXPECT_EQ(PromoteLink::linkIndex, PromoteLink::kPackageColumn);
    struct Case {
        int column;
        const char* key;
        const char* link;
    };
    // A row has columns 0 to 3, so 4 and -1 fall just outside it and must give an empty link, not
    // a read past the row. An empty cell, a key in the wrong case and an empty key give the same
    // result, so a caller can't tell these cases apart.
    for (const Case& c :
         {Case{2, "AnchorDrop", "com.marrowfen.anchordrop"}, Case{2, "Tumbrix", "com.marrowfen.cube.rolling"},
          Case{1, "BalloonDrift", "1496200102"}, Case{3, "BalloonDrift", "8830000102"},
          Case{3, "AnchorDrop", ""}, Case{4, "AnchorDrop", ""}, Case{-1, "AnchorDrop", ""},
          Case{2, "NoSuchGame", ""}, Case{2, "", ""}, Case{2, "anchordrop", ""}}) {
        PromoteLink::linkIndex = c.column;
        EXPECT_EQ(PromoteLink::GetLink(c.key), c.link) << c.key << " column " << c.column;
    }
    EXPECT_EQ(PromoteLink::GetLargeImage("StarFolding"), "star-folding");
    EXPECT_EQ(PromoteLink::GetLargeImage("NONE"), "");
    PromoteLink::linkIndex = saved;
}

TEST(PromoteLinkTest, DownloadOpensTheStorePageOrTheDevelopersPageWhenThereIsNoLink) {
    platform::RecordingSystem system;
    // While the scope lives, opened URLs go to the recording system, where their order can be
    // compared.
    platform::SystemFactsScope scope(system);
    const int saved = PromoteLink::linkIndex;
    PromoteLink::Initial();
    PromoteLink::OpenGameLinkUsingName("CandleMaze");
    PromoteLink::OpenGameLinkUsingName("NoSuchGame");
    PromoteLink::linkIndex = PromoteLink::kThirdStoreColumn;
    PromoteLink::OpenGameLinkUsingName("AnchorDrop");  // not in the third store
    PromoteLink::OpenOtherGameLink("com.example.any");
    PromoteLink::OpenAllOtherGameLinks();
    const std::string developer = "market://dev?id=" + std::string(PromotionSettings::kDeveloperId);
    EXPECT_EQ(developer, GameSettings::kDeveloperPage) << "the page that More Games opens on the device";
    // In call order: CandleMaze has a package, the unknown name and the empty third-store cell
    // both fall back to the developer's page, a package id passed directly is used as it is even
    // though it is in no table, and the last call opens the developer's page outright.
    EXPECT_EQ(system.openedUrls,
              (std::vector<std::string>{"market://details?id=com.marrowfen.candlemaze", developer, developer,
                                        "market://details?id=com.example.any", developer}));
    PromoteLink::linkIndex = saved;
}

class DrawIconsTest : public ::testing::Test {
protected:
    platform::Runtime runtime{7};  // the draw uses the running game's generator
};

TEST_F(DrawIconsTest, DrawSizesAroundTheNumberOfOtherGames) {
    const std::vector<std::string> all = AllKeys();
    std::vector<std::string> withoutThisGame = all;
    withoutThisGame.erase(std::find(withoutThisGame.begin(), withoutThisGame.end(), "Tumbrix"));
    struct Case {
        int count;
        AppName current;
        bool tableOrder;  // fewer keys than asked: all of them in table order
        std::size_t size;
    };
    // The sizes sit on both sides of the limit. With this game left out there are 34 keys: asking
    // for 34 still shuffles, while 35 or 60 returns all 34 in table order. With NONE the limit
    // moves up by one, to 35 and 36. Zero and negative counts give an empty list.
    for (const Case& c : {Case{0, AppName::Tumbrix, false, 0}, Case{-3, AppName::Tumbrix, false, 0},
                          Case{1, AppName::Tumbrix, false, 1}, Case{5, AppName::AnchorDrop, false, 5},
                          Case{34, AppName::Tumbrix, false, 34}, Case{35, AppName::Tumbrix, true, 34},
                          Case{60, AppName::Tumbrix, true, 34}, Case{35, AppName::NONE, false, 35},
                          Case{36, AppName::NONE, true, 35}}) {
        SCOPED_TRACE("count " + std::to_string(c.count) + " current " + ToString(c.current));
        const std::vector<std::string> drawn = PromoteLink::DrawIcons(c.count, c.current);
        ASSERT_EQ(drawn.size(), c.size);
        if (c.tableOrder) {
            EXPECT_EQ(drawn, c.current == AppName::NONE ? all : withoutThisGame);
        }
        std::set<std::string> distinct(drawn.begin(), drawn.end());
        EXPECT_EQ(distinct.size(), drawn.size()) << "no key is drawn twice";
        // For the NONE cases this holds by itself, as "NONE" is no key of the table.
        EXPECT_EQ(distinct.count(ToString(c.current)), 0u) << "the game itself is never drawn";
        for (const std::string& key : drawn) EXPECT_EQ(PromoteLink::gameLink().count(key), 1u) << key;
    }
    // A full draw is a shuffle, not the table order.
    EXPECT_NE(PromoteLink::DrawIcons(34, AppName::Tumbrix), withoutThisGame);
}

TEST_F(DrawIconsTest, EveryOtherGameIsEquallyLikelyInEveryPlace) {
    // 34 other games, 3 places: 6800 draws give each game 200 expected per place.
    std::map<std::string, std::array<int, 3>> seen;
    constexpr int kDraws = 6800;
    for (int i = 0; i < kDraws; ++i) {
        const std::vector<std::string> drawn = PromoteLink::DrawIcons(3, AppName::Tumbrix);
        // A key's first use creates its three counters as zeros, because the map value-initialises
        // new entries.
        for (std::size_t place = 0; place < drawn.size(); ++place) ++seen[drawn[place]][place];
    }
    // Needed beside the loop below, which visits only the games that were drawn at least once and
    // would not notice a missing one.
    EXPECT_EQ(seen.size(), 34u);
    EXPECT_EQ(seen.count("Tumbrix"), 0u);
    for (const auto& [key, places] : seen) {
        // A count has a standard deviation of about the square root of 200 * 33/34, or 14, so the
        // bounds 60 away from 200 lie a little over 4 deviations out. That keeps chance failures
        // rare over the 34 * 3 = 102 counts, yet a game favoured by a third in one place would
        // reach about 267 and fail.
        for (int n : places) {
            EXPECT_GT(n, 140) << key;  // about 4 standard deviations either side
            EXPECT_LT(n, 260) << key;
        }
    }
}

}  // namespace
}  // namespace tumbrix::promotion_test
