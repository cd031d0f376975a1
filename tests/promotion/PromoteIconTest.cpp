// The icon strip and its promotion menu, played by tapping: a fresh draw of other games on every
// showing, a tap opening the menu for the tapped game (description and captions by language,
// picture, the strip and its parent hidden, the callbacks in order), download opening the store
// page with the menu left open, no-thanks bringing the strip back with a new draw, keys missing
// from the tables, more icons than games, a strip without icons, and icons loaded from a node.
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "promotion/PromotionSettings.h"
#include "tests/promotion/PromotionFixture.h"

namespace tumbrix::promotion_test {
namespace {

using AppName = PromoteLink::AppName;

// Only for keys in the table: a missing key has an empty picture name and would give the bare
// folder, while the menu shows an empty sprite name for such a game.
std::string Picture(const std::string& key) {
    return "PromoteImage/" + PromoteLink::GetLargeImage(key);
}
// The language picks the text in the key's row: 0 is English, 1 is Chinese1 and 2 is Chinese2. An
// unknown key throws from at(), but the language isn't range-checked.
const std::string& Description(const std::string& key, int language) {
    return PromoteIconMenu::gameTitle().at(key)[static_cast<std::size_t>(language)];
}

TEST_F(PromotionTest, EachShowingDrawsDistinctOtherGamesOntoTheIcons) {
    StripScene s = BuildStrip(4);
    backend().RunFrames(1);
    std::set<std::vector<std::string>> draws;
    // Six showings are collected as ordered lists, and just two different ones are asked for, so a
    // chance repeat doesn't fail the test. With 34 other games and 4 places there are 34 * 33 * 32
    // * 31 = 1113024 possible lists.
    for (int showing = 0; showing < 6; ++showing) {
        const std::vector<std::string> sprites = IconSprites(s);
        const std::set<std::string> distinct(sprites.begin(), sprites.end());
        EXPECT_EQ(distinct.size(), 4u);
        EXPECT_EQ(distinct.count("Tumbrix"), 0u) << "the game itself is never advertised";
        for (const std::string& key : sprites) EXPECT_EQ(PromoteLink::gameLink().count(key), 1u) << key;
        for (const auto* icon : s.icons)
            EXPECT_EQ(icon->GetComponent<platform::Button>()->normalSprite(), IconSprite(icon));
        draws.insert(sprites);
        // Switching the strip off and on is what triggers the next draw.
        s.strip->object().SetActive(false);
        s.strip->object().SetActive(true);
    }
    EXPECT_GT(draws.size(), 1u) << "every showing draws anew";
}

TEST_F(PromotionTest, TappingAnIconOpensTheMenuForThatGameAndHidesTheStrip) {
    StripScene s = BuildStrip(4);
    std::vector<std::string> calls;
    s.strip->callActionBeforeLoadMenu = [&] {
        calls.push_back(s.menu->object().activeSelf() ? "before, menu up" : "before, menu down");
    };
    s.strip->callActionAfterBackFromMenu = [&] { calls.push_back("after"); };
    backend().RunFrames(1);

    const std::string tapped = IconSprite(s.icons[2]);
    Tap(s, s.icons[2]);
    EXPECT_EQ(calls, std::vector<std::string>{"before, menu down"});
    EXPECT_TRUE(s.menu->object().activeSelf());
    EXPECT_FALSE(s.strip->object().activeSelf());
    EXPECT_FALSE(s.parent->activeSelf());
    EXPECT_EQ(s.menu->selectedGame, tapped);
    EXPECT_EQ(s.menu->language, 0);
    EXPECT_EQ(s.menu->title->text(), Description(tapped, 0));
    EXPECT_EQ(s.menu->promoteImage->spriteName, Picture(tapped));
    // Named, by the words of its picture's name, each capitalised ("balloon-drift": "Balloon Drift").
    const std::string name = s.menu->gameName->text();
    ASSERT_FALSE(name.empty()) << "the menu names the game it shows";
    std::string asPicture = name;
    for (char& c : asPicture)
        c = c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(std::string(PromoteIconMenu::kPictureFolder) + asPicture, Picture(tapped));
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name[0])));
    EXPECT_EQ(PromoteIconMenu::GameName("BalloonDrift"), "Balloon Drift");
    EXPECT_EQ(PromoteIconMenu::GameName("NoSuchGame"), "");
    EXPECT_EQ(s.menu->downloadTitle->text(), "Download");
    EXPECT_EQ(s.menu->notDownloadTitle->text(), "No Thanks");
    EXPECT_TRUE(openedUrls().empty());
}

