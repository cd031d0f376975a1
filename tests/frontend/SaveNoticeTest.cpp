// Progress made while the preference file cannot be written: the player is told once, on screen,
// the progress stays in memory, and the game's last save at exit puts all of it on disk once the
// file can be written again.
// Played headless by arrow keys; the preference file's place is taken by a folder while the game
// runs, which makes every save fail for any user (root included), and given back later.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "GameRunFixture.h"
#include "ScreenTable.h"
#include "levels/LevelControl.h"
#include "levels/MapName.h"
#include "platform/render/Camera.h"
#include "platform/store/PreferenceStore.h"
#include "play/CubeAction.h"
#include "play/FirstPlayGuide.h"
#include "play/GUI_Manager.h"
#include "play/GameCompleted.h"
#include "play/GameManager.h"
#include "play/LevelIntro.h"

namespace tumbrix::menu_test {
namespace {

class SaveNotice : public GameRunFixture {
protected:
    // The notice's card in the scene on show, or null.
    platform::SceneObject* Card() {
        platform::SceneObject* root = game().runtime().FindObject("UI Root");
        platform::Transform* t =
            root == nullptr ? nullptr : root->transform().Find("Save Notice/Save Notice Card");
        return t == nullptr ? nullptr : &t->object();
    }
    bool CardShown() {
        platform::SceneObject* card = Card();
        return card != nullptr && card->activeInHierarchy();
    }
    bool CompletePanelShown() {
        platform::SceneObject* panel = game().runtime().FindObject("GameCompletedMenu");
        return panel != nullptr && panel->activeInHierarchy();
    }
    // Runs frames one by one, counting each time the notice comes up.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            game().RunFrames(1);
            const bool shown = CardShown();
            if (shown && !shownLastFrame_) {
                ++showings;
                shownWithCompletePanel = shownWithCompletePanel || CompletePanelShown();
            }
            shownLastFrame_ = shown;
        }
    }
    // Plays the level on show by its stored route with the arrow keys, then lets the
    // level-complete reveal run to its end. The keys roll along the camera's view, so each
    // key is chosen just before its roll.
    void PlayByKeys() {
        const auto* manager = game().runtime().FindComponent<GameManager>();
        ASSERT_NE(manager, nullptr);
        const std::vector<std::int32_t> route = manager->map.path;
        ASSERT_FALSE(route.empty());
        Run(30);  // the camera's glide home
        for (const std::int32_t d : route) {
            const char* keys[] = {"up", "right", "down", "left"};
            const glm::vec3 f = platform::Camera::main()->transform().forward();
            const int up = std::abs(f.z) >= std::abs(f.x) ? (f.z >= 0.0f ? 0 : 2) : (f.x > 0.0f ? 1 : 3);
            game().PressKey(keys[(d - up + 4) % 4]);
            Run(8);
        }
        ASSERT_TRUE(CompletePanelShown()) << "the stored route by keys reaches the goal";
        Run(30 * 8);  // the reveal, with its stored unlock and stars
    }
    // Takes the preference file's place with a folder, so every save fails from now on.
    void BreakSaves() {
        const fs::path file = settings.preferenceFolder / "prefs.json";
        fs::create_directories(settings.preferenceFolder);
        fs::remove(file);
        fs::create_directory(file);
    }
    // On show: the card inside the safe area with its two lines inside it, and over no control
    // that takes presses but those of `mayCover` (a part of the scene it is allowed to lie over).
    void ExpectNoticeInPlace(const std::string& where, std::string_view mayCover) {
        ASSERT_TRUE(CardShown()) << where;
        const auto* card = Card()->GetComponent<platform::Widget>();
        const platform::UIRect rect = layout_test::RectInRoot(*card);
        const platform::UIRect safe = card->root()->SafeRect();
        EXPECT_TRUE(safe.Holds(rect, 0.5f)) << where << ": the notice " << layout_test::Describe(rect)
                                            << " leaves " << layout_test::Describe(safe);
        for (const char* line : {"Text", "Detail"}) {
            const auto* label = Card()->transform().Find(line)->object().GetComponent<platform::Label>();
            EXPECT_TRUE(rect.Holds(layout_test::RectInRoot(*label), 0.5f)) << where << ": " << line;
            EXPECT_FALSE(label->text().empty()) << where << ": " << line;
        }
        for (const platform::Button* b : layout_test::VisibleControls()) {
            if (&b->object() == Card() || !b->TakesPresses()) continue;
            bool allowed = false;
            for (const platform::Transform* t = &b->transform(); t != nullptr && !allowed; t = t->parent())
                allowed = t->object().name() == mayCover;
            if (allowed) continue;
            EXPECT_FALSE(rect.Overlaps(layout_test::RectInRoot(*b->target()), 0.5f))
                << where << ": the notice lies over " << b->object().name();
        }
    }
    std::string FileText() {
        std::ifstream in(settings.preferenceFolder / "prefs.json", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    int showings = 0;
    bool shownWithCompletePanel = false;

private:
    bool shownLastFrame_ = false;
};

TEST_F(SaveNotice, ASaveThatFailsIsToldOnceAndItsProgressIsWrittenWhenTheFileCanBeWrittenAgain) {
    // A player who has seen the guidance and the first levels' introductions, so the first save
    // of the run is the first level's result.
    fs::create_directories(settings.preferenceFolder);
    {
        std::ofstream prefs(settings.preferenceFolder / "prefs.json");
        prefs << "{\"GameInitialized\": 1, \"GameLanguage\": 0, \"" << FirstPlayGuide::kShownKey << "\": 1";
        for (const levelgen::Feature thing : levelgen::kFeatures)
            prefs << ", \"" << LevelIntro::ShownKey(thing) << "\": 1";
        prefs << "}";
    }
    const std::string before = FileText();
    Launch("GameScene");
    LevelControl::Instance()->difficultType = MapName::MapType::Easy;
    LevelControl::Instance()->currentLevel = 0;
    game().runtime().LoadSceneNow("GameScene");
    ASSERT_NE(Card(), nullptr) << "the play scene carries the notice";
    Run(2);
    EXPECT_FALSE(CardShown()) << "nothing to tell while saves go through";

    // The file's place taken: the write and its rename fail, whoever runs the game.
    const fs::path file = settings.preferenceFolder / "prefs.json";
    fs::remove(file);
    fs::create_directory(file);

    PlayByKeys();
    EXPECT_GT(game().preferences().failedFlushes(), 0u) << "the level's result could not be written";
    EXPECT_EQ(showings, 1);
    EXPECT_TRUE(shownWithCompletePanel) << "told as the result is stored, over the level-complete panel";
    EXPECT_FALSE(CardShown()) << "the notice goes by itself";
    EXPECT_EQ(LevelControl::Instance()->nextLevel(), 1) << "the progress is kept in memory";
    const int firstStars = LevelControl::Instance()->ScoreOfLevel(0);
    EXPECT_GE(firstStars, 1);

    // The next level's saves fail as well, and say nothing more.
    Press("Next");
    ASSERT_EQ(LevelControl::Instance()->currentLevel, 1);
    const std::uint64_t failedBefore = game().preferences().failedFlushes();
    PlayByKeys();
    EXPECT_GT(game().preferences().failedFlushes(), failedBefore);
    EXPECT_EQ(showings, 1) << "told once a run, not at every failed save";

    // Writable again, and the game quits with nothing new since: its last save writes everything
    // the run kept.
    fs::remove(file);
    EXPECT_EQ(FileText(), "") << "nothing on disk yet";
    game().Shutdown();
    const platform::PreferenceText onDisk = platform::ReadPreferenceText(FileText(), {});
    ASSERT_TRUE(onDisk.unreadable.empty()) << onDisk.unreadable;
    EXPECT_EQ(std::get<int>(onDisk.values.at("Easy-NextLevel")), 2);
    EXPECT_EQ(std::get<int>(onDisk.values.at("Easy-Score-0")), firstStars);
    EXPECT_GE(std::get<int>(onDisk.values.at("Easy-Score-1")), 1);
    EXPECT_TRUE(onDisk.values.count(FirstPlayGuide::kShownKey))
        << "what the file held before stays: " << before;

    // A new run reads it back, check value and all.
    Launch("Boot");
    LevelControl::Instance()->difficultType = MapName::MapType::Easy;
    EXPECT_EQ(LevelControl::Instance()->nextLevel(), 2);
    EXPECT_EQ(LevelControl::Instance()->ScoreOfLevel(0), firstStars);
}

// On every screen: over the main menu's options, where the sound switch cannot be saved, and over
// the level-complete panel with all its controls shown; a tap puts it away and does nothing else.
TEST_F(SaveNotice, TheNoticeFitsEveryScreenAndCoversNoControlButThePromotionStrip) {
    for (const layout_test::ScreenCase& screen : layout_test::Screens()) {
        const std::string at = screen.name();
        settings.screenSize = {screen.width, screen.height};
        settings.dpi = screen.dpi;
        settings.safeArea = screen.safeArea();
        fs::remove_all(settings.preferenceFolder);

        Launch("MainMenu");
        game().system().PlayerResizesWindow(screen.width, screen.height);
        Run(3);
        BreakSaves();
        Press("Options Button");
        Press("Sound");
        Run(2);
        ExpectNoticeInPlace(at + " main menu's options", "");

        Launch("GameScene");
        game().system().PlayerResizesWindow(screen.width, screen.height);
        BreakSaves();
        LevelControl::Instance()->difficultType = MapName::MapType::Easy;
        LevelControl::Instance()->currentLevel = 0;
        game().runtime().LoadSceneNow("GameScene");
        Run(30);
        auto* gui = game().runtime().FindComponent<GUI_Manager>();
        ASSERT_NE(gui, nullptr);
        gui->GameCompleted();
        Run(2);
        gui->gameCompletedMenu->GetComponent<GameCompleted>()->SkipReveal();
        Run(2);
        ExpectNoticeInPlace(at + " level complete", "PromoteIcon1");

        const std::size_t loads = scenes.size();
        const auto* card = Card()->GetComponent<platform::Widget>();
        game().Tap(card->root()->RootToScreen(CentreInRoot(*card)));
        Run(3);
        EXPECT_FALSE(CardShown()) << at << ": a tap puts the notice away";
        EXPECT_EQ(scenes.size(), loads) << at;
        EXPECT_EQ(game().runtime().FindObject("PromoteIconMenu"), nullptr)
            << at << ": the tap went no further";
    }
}

}  // namespace
}  // namespace tumbrix::menu_test
