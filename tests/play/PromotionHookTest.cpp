// The in-game menus with two promotion strips sharing one promotion menu in the play scene:
// opening the menu from either strip hides the top bar and coming back shows it (and that strip)
// again, while the pause state, the top-bar buttons and rolling are left as they were. Relies on
// MenusFixture's play scene, with the strips and their menu added before the scene's first frame, as the
// scene builder adds them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "promotion/PromoteIcon.h"
#include "promotion/PromoteIconMenu.h"
#include "tests/play/MenusFixture.h"

namespace tumbrix::play_test {
namespace {

using MapType = MapName::MapType;

// Holds plain pointers to scene objects that AddStrips creates. They stay null when the scene is
// entered without strips, so only tests that called PlayWithStrips(true) may use them. The same
// index in both arrays means the same strip.
struct PromotionParts {
    std::array<PromoteIcon*, 2> strips{};
    std::array<platform::SceneObject*, 2> firstIcon{};
    PromoteIconMenu* menu = nullptr;
    platform::SceneObject* noThanks = nullptr;
};

class PromotionHookTest : public MenusFixture {
protected:
    // Enters the play scene with two strips (or none) set on the menu layer before it starts.
    void PlayWithStrips(bool withStrips) {
        // The block stands on its end at (0, 1) and is two cells long. One roll right lays it over
        // x 1 and 2, a second stands it at (3, 1), the goal, which is why both the step count and
        // the path are two. Column 0 is the board's left edge, and RollsAreTaken relies on that.
        MapData board = OpenBoard(5, 3, 2, {0, 1, 0}, {3, 1, 0});
        board.step = 2;
        board.path = {kDirRight, kDirRight};
        WriteLevel(MapType::Easy, 0, board);
        SetUpScenes();
        LevelControl* progress = LevelControl::Instance();
        // Type and number must match the pair given to WriteLevel above, and both are set before
        // the scene loads.
        progress->difficultType = MapType::Easy;
        progress->currentLevel = 0;
        runtime().LoadSceneNow("GameScene");
        if (withStrips) AddStrips();
        backend().RunFrames(2);
        ASSERT_TRUE(scene.game->hasBoard());
    }

    // Builds the shared menu first because each strip is given a pointer to it.
    void AddStrips() {
        platform::Runtime& rt = runtime();
        rt.Build([&] {
            platform::Transform& root = scene.uiRoot->object().transform();
            platform::SceneObject* menuObject = rt.CreateObject("PromoteMenu", &root);
            parts.menu = menuObject->AddComponent<PromoteIconMenu>();
            parts.menu->currentGame = PromoteLink::AppName::Tumbrix;
            parts.menu->title =
                rt.CreateObject("Title", &menuObject->transform())->AddComponent<platform::Label>();
            parts.menu->promoteImage =
                rt.CreateObject("Picture", &menuObject->transform())->AddComponent<platform::Sprite>();
            // The handler captures the menu pointer by value, so it depends on neither the fixture
            // nor this function's locals.
            parts.noThanks = Button("NoThanks", menuObject->transform(), {150, -150}, 30,
                                    [m = parts.menu] { m->OnClickNotDownload(); });
            platform::SceneObject* download = Button("Download", menuObject->transform(), {-150, -150}, 30,
                                                     [m = parts.menu] { m->OnClickDownload(); });
            parts.menu->downloadTitle = download->AddComponent<platform::Label>();
            parts.menu->notDownloadTitle =
                rt.CreateObject("Caption", &parts.noThanks->transform())->AddComponent<platform::Label>();
            // The menu starts closed, so finding it active later shows that a click on a strip
            // opened it.
            menuObject->SetActive(false);
            for (int s = 0; s < 2; ++s) {
                platform::SceneObject* stripObject =
                    rt.CreateObject("PromoteStrip" + std::to_string(s), &root);
                PromoteIcon* strip = stripObject->AddComponent<PromoteIcon>();
                strip->promoteMenu = parts.menu;
                for (int i = 0; i < 3; ++i) {
                    // Icons sit at x -100, 0 and 100, with the first strip at y -100 and the
                    // second at -190. At 60 high, the rows leave a gap of 30, so a click at an
                    // icon's centre hits one strip only. The handler is empty, so opening the menu
                    // is not wired here.
                    platform::SceneObject* icon =
                        Button("Icon", stripObject->transform(), {-100.0f + 100.0f * i, -100.0f - 90.0f * s},
                               3, nullptr);
                    strip->icons.push_back(icon->GetComponent<platform::Button>());
                    if (i == 0) parts.firstIcon[std::size_t(s)] = icon;
                }
                parts.strips[std::size_t(s)] = strip;
            }
        });
        // Read once Build has filled the array, and set before PlayWithStrips runs the first
        // frames.
        scene.gui->promoteIcon1 = parts.strips[0];
        scene.gui->promoteIcon2 = parts.strips[1];
    }