TEST_F(PromotionTest, DownloadOpensTheStorePageAndTheMenuStaysOpen) {
    // Sets the static link column to the package column, the one read as [2] below; it holds for
    // both passes of the loop.
    PromoteLink::Initial();
    for (platform::PlatformKind platform :
         {platform::PlatformKind::Desktop, platform::PlatformKind::Android}) {
        SCOPED_TRACE(platform == platform::PlatformKind::Android ? "android" : "desktop");
        ResetBackend();
        settings.platform = platform;
        StripScene s = BuildStrip(3);
        backend().RunFrames(1);
        const std::string tapped = IconSprite(s.icons[0]);
        Tap(s, s.icons[0]);
        Tap(s, s.download);
        // The second tap can only open the page again if the first one left the menu open.
        Tap(s, s.download);
        const std::string page = "market://details?id=" + PromoteLink::gameLink().at(tapped)[2];
        EXPECT_EQ(openedUrls(), (std::vector<std::string>{page, page}))
            << "the URL opener is used on every platform";
        EXPECT_TRUE(s.menu->object().activeSelf());
        EXPECT_FALSE(s.strip->object().activeSelf());
    }
}

TEST_F(PromotionTest, NoThanksBringsBackTheStripAndParentWithANewDraw) {
    StripScene s = BuildStrip(5);
    int before = 0, after = 0;
    s.strip->callActionBeforeLoadMenu = [&] { ++before; };
    // Checks the order from inside the callback, because once the tap is done the menu is closed
    // and the order can't be seen.
    s.strip->callActionAfterBackFromMenu = [&] {
        ++after;
        EXPECT_TRUE(s.menu->object().activeSelf()) << "the after-callback runs before the menu closes";
    };
    backend().RunFrames(1);
    std::set<std::vector<std::string>> draws{IconSprites(s)};
    for (int round = 0; round < 5; ++round) {
        // Each round taps a different icon, so all five are shown to open the menu, also after the
        // strip has been hidden and redrawn.
        Tap(s, s.icons[static_cast<std::size_t>(round)]);
        ASSERT_TRUE(s.menu->object().activeSelf());
        Tap(s, s.noThanks);
        EXPECT_FALSE(s.menu->object().activeSelf());
        EXPECT_TRUE(s.strip->object().activeSelf());
        EXPECT_TRUE(s.parent->activeSelf());
        draws.insert(IconSprites(s));
    }
    EXPECT_EQ(before, 5);
    EXPECT_EQ(after, 5);
    EXPECT_GT(draws.size(), 1u) << "coming back draws a new set of icons";
    EXPECT_TRUE(openedUrls().empty());
}

TEST_F(PromotionTest, StripWithoutParentOrCallbacksStillOpensAndCloses) {
    StripScene s = BuildStrip(2);
    // Clears only the strip's own link; s.parent still points at the panel, so the test can see
    // that it was left active.
    s.strip->parent = nullptr;
    backend().RunFrames(1);
    Tap(s, s.icons[1]);
    EXPECT_TRUE(s.menu->object().activeSelf());
    EXPECT_TRUE(s.parent->activeSelf()) << "no parent set: the panel stays";
    Tap(s, s.noThanks);
    EXPECT_TRUE(s.strip->object().activeSelf());
}

TEST_F(PromotionTest, DescriptionAndCaptionsFollowTheGamesLanguage) {
    struct Case {
        std::string_view language;
        int index;
        const char* download;
        const char* notDownload;
    };
    StripScene s = BuildStrip(3);
    backend().RunFrames(1);
    // English comes last, so the captions have to change back from Chinese and not just change
    // once. It also leaves the language at English when the loop ends.
    for (const Case& c : {Case{platform::Localization::kChinese1, 1, "下載", "不用了"},
                          Case{platform::Localization::kChinese2, 2, "下载", "不用了"},
                          Case{platform::Localization::kEnglish, 0, "Download", "No Thanks"}}) {
        SCOPED_TRACE(std::string(c.language));
        platform::Localization::Current().SetLanguage(c.language);
        // Read anew in each round, because closing the menu with no-thanks draws other games onto
        // the icons.
        const std::string tapped = IconSprite(s.icons[0]);
        Tap(s, s.icons[0]);
        EXPECT_EQ(s.menu->language, c.index);
        EXPECT_EQ(s.menu->title->text(), Description(tapped, c.index));
        EXPECT_EQ(s.menu->downloadTitle->text(), c.download);
        EXPECT_EQ(s.menu->notDownloadTitle->text(), c.notDownload);
        EXPECT_EQ(s.menu->title->fontLanguage, c.language) << "drawn in that language's glyph forms";
        Tap(s, s.noThanks);
    }
}

// Names are matched exactly, including case: "chinese1" falls back to 0 like French or an empty
// name. Each Chinese form has two accepted names, the -T form giving 1 and the -S form 2.
TEST(PromoteIconLanguageTest, LanguageNamesMapToTheMenusLanguageIndex) {
    struct Case {
        const char* name;
        int index;
    };
    for (const Case& c :
         {Case{"Chinese-S", 2}, Case{"Chinese2", 2}, Case{"Chinese-T", 1}, Case{"Chinese1", 1},
          Case{"English", 0}, Case{"French", 0}, Case{"", 0}, Case{"chinese1", 0}}) {
        EXPECT_EQ(PromoteIcon::LanguageIndex(c.name), c.index) << c.name;
    }
}

