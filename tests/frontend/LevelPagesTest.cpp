// The level pages for a stored progress, through clicks: which buttons are unlocked and with how
// many stars, the arrows and the page remembered per set, the single page of the two short sets,
// the grid's spacing by screen proportion, the star totals of the difficulty menu, and a chosen
// level opening "GameScene" with that level and nothing stored.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "frontend/LevelSelectMenu.h"
#include "frontend/SelectButton.h"

namespace tumbrix::menu_test {
namespace {

// What a level button shows and does.
struct Look {
    int number;
    std::string sprite;
    bool pressable;
    glm::vec2 labelAt;
    int fontSize;
    friend bool operator==(const Look&, const Look&) = default;
};

std::ostream& operator<<(std::ostream& out, const Look& l) {
    return out << "{" << l.number << ", " << l.sprite << ", " << (l.pressable ? "pressable" : "locked")
               << ", label at (" << l.labelAt.x << ", " << l.labelAt.y << ") size " << l.fontSize << "}";
}

// The template's look: the locked tile with the number small above the lock. It takes a press,
// to say what opens it.
Look Locked(int number) {
    return {number, "level-locked", true, {0.0f, 36.0f}, 40};
}
// Unlocked: the star picture; without stars the number moves to the centre.
Look Open(int number, int stars) {
    return {number, "SelectButton-" + std::to_string(stars) + ".jpg", true,
            stars == 0 ? glm::vec2(0.0f) : glm::vec2(0.0f, 36.0f), 60};
}

class LevelPages : public MenuFixture {
protected:
    // Opens the pages of a set from the main panel.
    void OpenSet(MapName::MapType set) {
        Click("Play");
        Click("Set " + std::string(MapName::NameKey(set)));
    }
    std::vector<Look> Page() {
        std::vector<Look> looks;
        for (platform::SceneObject* b : LevelButtons()) {
            const auto* select = b->GetComponent<SelectButton>();
            const platform::Label* label = select->label;
            looks.push_back({std::stoi(label->text()), select->buttonImage->spriteName,
                             select->button->TakesPresses(), glm::vec2(label->transform().localPosition()),
                             label->fontSize});
            EXPECT_EQ(select->number, looks.back().number);
            EXPECT_EQ(select->button->normalSprite(), select->buttonImage->spriteName);
        }
        return looks;
    }
    platform::Button& Arrow(const char* name) { return *Get(name).GetComponent<platform::Button>(); }
    std::string PageLabel() { return TextOf(Get("Page"), ""); }
    LevelSelectMenu& Menu() { return *Get(main_menu::kSelectMenu).GetComponent<LevelSelectMenu>(); }
};

TEST_F(LevelPages, AFirstVisitShowsPageOneWithOnlyTheFirstLevelOpen) {
    Start();
    OpenSet(MapName::MapType::Easy);
    std::vector<Look> expected = {Open(1, 0)};
    for (int n = 2; n <= 10; ++n) expected.push_back(Locked(n));
    EXPECT_EQ(Page(), expected);
    EXPECT_FALSE(Arrow("Previous Page").isEnabled());
    EXPECT_TRUE(Arrow("Next Page").isEnabled());
    EXPECT_EQ(PageLabel(), "1 / 3");
    EXPECT_EQ(TextOf(Get("Set Name"), ""), "Easy");

    // A locked tile loads nothing: it says, for a moment, which level opens it.
    EXPECT_EQ(Find("Locked Note"), nullptr);
    Click(*LevelButtons()[3]);
    EXPECT_EQ(gameSceneLoads, 0);
    EXPECT_EQ(OpenPanels(), std::vector<std::string>{std::string(main_menu::kSelectMenu)});
    ASSERT_NE(Find("Locked Note"), nullptr);
    EXPECT_EQ(TextOf(Get("Locked Note"), ""), "Level 4 opens when you finish level 3.");
    backend().RunFrames(90);  // 3 s at 30 frames a second
    EXPECT_EQ(Find("Locked Note"), nullptr) << "the note goes";
    // The arrow with no page before this one looks faded, the live one does not.
    EXPECT_LT(Arrow("Previous Page").target()->alpha, 0.5f);
    EXPECT_EQ(Arrow("Next Page").target()->alpha, 1.0f);
    Click("Next Page");
    EXPECT_EQ(Arrow("Previous Page").target()->alpha, 1.0f);
}

TEST_F(LevelPages, UnlocksAndStarsFollowTheStoredProgress) {
    Start();
    // Easy: levels 0..12 unlocked (nextLevel 12), some of them with stars.
    StoreProgress(MapName::MapType::Easy, 12, {{10, 3}, {11, 1}, {0, 2}});
    OpenSet(MapName::MapType::Easy);
    EXPECT_EQ(Page()[0], Open(1, 2));
    Click("Next Page");
    std::vector<Look> expected = {Open(11, 3), Open(12, 1), Open(13, 0)};
    for (int n = 14; n <= 20; ++n) expected.push_back(Locked(n));
    EXPECT_EQ(Page(), expected);
    EXPECT_EQ(PageLabel(), "2 / 3");
    EXPECT_EQ(backend().preferences().GetInt("Easy-SelectPage", -1), 1) << "the page is remembered";

    // The page outlives the panel and the run.
    Click("Back");
    Click("Set k_easyLevel");
    EXPECT_EQ(Page().front().number, 11);
    Restart();
    OpenSet(MapName::MapType::Easy);
    EXPECT_EQ(Page().front().number, 11);
    EXPECT_TRUE(Arrow("Previous Page").isEnabled());
    // Another set keeps its own page.
    Click("Back");
    Click("Set k_normalLevel");
    EXPECT_EQ(Page().front(), Open(1, 0));
}

TEST_F(LevelPages, AStoredPageOutsideTheSetReadsAsTheFirst) {
    Start();
    for (int stored : {7, -2, 3}) {
        backend().preferences().SetInt("Easy-SelectPage", stored);
        OpenSet(MapName::MapType::Easy);
        EXPECT_EQ(Page().front().number, 1) << "stored page " << stored;
        EXPECT_FALSE(Arrow("Previous Page").isEnabled());
        Click("Back");
        Click("Back");
    }
}

TEST_F(LevelPages, TheArrowsStopAtBothEndsAndComeBackOnTheWayBack) {
    Start();
    OpenSet(MapName::MapType::Normal);
    Click("Next Page");
    EXPECT_TRUE(Arrow("Previous Page").isEnabled());
    EXPECT_TRUE(Arrow("Next Page").isEnabled());
    Click("Next Page");
    EXPECT_EQ(Page().front().number, 21);
    EXPECT_FALSE(Arrow("Next Page").isEnabled()) << "the last page";
    Click("Next Page");  // disabled: the press goes nowhere
    EXPECT_EQ(Page().front().number, 21);
    Click("Previous Page");
    EXPECT_EQ(Page().front().number, 11);
    EXPECT_TRUE(Arrow("Next Page").isEnabled());
    Click("Previous Page");
    EXPECT_FALSE(Arrow("Previous Page").isEnabled());
    EXPECT_EQ(backend().preferences().GetInt("Normal-SelectPage", -1), 0);

    // Leaving by the return control enables both arrows for the next set.
    Click("Back");
    Click("Set k_beforeLevel");
    EXPECT_EQ(PageLabel(), "1 / 6");
    for (int i = 0; i < 5; ++i) Click("Next Page");
    EXPECT_EQ(Page().front().number, 51);
    EXPECT_EQ(backend().preferences().GetInt("SelectPage", -1), 5) << "the Before set has no key prefix";
}

TEST_F(LevelPages, HardAndVeryHardShowOnePageOfTenRealLevels) {
    for (MapName::MapType set : {MapName::MapType::Hard, MapName::MapType::VeryHard}) {
        Start();
        OpenSet(set);
        ASSERT_EQ(Page().size(), 10u);
        EXPECT_EQ(Page()[0], Open(1, 0));
        EXPECT_EQ(Page()[1], Locked(2));
        EXPECT_EQ(PageLabel(), "1 / 1");
        EXPECT_FALSE(Arrow("Previous Page").isEnabled());
        EXPECT_TRUE(Arrow("Next Page").isEnabled());
        Click("Next Page");
        EXPECT_EQ(Page().front().number, 1);

        // Progress stored when the set held one level keeps its meaning: a player who finished
        // level 1 (next level 1) finds level 2 open, and it plays the set's second level.
        StoreProgress(set, 1, {{0, 3}});
        Click("Back");
        Click("Set " + std::string(MapName::NameKey(set)));
        EXPECT_EQ(Page()[0], Open(1, 3));
        EXPECT_EQ(Page()[1], Open(2, 0));
        EXPECT_EQ(Page()[2], Locked(3));
        Click(*LevelButtons()[1]);
        EXPECT_EQ(gameSceneLoads, 1);
        EXPECT_EQ(LevelControl::Instance()->difficultType, set);
        EXPECT_EQ(LevelControl::Instance()->currentLevel, 1);

        // The whole set open: ten tiles, the last one level 10.
        Start();
        StoreProgress(set, 9, {{9, 2}});
        OpenSet(set);
        EXPECT_EQ(Page()[9], Open(10, 2));
        Click(*LevelButtons()[9]);
        EXPECT_EQ(LevelControl::Instance()->currentLevel, 9);
    }
}

std::string FileText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(LevelPages, ChoosingALevelPlaysItAndStoresNothing) {
    Start();
    StoreProgress(MapName::MapType::Easy, 4, {});
    OpenSet(MapName::MapType::Easy);
    backend().preferences().Flush();
    const std::string before = FileText(settings.preferenceFolder / "prefs.json");
    ASSERT_FALSE(before.empty());
    Click(*LevelButtons()[3]);
    EXPECT_EQ(gameSceneLoads, 1);
    EXPECT_EQ(Find("Game Scene Stand-in") != nullptr, true);
    EXPECT_EQ(LevelControl::Instance()->difficultType, MapName::MapType::Easy);
    EXPECT_EQ(LevelControl::Instance()->currentLevel, 3);
    backend().preferences().Flush();
    EXPECT_EQ(FileText(settings.preferenceFolder / "prefs.json"), before);
}

TEST_F(LevelPages, NarrowScreensPullTheColumnsTogether) {
    const struct {
        platform::PixelSize screen;
        float scale;
    } cases[] = {
        {{1280, 720}, 1.0f},                     // 16:9: r = 1137
        {{960, 640}, 1.0f},                      // 3:2: r = 960, the edge
        {{1024, 768}, 853.0f / 960.0f - 0.04f},  // 4:3: r = 853
        {{800, 600}, 853.0f / 960.0f - 0.04f},
        {{1000, 800}, 800.0f / 960.0f - 0.04f},  // 5:4
    };
    for (const auto& c : cases) {
        settings.screenSize = c.screen;
        settings.mousePresent = false;  // a tablet: no window to correct
        Start();
        OpenSet(MapName::MapType::Easy);
        EXPECT_NEAR(Menu().scale, c.scale, 1e-5f) << c.screen.width << "x" << c.screen.height;
        const std::vector<platform::SceneObject*> buttons = LevelButtons();
        ASSERT_EQ(buttons.size(), 10u);
        for (int i = 0; i < 10; ++i) {
            const glm::vec3 at = buttons[i]->transform().localPosition();
            EXPECT_NEAR(at.x, c.scale * float((i % 5) * 200 - 400), 1e-3f) << i;
            EXPECT_EQ(at.y, float(100 - (i / 5) * 200)) << i;
        }
        // Every button lies on the screen, clear of the arrows below the grid.
        const platform::UIRoot* root = Get("UI Root").GetComponent<platform::UIRoot>();
        for (platform::SceneObject* b : buttons) {
            const glm::vec2 p = PixelOf(*b);
            EXPECT_GT(p.x, 0.0f);
            EXPECT_LT(p.x, float(c.screen.width));
            EXPECT_LT(std::abs(CentreInRoot(*b->GetComponent<platform::Widget>()).x) + 75.0f,
                      root->size().x * 0.5f);
        }
    }
}

TEST_F(LevelPages, TheDifficultyMenuShowsTheStarsOfEachSet) {
    Start();
    StoreProgress(MapName::MapType::Easy, 3, {{0, 3}, {1, 2}, {2, 1}});
    StoreProgress(MapName::MapType::VeryHard, 1, {{0, 2}});
    LevelControl::Instance()->difficultType = MapName::MapType::Normal;
    Click("Play");
    EXPECT_EQ(TextOf(Get("Set k_easyLevel"), "Stars"), "6 / 90");
    EXPECT_EQ(TextOf(Get("Set k_beforeLevel"), "Stars"), "0 / 180");
    EXPECT_EQ(TextOf(Get("Set k_veryHardLevel"), "Stars"), "2 / 30");
    EXPECT_EQ(TextOf(Get("Set k_hardLevel"), "Stars"), "0 / 30");
    EXPECT_EQ(LevelControl::Instance()->difficultType, MapName::MapType::Normal)
        << "reading the totals changes no set";
}

TEST_F(LevelPages, AFinishedLevelLooksFinishedEvenWithoutAStarAndTheSetCountsIt) {
    Start();
    // Easy: level 1 finished with three stars, level 2 finished in far too many moves (no star,
    // yet level 3 opened), level 3 open and never finished.
    StoreProgress(MapName::MapType::Easy, 2, {{0, 3}, {1, 0}});
    StoreProgress(MapName::MapType::Hard, 0, {});
    Click("Play");
    EXPECT_EQ(TextOf(Get("Set k_easyLevel"), "Levels"), "2 / 30");
    EXPECT_EQ(TextOf(Get("Set k_easyLevel"), "Stars"), "3 / 90") << "the stars beside it as before";
    EXPECT_EQ(TextOf(Get("Set k_hardLevel"), "Levels"), "0 / 10");
    EXPECT_EQ(TextOf(Get("Set k_beforeLevel"), "Levels"), "0 / 60");

    Click("Set k_easyLevel");
    std::vector<bool> marked;
    for (platform::SceneObject* b : LevelButtons()) {
        const platform::SceneObject* mark = b->GetComponent<SelectButton>()->finishedMark;
        ASSERT_NE(mark, nullptr);
        marked.push_back(mark->activeInHierarchy());
    }
    const std::vector<bool> expected = {true, true, false, false, false, false, false, false, false, false};
    EXPECT_EQ(marked, expected) << "the finished ones, stars or none; not the open one nor the locked";
    EXPECT_EQ(Page()[1], Open(2, 0)) << "the no-star tile keeps its own look besides the mark";
}

}  // namespace
}  // namespace tumbrix::menu_test
