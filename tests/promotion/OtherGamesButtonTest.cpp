// The other-game button: each showing draws a row other than this game's (every other row in
// time; this game's row only when no name is set), the button's sprite and normal sprite follow
// the draw, hiding hides it, a tap opens the store page through the device manager on the device
// and nothing elsewhere, an empty grid hides the whole button, and a grid of only this game shows
// nothing instead of drawing for ever.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "promotion/PromotionSettings.h"
#include "tests/promotion/PromotionFixture.h"

namespace tumbrix::promotion_test {
namespace {

// Plain pointers to the parts of one built scene; the struct owns none of them and each stays null
// until Build fills it. The icon hangs under the holder of the OtherGamesButton, while the label
// sits beside that holder under the UI root, so hiding the holder takes the icon out of view but
// leaves the label alone.
struct OtherGamesScene {
    platform::UIRoot* root = nullptr;
    OtherGamesButton* other = nullptr;
    platform::SceneObject* label = nullptr;
    platform::SceneObject* button = nullptr;
};

class OtherGamesButtonTest : public PromotionTest {
protected:
    // `edit` runs inside the build, before the button's creation step (as a scene sets fields).
    OtherGamesScene Build(const std::function<void(OtherGamesButton&)>& edit = nullptr) {
        OtherGamesScene s;
        platform::Runtime& rt = runtime();
        // The components are added and wired inside one build, so their fields are already set
        // when the creation step reads them.
        rt.Build([&] {
            platform::SceneObject* ui = rt.CreateObject("UI Root");
            s.root = ui->AddComponent<platform::UIRoot>();
            platform::SceneObject* holder = rt.CreateObject("OtherGames", &ui->transform());
            s.other = holder->AddComponent<OtherGamesButton>();
            s.label = rt.CreateObject("OtherGamesLabel", &ui->transform());
            s.label->AddComponent<platform::Label>()->SetText("More games");
            // The label starts hidden, so a test that finds it active knows the button turned it
            // on.
            s.label->SetActive(false);
            s.button = ButtonObject("OtherGameIcon", *holder, {300, -200}, 3, nullptr);
            s.other->label = s.label;
            s.other->button = s.button->GetComponent<platform::Sprite>();
            s.other->currentGameName = std::string(PromotionSettings::kThisGame);
            // Runs after the defaults above, so a test can override any of them, such as clearing
            // the game name or replacing the grid.
            if (edit) edit(*s.other);
        });
        return s;
    }
    // One hide and show, which makes the button draw again. The check in between reads the icon's
    // own flag, not its state in the hierarchy, so an icon that merely sits under a hidden holder
    // would fail it.
    void Reshow(const OtherGamesScene& s) {
        s.other->object().SetActive(false);
        EXPECT_FALSE(s.button->activeSelf()) << "hiding the button hides its icon";
        s.other->object().SetActive(true);
    }
    void Tap(const OtherGamesScene& s) {
        const glm::vec3 p = s.button->transform().position();
        backend().Tap(s.root->RootToScreen(glm::vec2(p.x, p.y)));
        backend().RunFrames(2);
    }
};

// The first pass checks the draw made by Build, each later one the draw made by Reshow. If the 12
// other rows are equally likely, the chance that a given row is missed in 300 showings is
// (11/12)^300, about 5 in a million million.
TEST_F(OtherGamesButtonTest, ShowingsDrawEveryOtherRowButNeverThisGame) {
    OtherGamesScene s = Build();
    EXPECT_TRUE(s.label->activeSelf()) << "the label is shown when the button is made";
    ASSERT_EQ(s.other->gameLink.size(), 13u);
    std::set<int> rows;
    for (int showing = 0; showing < 300; ++showing) {
        const std::string& sprite = s.other->gameLink[static_cast<std::size_t>(s.other->index)][0];
        EXPECT_NE(sprite, PromotionSettings::kThisGame);
        EXPECT_TRUE(s.button->activeSelf());
        EXPECT_EQ(s.button->GetComponent<platform::Sprite>()->spriteName, sprite);
        // The button component holds a normal sprite of its own beside the sprite's name, so both
        // have to follow the draw.
        EXPECT_EQ(s.button->GetComponent<platform::Button>()->normalSprite(), sprite);
        rows.insert(s.other->index);
        Reshow(s);
    }
    EXPECT_EQ(rows.size(), 12u) << "every other row shows in time";
    EXPECT_EQ(rows.count(0), 0u);
}

TEST_F(OtherGamesButtonTest, WithoutAGameNameAnyRowMayShowThisGameIncluded) {
    // An empty name equals no row's sprite name, so no row is left out and all 13 can come up.
    OtherGamesScene s = Build([](OtherGamesButton& b) { b.currentGameName.clear(); });
    std::set<int> rows;
    for (int showing = 0; showing < 300; ++showing) {
        rows.insert(s.other->index);
        Reshow(s);
    }
    EXPECT_EQ(rows.size(), 13u);
}

TEST_F(OtherGamesButtonTest, TapOpensTheShownGamesStorePageOnTheDeviceOnly) {
    for (platform::PlatformKind platform :
         {platform::PlatformKind::Android, platform::PlatformKind::Desktop}) {
        const bool device = platform == platform::PlatformKind::Android;
        SCOPED_TRACE(device ? "android" : "desktop");
        // The reset comes first so that the desktop pass doesn't see the two URLs opened in the
        // Android pass, and the platform is set before the scene is built.
        ResetBackend();
        settings.platform = platform;
        OtherGamesScene s = Build();
        backend().RunFrames(1);
        // Column 1 of a row is the package id. It is read before each tap because Reshow may
        // change the index; drawing the same row twice is fine, as the expected list then holds
        // the same page twice.
        const std::string package = s.other->gameLink[static_cast<std::size_t>(s.other->index)][1];
        Tap(s);
        Reshow(s);
        const std::string second = s.other->gameLink[static_cast<std::size_t>(s.other->index)][1];
        Tap(s);
        if (device) {
            EXPECT_EQ(openedUrls(), (std::vector<std::string>{"market://details?id=" + package,
                                                              "market://details?id=" + second}));
        } else {
            EXPECT_TRUE(openedUrls().empty()) << "off the device the store link opens nothing";
        }
    }
}

TEST_F(OtherGamesButtonTest, AnEmptyGridHidesTheButtonAndStillShowsTheLabel) {
    OtherGamesScene s = Build([](OtherGamesButton& b) { b.gameLink.clear(); });
    EXPECT_FALSE(s.other->object().activeSelf());
    EXPECT_TRUE(s.label->activeSelf());
    backend().RunFrames(2);
    // Asks about the hierarchy, since with an empty grid it is the holder that goes inactive,
    // whatever the icon's own flag says.
    EXPECT_FALSE(s.button->activeInHierarchy());
    s.other->OnClickButton();  // nothing to open: logged, no crash
    EXPECT_TRUE(openedUrls().empty());
}

TEST_F(OtherGamesButtonTest, AGridOfOnlyThisGameShowsNothingInsteadOfDrawingForEver) {
    OtherGamesScene s = Build([](OtherGamesButton& b) {
        // Both rows carry this game's name, so a draw repeated until another game comes up would
        // never end.
        b.gameLink = {{"Tumbrix", "com.marrowfen.cube.rolling"}, {"Tumbrix", "com.marrowfen.cube.rolling"}};
    });
    // Unlike with an empty grid, the holder stays active here and only the icon is hidden.
    EXPECT_TRUE(s.other->object().activeSelf());
    EXPECT_FALSE(s.button->activeSelf());
    bool named = false;
    for (const LogLine& l : logLines)
        named = named || (l.tag == "Promotion" && l.line.find("Tumbrix") != std::string::npos);
    EXPECT_TRUE(named);
}

}  // namespace
}  // namespace tumbrix::promotion_test