TEST_F(PromotionTest, MoreIconsThanGamesGetEveryOtherGameInOrderAndTheRestOpenNoGame) {
    // 35 games less this one leave 34 to show, so of 36 icons the last two, 34 and 35, get no game
    // and keep the placeholder sprite.
    StripScene s = BuildStrip(36);
    backend().RunFrames(1);
    std::vector<std::string> expected = AllKeys();
    // Relies on the key being in the table; erasing at end() would be undefined.
    expected.erase(std::find(expected.begin(), expected.end(), "Tumbrix"));
    std::vector<std::string> sprites = IconSprites(s);
    EXPECT_EQ(std::vector<std::string>(sprites.begin(), sprites.begin() + 34), expected);
    EXPECT_EQ(sprites[34], kPlaceholderIcon);
    EXPECT_EQ(sprites[35], kPlaceholderIcon);

    // A known game first, so the title has text to keep.
    Tap(s, s.icons[0]);
    const std::string firstTitle = s.menu->title->text();
    EXPECT_EQ(firstTitle, Description("AnchorDrop", 0));
    Tap(s, s.noThanks);

    // Cleared so that the first line found below comes from the tap on the icon without a game.
    logLines.clear();
    Tap(s, s.icons[35]);
    EXPECT_TRUE(s.menu->object().activeSelf());
    // The menu takes the sprite name as the game even when it is no key, so the later lookups of
    // text, picture and link all miss.
    EXPECT_EQ(s.menu->selectedGame, kPlaceholderIcon);
    EXPECT_EQ(s.menu->promoteImage->spriteName, "") << "a game missing from the tables shows no picture";
    EXPECT_EQ(s.menu->title->text(), firstTitle) << "and keeps the title it had";
    ASSERT_FALSE(logLines.empty());
    EXPECT_EQ(logLines.front().tag, "Promotion");
    // With the link column set, the empty link can only come from the missing key, and download
    // then falls back to the developer's page.
    PromoteLink::Initial();
    Tap(s, s.download);
    EXPECT_EQ(openedUrls(),
              std::vector<std::string>{"market://dev?id=" + std::string(PromotionSettings::kDeveloperId)});
}

TEST_F(PromotionTest, AStripWithoutIconsDrawsNothingAndAMenuForNoneShowsEveryGame) {
    StripScene empty = BuildStrip(0);
    backend().RunFrames(1);
    EXPECT_TRUE(empty.strip->object().activeSelf());
    EXPECT_EQ(empty.menu->DrawIcons(0), std::vector<std::string>{});

    // NONE matches no key, so all 35 games can be drawn, one more than when this game is left out.
    empty.menu->currentGame = AppName::NONE;
    const std::vector<std::string> all = empty.menu->DrawIcons(35);
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), 35u) << "NONE leaves out no game";
}

TEST_F(PromotionTest, LoadIconTakesTheButtonsOfTheIconNodesChildrenInOrder) {
    StripScene s = BuildStrip(3);
    platform::Transform* location = s.strip->iconLocation;
    platform::SceneObject* plain = nullptr;
    runtime().Build([&] {
        plain = runtime().CreateObject("Spacer", location);
        plain->AddComponent<platform::Widget>();
        // Placed after the spacer in the node but at index 3 in s.icons, right behind the three
        // built icons. The loaded list matches only if the spacer is skipped without leaving a
        // gap.
        s.icons.push_back(ButtonObject("Icon3", location->object(), {-250, 0}, 2, nullptr));
    });
    // Emptied first, so the four icons counted below must all come from LoadIcon.
    s.strip->icons.clear();
    logLines.clear();
    s.strip->LoadIcon();
    ASSERT_EQ(s.strip->icons.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(&s.strip->icons[i]->object(), s.icons[i]) << i;
    ASSERT_EQ(logLines.size(), 1u) << "the child without a button is named";
    EXPECT_NE(logLines[0].line.find("Spacer"), std::string::npos);

    // The loaded icons draw and open the menu like scene-set ones.
    s.strip->object().SetActive(false);
    s.strip->object().SetActive(true);
    backend().RunFrames(1);
    const std::string tapped = IconSprite(s.icons[3]);
    ASSERT_EQ(PromoteLink::gameLink().count(tapped), 1u);
    Tap(s, s.icons[3]);
    EXPECT_EQ(s.menu->selectedGame, tapped);

    // A node without children leaves the icons as they are.
    platform::SceneObject* bare = runtime().CreateObject("Bare");
    s.strip->iconLocation = &bare->transform();
    s.strip->LoadIcon();
    EXPECT_EQ(s.strip->icons.size(), 4u);
}

TEST_F(PromotionTest, AStripWithoutItsMenuIsASceneError) {
    // A death test runs its statement in a child process, so the abort doesn't end the test run.
    // The text is matched against the child's error output, which has to name the unset field.
    EXPECT_DEATH(
        {
            platform::Runtime& rt = runtime();
            rt.Build([&] { rt.CreateObject("Strip")->AddComponent<PromoteIcon>(); });
        },
        "promoteMenu");
}

}  // namespace
}  // namespace tumbrix::promotion_test
