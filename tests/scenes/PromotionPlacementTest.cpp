// The promotion pieces as the scene builders place them: on the device the main menu's other-game
// button shows another of the maker's games and opens its store page, and in the play scene the strips on the
// options and level-complete panels open their shared menu, hide the top bar and their panel, and bring both
// back on no-thanks; the level-complete reveal goes on behind the menu. Real scenes, real taps.
#include <string>

#include <vector>

#include "platform/ui/PanelMotion.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"
#include "play/GUI_Manager.h"
#include "promotion/OtherGamesButton.h"
#include "promotion/PromoteIcon.h"
#include "promotion/PromoteIconMenu.h"
#include "promotion/PromotionSettings.h"
#include "scenes/GameScene.h"
#include "tests/frontend/MenuFixture.h"

namespace tumbrix::menu_test {
namespace {

class PromotionPlacement : public MenuFixture {
protected:
    void EnterPlay() {
        gameScene = [](platform::Runtime& r) { BuildGameScene(r); };
        Start();
        LevelControl::Instance()->difficultType = MapName::MapType::Easy;
        LevelControl::Instance()->currentLevel = 0;
        runtime().LoadSceneNow("GameScene");
        backend().RunFrames(3);
        gui = Get("UI Root").GetComponent<GUI_Manager>();
        ASSERT_NE(gui, nullptr);
    }
    // Taps the strip's first icon, the menu shows that game; then no-thanks.
    void OpenAndLeaveMenu(PromoteIcon& strip, platform::SceneObject& panel) {
        ASSERT_TRUE(strip.object().activeInHierarchy());
        const std::string game = strip.icons[0]->normalSprite();
        EXPECT_NE(game, PromotionSettings::kThisGame);
        Click(strip.icons[0]->object(), 2);
        platform::SceneObject& menu = Get("PromoteIconMenu");
        EXPECT_EQ(menu.GetComponent<PromoteIconMenu>()->selectedGame, game);
        EXPECT_FALSE(gui->topBar->activeSelf()) << "the top bar is out of sight while the menu is open";
        EXPECT_FALSE(panel.activeSelf()) << "the strip's panel makes room for the menu";
        Click("NoThanks", 2);
        EXPECT_FALSE(menu.activeSelf());
        EXPECT_TRUE(gui->topBar->activeSelf());
        EXPECT_TRUE(panel.activeSelf());
        EXPECT_TRUE(strip.object().activeInHierarchy());
    }
    // Frame by frame while `panel` comes in: its alpha and the alpha the renderer gives `shown`
    // (its colour's, times every widget above it), until the motion is over.
    struct Fade {
        std::vector<float> panel, shown;
    };
    Fade Watch(platform::SceneObject& panel, const platform::Widget& shown) {
        Fade fade;
        auto* motion = panel.GetComponent<platform::PanelMotion>();
        const auto* widget = panel.GetComponent<platform::Widget>();
        EXPECT_NE(motion, nullptr) << panel.name() << " comes in without a fade";
        if (motion == nullptr || widget == nullptr) return fade;
        for (int i = 0; i < 120; ++i) {
            fade.panel.push_back(widget->alpha);
            fade.shown.push_back(shown.object().activeInHierarchy() ? shown.drawColor().a : -1.0f);
            if (!motion->moving()) break;
            backend().RunFrames(1);
        }
        return fade;
    }
    // The shown piece is there from the first frame, as transparent as its panel, and brightens
    // with it to full.
    static void ExpectFollows(const Fade& fade, const char* what) {
        ASSERT_GE(fade.panel.size(), 3u) << what << ": the panel's fade took no time";
        EXPECT_LT(fade.panel.front(), 0.8f) << what << ": the panel was already opaque";
        EXPECT_FLOAT_EQ(fade.panel.back(), 1.0f) << what;
        for (std::size_t i = 0; i < fade.panel.size(); ++i) {
            EXPECT_NEAR(fade.shown[i], fade.panel[i], 1e-4f) << what << ", frame " << i;
            if (i > 0) {
                EXPECT_GE(fade.shown[i], fade.shown[i - 1]) << what << ", frame " << i;
            }
        }
    }
    GUI_Manager* gui = nullptr;
};

TEST_F(PromotionPlacement, OnTheDeviceTheMainMenuShowsAnotherOfTheMakersGamesAndOpensItsStorePage) {
    settings.platform = platform::PlatformKind::Android;
    settings.mousePresent = false;
    Start();
    platform::SceneObject& button = Get("Other Game Button");
    EXPECT_EQ(button.transform().parent(), &Get(main_menu::kMainPanel).transform());
    auto* other = button.GetComponent<OtherGamesButton>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->currentGameName, PromotionSettings::kThisGame);
    EXPECT_TRUE(other->label->activeInHierarchy());
    ASSERT_TRUE(other->button->object().activeInHierarchy());
    EXPECT_NE(other->button->spriteName, "");
    EXPECT_NE(other->button->spriteName, PromotionSettings::kThisGame);
    EXPECT_EQ(other->button->spriteName, other->gameLink[std::size_t(other->index)][0]);
    Click(other->button->object());
    EXPECT_EQ(backend().system().openedUrls.back(),
              "market://details?id=" + other->gameLink[std::size_t(other->index)][1]);
    EXPECT_TRUE(Get(main_menu::kMainPanel).activeSelf());
}

TEST_F(PromotionPlacement, TheOptionsStripOpensTheMenuAndComesBack) {
    EnterPlay();
    ASSERT_NE(gui->promoteIcon2, nullptr);
    Click(gui->optionButton->object(), 2);
    ASSERT_TRUE(gui->OptionMenu->activeSelf());
    OpenAndLeaveMenu(*gui->promoteIcon2, *gui->OptionMenu);
    Click("Return", 2);
    EXPECT_FALSE(gui->OptionMenu->activeSelf());
}

TEST_F(PromotionPlacement, TheIconsAndTheMenusPictureFadeInWithTheirPanels) {
    EnterPlay();
    Click(gui->optionButton->object(), 0);
    ASSERT_TRUE(gui->OptionMenu->activeSelf());
    const auto* icon = gui->promoteIcon2->icons[0]->object().GetComponent<platform::Sprite>();
    ASSERT_NE(icon, nullptr);
    ExpectFollows(Watch(*gui->OptionMenu, *icon), "options strip icon");

    Click(gui->promoteIcon2->icons[0]->object(), 0);
    platform::SceneObject& menu = Get("PromoteIconMenu");
    ASSERT_TRUE(menu.activeSelf());
    const platform::Sprite* picture = menu.GetComponent<PromoteIconMenu>()->promoteImage;
    ASSERT_NE(picture, nullptr);
    ExpectFollows(Watch(menu, *picture), "promotion picture");

    // No-thanks: the options panel and its icons come in again together.
    Click("NoThanks", 0);
    ExpectFollows(Watch(*gui->OptionMenu, *icon), "options strip icon, back from the menu");
}

TEST_F(PromotionPlacement, TheLevelCompleteStripOpensTheMenuWhileTheRevealGoesOn) {
    EnterPlay();
    ASSERT_NE(gui->promoteIcon1, nullptr);
    gui->GameCompleted();
    backend().RunFrames(2);
    platform::SceneObject& panel = *gui->promoteIcon1->parent;
    ASSERT_TRUE(panel.activeInHierarchy());
    // The strip belongs to the panel's backdrop: hidden until the reveal shows it (0.6 s).
    EXPECT_FALSE(gui->promoteIcon1->object().activeInHierarchy()) << "icons before their panel";
    for (int i = 0; i < 60 && !gui->promoteIcon1->object().activeInHierarchy(); ++i) backend().RunFrames(1);
    ASSERT_TRUE(gui->promoteIcon1->object().activeInHierarchy());
    EXPECT_EQ(Find("Next"), nullptr) << "the reveal has only begun";
    Click(gui->promoteIcon1->icons[0]->object(), 2);
    EXPECT_FALSE(gui->topBar->activeSelf());
    backend().RunFrames(30 * 8);  // the whole reveal, behind the menu
    Click("NoThanks", 2);
    EXPECT_TRUE(gui->topBar->activeSelf());
    ASSERT_TRUE(panel.activeInHierarchy());
    platform::SceneObject* next = Find("Next");
    ASSERT_NE(next, nullptr) << "the reveal ended with its buttons although the menu was open";
    EXPECT_TRUE(next->activeInHierarchy());
}

}  // namespace
}  // namespace tumbrix::menu_test
