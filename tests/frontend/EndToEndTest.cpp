// The whole game from launch to stars, headless and through the input layer only: the boot
// scene hands over to the main menu, clicks go to Easy level 1, the level is played with the
// autoplay's drags (a press on the block, a drag across the board per roll), the next level is
// opened from the level-complete panel, the options go back to the main menu, and the level
// pages then show two open levels with the first one's stars.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "GameRunFixture.h"
#include "core/MapData.h"
#include "frontend/SelectButton.h"
#include "levels/LevelControl.h"
#include "levels/MapName.h"
#include "play/DailyLevel.h"
#include "play/GameManager.h"

namespace tumbrix::menu_test {
namespace {

using EndToEnd = GameRunFixture;

TEST_F(EndToEnd, FromBootThroughEasyLevelOneToTheNextLevelAndBackToItsStars) {
    Launch();
    game().RunUntil([&] { return scenes.back() == "MainMenu"; }, 30 * 3);
    ASSERT_EQ(scenes, (std::vector<std::string>{"Boot", "MainMenu"})) << "the boot scene leads to the menu";
    game().RunFrames(2);

    Press("Play");
    Press("Set k_easyLevel");
    ASSERT_NE(game().runtime().FindObject("List"), nullptr);
    Press("Level Button");  // the first one made: level 1
    game().RunFrames(2);
    ASSERT_EQ(scenes.back(), "GameScene");
    EXPECT_EQ(LevelControl::Instance()->difficultType, MapName::MapType::Easy);
    EXPECT_EQ(LevelControl::Instance()->currentLevel, 0);

    const int before = game().framesRun();
    ASSERT_TRUE(PlayLevel()) << "Easy level 1 played to its goal by drags";
    EXPECT_GT(game().framesRun() - before, 30) << "rolls take their time";
    const int stars = LevelControl::Instance()->ScoreOfLevel(0);
    EXPECT_GE(stars, 1);
    EXPECT_EQ(LevelControl::Instance()->nextLevel(), 1);

    Press("Next");
    game().RunFrames(2);
    EXPECT_EQ(scenes.back(), "GameScene");
    EXPECT_EQ(LevelControl::Instance()->currentLevel, 1) << "the next level";
    game().RunFrames(30);

    // Back to the menu through the play scene's options.
    Press("OptionButton");
    Press("MainMenu");
    game().RunFrames(2);
    ASSERT_EQ(scenes.back(), "MainMenu");
    Press("Play");
    Press("Set k_easyLevel");
    std::vector<platform::SceneObject*> levels;
    for (platform::Transform* t : Active("List").transform().children()) levels.push_back(&t->object());
    ASSERT_EQ(levels.size(), 10u);
    auto look = [&](int i) { return levels[i]->GetComponent<SelectButton>()->buttonImage->spriteName; };
    EXPECT_EQ(look(0), "SelectButton-" + std::to_string(stars) + ".jpg") << "the first level's stars";
    EXPECT_EQ(look(1), "SelectButton-0.jpg") << "the second level is open";
    EXPECT_EQ(look(2), "level-locked");
    EXPECT_TRUE(levels[1]->GetComponent<platform::Button>()->TakesPresses());
    // The locked one plays nothing: it says what opens it.
    const std::size_t loads = scenes.size();
    const auto* locked = levels[2]->GetComponent<platform::Widget>();
    game().Tap(locked->root()->RootToScreen(CentreInRoot(*locked)));
    game().RunFrames(4);
    EXPECT_EQ(scenes.size(), loads);
    EXPECT_NE(game().runtime().FindObject("Locked Note"), nullptr);
    EXPECT_EQ(TextOf(Active("Set Name"), ""), "Easy");
}

// Hard is a set of ten: tile 2 opens Hard's second level, Next Level goes on level by level with
// each level's own board, and the set is finished only after the tenth. Played through by drags,
// as a player plays it.
TEST_F(EndToEnd, HardIsPlayedThroughItsTenLevelsAndFinishedOnlyAfterTheTenth) {
    Launch();
    game().RunUntil([&] { return scenes.back() == "MainMenu"; }, 30 * 3);
    game().RunFrames(2);
    Press("Play");
    Press("Set k_hardLevel");
    std::vector<platform::SceneObject*> tiles;
    for (platform::Transform* t : Active("List").transform().children()) tiles.push_back(&t->object());
    ASSERT_EQ(tiles.size(), 10u);
    EXPECT_EQ(tiles[1]->GetComponent<SelectButton>()->buttonImage->spriteName, "level-locked")
        << "level 2 waits for level 1";

    auto board = [&] { return game().runtime().FindComponent<GameManager>()->map; };
    auto shipped = [](int index) { return *MapData::Load(MapName::Filename(MapName::MapType::Hard, index)); };
    Press("Level Button");
    game().RunFrames(2);
    ASSERT_EQ(scenes.back(), "GameScene");
    EXPECT_EQ(board(), shipped(0));
    ASSERT_TRUE(PlayLevel()) << "Hard level 1";

    // Back to the pages: tile 2 is open now and plays level 2, not level 1 again.
    Press("MainMenu");
    game().RunFrames(2);
    ASSERT_EQ(scenes.back(), "MainMenu");
    Press("Play");
    Press("Set k_hardLevel");
    tiles.clear();
    for (platform::Transform* t : Active("List").transform().children()) tiles.push_back(&t->object());
    ASSERT_TRUE(tiles[1]->GetComponent<platform::Button>()->TakesPresses());
    const platform::Widget* tile2 = tiles[1]->GetComponent<platform::Widget>();
    game().Tap(tile2->root()->RootToScreen(CentreInRoot(*tile2)));
    game().RunFrames(4);
    ASSERT_EQ(scenes.back(), "GameScene");
    EXPECT_EQ(LevelControl::Instance()->currentLevel, 1);
    EXPECT_EQ(board(), shipped(1));
    EXPECT_NE(board(), shipped(0));

    for (int index = 1; index <= 9; ++index) {
        SCOPED_TRACE("Hard level " + std::to_string(index + 1));
        ASSERT_TRUE(PlayLevel());
        const std::size_t loads = scenes.size();
        Press("Next");
        game().RunFrames(2);
        if (index < 9) {
            ASSERT_EQ(scenes.size(), loads + 1) << "Next Level plays the next level";
            EXPECT_EQ(LevelControl::Instance()->currentLevel, index + 1);
            EXPECT_EQ(board(), shipped(index + 1));
        } else {
            EXPECT_EQ(scenes.size(), loads) << "after the tenth there is no next level";
            EXPECT_TRUE(Active("LevelCompletedMenu").activeSelf()) << "the set is finished";
        }
    }
    EXPECT_EQ(LevelControl::Instance()->nextLevel(), 10);
}

// The daily level from the level sets: Daily plays the board of the system facts' date, its
// stars go under the date, its third control shares a result line (date, moves against the best,
// stars, the streak; nothing of the route), and the next day's daily makes a streak of two that
// the Daily choice then shows. The board grown on the worker for the menu is the one grown
// inline for the same date.
TEST_F(EndToEnd, TheDailyLevelIsTodaysBoardAndItsResultLineCountsTheStreak) {
    std::string problem;
    const std::optional<MapData> monday = DailyBoard("2027-01-04", problem);
    ASSERT_TRUE(monday) << problem;
    const std::optional<MapData> tuesday = DailyBoard("2027-01-05", problem);
    ASSERT_TRUE(tuesday) << problem;
    ASSERT_NE(*monday, *tuesday);

    // The day's board grows on a worker beside the frames: the menu keeps drawing until it is
    // ready (bounded, so a board that never comes fails instead of hanging).
    auto runUntilReady = [&](const std::string& date) {
        for (int i = 0; i < 6000 && !DailyBoardReady(date); ++i) {
            game().RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_TRUE(DailyBoardReady(date)) << date;
        game().RunFrames(2);
    };
    auto playDaily = [&](platform::CalendarDay today, const std::string& date) {
        settings.today = today;
        Launch();
        game().RunUntil([&] { return scenes.back() == "MainMenu"; }, 30 * 3);
        game().RunFrames(2);
        Press("Play");
        // Only one day's board is kept, and it is not this one: the line says it is being made.
        EXPECT_EQ(TextOf(Active("Daily"), "Today"), "Preparing\u2026");
        // Pressed before the board is ready, Daily waits for it without holding up the menu.
        Press("Daily");
        if (!DailyBoardReady(date)) {
            EXPECT_EQ(scenes.back(), "MainMenu") << "the press waits for the board";
        }
        runUntilReady(date);
        EXPECT_EQ(scenes.back(), "GameScene");
        EXPECT_TRUE(PlayLevel());
        EXPECT_EQ(TextOf(Active("Next"), "Caption"), "Share");
        Press("Next");
        game().RunFrames(2);
        EXPECT_EQ(scenes.back(), "GameScene") << "no next level is loaded";
        EXPECT_TRUE(Active("LevelCompletedMenu").activeSelf());
    };

    playDaily({2027, 1, 4}, "2027-01-04");
    EXPECT_EQ(game().runtime().FindComponent<GameManager>()->map, *monday);
    const std::string mondayLine = "Tumbrix Daily 2027-01-04: " + std::to_string(monday->step) +
                                   " moves (best " + std::to_string(monday->step) + ") \u2605\u2605\u2605";
    ASSERT_FALSE(game().system().clipboardTexts.empty());
    EXPECT_EQ(game().system().clipboardTexts.back(), mondayLine);
    EXPECT_NE(TextOf(Active("LevelCompletedMenu"), "Text").find(mondayLine), std::string::npos);
    EXPECT_EQ(LevelControl::Instance()->ScoreOfDaily("2027-01-04"), 3);
    EXPECT_EQ(LevelControl::Instance()->BestMovesOfDaily("2027-01-04"), monday->step);
    LevelControl::Instance()->difficultType = MapName::MapType::Before;
    EXPECT_EQ(LevelControl::Instance()->nextLevel(), 0) << "the daily level unlocks nothing of the sets";

    playDaily({2027, 1, 5}, "2027-01-05");
    EXPECT_EQ(game().runtime().FindComponent<GameManager>()->map, *tuesday);
    EXPECT_EQ(game().system().clipboardTexts.back(),
              "Tumbrix Daily 2027-01-05: " + std::to_string(tuesday->step) + " moves (best " +
                  std::to_string(tuesday->step) + ") \u2605\u2605\u2605 streak 2");

    // The next run on the same day: the Daily choice shows today's stars and the streak at once,
    // the board being kept; on another day, no stars yet once that day's board is ready.
    Launch();
    game().RunUntil([&] { return scenes.back() == "MainMenu"; }, 30 * 3);
    game().RunFrames(2);
    Press("Play");
    EXPECT_EQ(TextOf(Active("Daily"), "Today"), "\u2605\u2605\u2605  2 days in a row");
    settings.today = {2027, 1, 7};
    Launch();
    game().RunUntil([&] { return scenes.back() == "MainMenu"; }, 30 * 3);
    game().RunFrames(2);
    Press("Play");
    runUntilReady("2027-01-07");
    EXPECT_EQ(TextOf(Active("Daily"), "Today"), "\u2606\u2606\u2606");
}

// A play scene opened straight away (a level given at start-up, the editor's test play) comes up
// in the player's language, as it does after the main menu; on a first run it is the device's.
TEST_F(EndToEnd, ThePlaySceneOpenedWithoutTheMenuShowsTheStoredLanguage) {
    const struct {
        const char* prefs;  // the preference file the run starts from; empty: a first run
        platform::SystemLanguage device;
        std::string_view language;
        int stored;
    } cases[] = {
        {R"({"GameInitialized": 1, "GameLanguage": 2})", platform::SystemLanguage::English,
         platform::Localization::kChinese2, 2},
        {R"({"GameInitialized": 1, "GameLanguage": 1})", platform::SystemLanguage::ChineseSimplified,
         platform::Localization::kChinese1, 1},
        {"", platform::SystemLanguage::ChineseTraditional, platform::Localization::kChinese1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        std::error_code ignored;
        fs::remove_all(settings.preferenceFolder, ignored);
        fs::create_directories(settings.preferenceFolder);
        if (*c.prefs != '\0') std::ofstream(settings.preferenceFolder / "prefs.json") << c.prefs;
        platform::Localization::Current().SetLanguage(platform::Localization::kEnglish);
        settings.language = c.device;

        Launch("GameScene");
        game().RunFrames(4);
        EXPECT_EQ(platform::Localization::Current().language(), c.language);
        Press("OptionButton");
        game().RunFrames(20);
        EXPECT_EQ(TextOf(Active("Return")), Text("k_resume"));
        EXPECT_NE(TextOf(Active("Return")), "Resume") << "the options panel in the stored language";
        EXPECT_EQ(game().preferences().GetInt("GameLanguage", -1), c.stored);
    }
}

}  // namespace
}  // namespace tumbrix::menu_test