    // Returns the object rather than the button component, so callers can click it, parent a
    // caption to it or add a label. An empty handler is accepted.
    platform::SceneObject* Button(const std::string& name, platform::Transform& parent, glm::vec2 at,
                                  int depth, std::function<void()> onClick) {
        platform::SceneObject* o = runtime().CreateObject(name, &parent);
        o->transform().SetLocalPosition(glm::vec3(at, 0.0f));
        auto* sprite = o->AddComponent<platform::Sprite>();
        sprite->size = {80.0f, 60.0f};
        sprite->depth = depth;
        o->AddComponent<platform::Button>()->onClick = std::move(onClick);
        return o;
    }
    // Each call made while play is not paused adds one to the step count. The block stays at the
    // left edge, so the check can be repeated within a test without changing the board.
    bool RollsAreTaken() {
        const int before = scene.game->stepCount;
        Roll(kDirLeft);  // refused by the rules, yet counted when play is not paused
        return scene.game->stepCount == before + 1;
    }

    PromotionParts parts;
};

// The second pass reuses the menu that the first one closed, so a menu that remembered only its
// first strip would fail on strip 2.
TEST_F(PromotionHookTest, EitherStripsMenuHidesTheTopBarAndComingBackShowsItWithoutPausing) {
    PlayWithStrips(true);
    for (int s = 0; s < 2; ++s) {
        SCOPED_TRACE("strip " + std::to_string(s + 1));
        // Without this precondition, a bar that was already hidden would let the check after the
        // click pass for the wrong reason.
        ASSERT_TRUE(Shown(scene.topBar));
        Click(parts.firstIcon[std::size_t(s)]);
        EXPECT_TRUE(parts.menu->object().activeSelf()) << "the promotion menu is open";
        EXPECT_FALSE(Shown(scene.topBar)) << "the top bar is out of sight behind the menu";
        EXPECT_FALSE(scene.game->paused()) << "opening a promotion menu does not pause";
        EXPECT_EQ(TopBarEnabled(), kAllEnabled);
        // Tries a real roll while the menu is open, as the pause flag alone would not show that
        // input still counts.
        EXPECT_TRUE(RollsAreTaken());

        Click(parts.noThanks);
        EXPECT_FALSE(parts.menu->object().activeSelf());
        EXPECT_TRUE(parts.strips[std::size_t(s)]->object().activeSelf())
            << "the strip that opened the shared menu is back";
        EXPECT_TRUE(Shown(scene.topBar));
        EXPECT_FALSE(scene.game->paused());
        EXPECT_EQ(TopBarEnabled(), kAllEnabled);
    }
}

TEST_F(PromotionHookTest, WhilePausedTheMenuLeavesThePauseAsItWas) {
    PlayWithStrips(true);
    // The options pause play first, so closing the promotion menu must bring back the bar without
    // ending a pause it did not start.
    Click(scene.optionButton);
    ASSERT_TRUE(scene.game->paused());
    Click(parts.firstIcon[1]);
    EXPECT_FALSE(Shown(scene.topBar));
    Click(parts.noThanks);
    EXPECT_TRUE(Shown(scene.topBar));
    EXPECT_TRUE(scene.game->paused()) << "still paused by the options";
    // The bar is visible again, yet its buttons stay disabled: visibility and the enabled state
    // are checked separately.
    EXPECT_EQ(TopBarEnabled(), kAllDisabled);
}

// Here the parts are all null, so the test works only through the scene's own controls.
TEST_F(PromotionHookTest, ASceneWithoutStripsInstallsNothing) {
    PlayWithStrips(false);
    EXPECT_TRUE(Shown(scene.topBar));
    Click(scene.optionButton);
    EXPECT_TRUE(scene.game->paused()) << "the options pause play as ever";
    // While paused the refused roll leaves the count unchanged, so the expected increase of one is
    // missing.
    EXPECT_FALSE(RollsAreTaken());
    Click(scene.optionReturn);
    EXPECT_TRUE(Shown(scene.topBar));
    EXPECT_FALSE(scene.game->paused());
    EXPECT_EQ(TopBarEnabled(), kAllEnabled);
    EXPECT_TRUE(RollsAreTaken());
}

}  // namespace
}  // namespace tumbrix::play_test
