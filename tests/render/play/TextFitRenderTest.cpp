// Every text of the play scene inside its card, as the desktop backend draws it (Mesa's software
// GL, SDL's offscreen driver): the top bar and every panel (options, the three pages of the key
// and gesture help, restart question, overview map, end of a replay, level complete, set
// complete, missing level) and the promotion menu with every game's description, in English and
// both Chinese, at 16:9 and 4:3. The renderer reports where each label's glyphs went; they must
// lie in the label's rectangle and in its card.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/MapData.h"
#include "frontend/GameText.h"
#include "levels/FileManager.h"
#include "levels/LevelControl.h"
#include "levels/MapName.h"
#include "levels/MapSavedData.h"
#include "levels/ResourceText.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/ui/Localization.h"
#include "play/GUI_Manager.h"
#include "play/GameCompleted.h"
#include "play/KeyHelp.h"
#include "promotion/PromoteIcon.h"
#include "promotion/PromoteIconMenu.h"
#include "scenes/GameScene.h"
#include "tests/core/AsciiBoard.h"
#include "tests/render/GameBackendConfig.h"
#include "tests/render/TextFit.h"

namespace tumbrix {
namespace {

namespace fs = std::filesystem;

// The name goes into the failure messages and the screenshot file names, so it is written as
// "16x9" and must stay valid in a file name.
struct Screen {
    int width, height;
    const char* name;
};

// One test body goes through several screens and languages, so the backend is not made in SetUp:
// each call of Open replaces it. SetUp only prepares what outlives a backend, the level folder and
// the resource root.
class TextFitRender : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The process id keeps test processes running at the same time out of each other's
        // folders; a leftover folder under the same id is cleared first.
        dir = fs::temp_directory_path() / ("tumbrix-text-fit-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "levels/1-Easy");
        // Only the file of level 0 is written. The missing-level panel depends on that: moving on
        // to level 1 must find no file.
        MapData board = test_support::AsciiBoard({"#####", "#####", "#####"}, 2, {0, 1, 0}, {3, 1, 0});
        MapSavedData record;
        record.ConvertFrom(board);
        FileManager::Save(record, (dir / "levels/1-Easy/EasyBoard-0000.json").string(), false);
        SetResourceRoot((dir / "levels").string());
    }
    // The backend is finished before it is destroyed, and is null if none was made. The resource
    // root and the language are reached without a backend and would carry over into the next test,
    // so both are put back; the loops end on the second Chinese.
    void TearDown() override {
        if (backend) backend->Finish();
        backend.reset();
        SetResourceRoot("");
        platform::Localization::Current().SetLanguage(platform::Localization::kEnglish);
        fs::remove_all(dir);
    }
    // Starts the game afresh for one screen and language. The old backend goes before the new one
    // is created, and the text table, the language and the level are all set before the scene
    // loads, so the scene is built with them in force.
    void Open(Screen screen, std::string_view language, int level) {
        if (backend) backend->Finish();
        backend.reset();
        const platform::sdl::BackendConfig config =
            platform::sdl::test::GameBackendConfig(screen.width, screen.height, dir / "prefs");
        backend = platform::sdl::SdlBackend::Create(config);
        ASSERT_NE(backend, nullptr);
        if (auto table = platform::Resources::Current().ReadText("Localization"))
            platform::Localization::Current().LoadFromText(*table);
        ConnectCatalogueToLocalization();
        platform::Localization::Current().SetLanguage(language);
        platform::Runtime& rt = backend->runtime();
        rt.RegisterScene("GameScene", &BuildGameScene);
        // An empty builder stands under the menu's name, so loading that scene needs none of the
        // real menu's objects.
        rt.RegisterScene("MainMenu", [](platform::Runtime&) {});
        LevelControl::Instance()->difficultType = MapName::MapType::Easy;
        LevelControl::Instance()->currentLevel = level;
        rt.LoadSceneNow("GameScene");
        // This pointer belongs to the scene just loaded. After any later scene load it has to be
        // looked up again.
        gui = rt.FindComponent<GUI_Manager>();
        ASSERT_NE(gui, nullptr);
        Steps(30);
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) ASSERT_TRUE(backend->Step());
    }
    // Draws a frame (after the panels' motion has ended) and checks its texts.
    void Check(const std::string& where) {
        Steps(20);
        if (const char* keep = std::getenv("TUMBRIX_KEEP_SHOTS"))
            backend->SaveScreenshot((fs::path(keep) / ("text-" + where + ".png")).string());
        // The result must also be above zero, so a screen that yields no text to measure fails
        // instead of passing unchecked.
        EXPECT_GT(render_test::ExpectTextInsideCards(backend->LastTextPlacements(), where), 0) << where;
    }

    fs::path dir;
    std::unique_ptr<platform::sdl::SdlBackend> backend;
    GUI_Manager* gui = nullptr;
};

constexpr Screen kScreens[] = {{1280, 720, "16x9"}, {1024, 768, "4x3"}};
// The order counts: the promotion test uses the position in this array as the menu's own language
// number.
constexpr std::string_view kLanguages[] = {
    platform::Localization::kEnglish, platform::Localization::kChinese1, platform::Localization::kChinese2};

// One case a screen and language, so that ctest runs them side by side.
struct ScreenAndLanguage {
    Screen screen;
    std::string_view language;
};
void PrintTo(const ScreenAndLanguage& c, std::ostream* out) {
    *out << c.screen.name << " " << c.language;
}

class EveryPanelsText : public TextFitRender, public ::testing::WithParamInterface<ScreenAndLanguage> {};

TEST_P(EveryPanelsText, StaysInsideItsCard) {
    const Screen& screen = GetParam().screen;
    const std::string_view language = GetParam().language;
    const std::string at = std::string(screen.name) + "-" + std::string(language);
    Open(screen, language, 0);
    Check(at + "-play");
    gui->OnClickOptionButton();
    Check(at + "-options");
    gui->OnClickKeyHelpButton();
    auto* keyHelp = gui->keyHelpPanel->GetComponent<KeyHelp>();
    ASSERT_NE(keyHelp, nullptr);
    for (int page = 0; page < KeyHelp::kPageCount; ++page) {
        keyHelp->ShowPage(KeyHelp::Page(page));
        Check(at + "-keys-" + std::to_string(page));
    }
    gui->OnClickKeyHelpCloseButton();
    gui->OnClickRestartButton();
    Check(at + "-restart");
    gui->OnClickRestartNoButton();
    gui->OnClickShowmap();
    Check(at + "-map");
    gui->OnClickHidemap();
    gui->PlaySolutionCompleted();
    Check(at + "-solution-done");
    gui->OnClickPlaySolutionCompletedConfirmed();
    gui->GameCompleted();
    Steps(2);
    gui->gameCompletedMenu->GetComponent<GameCompleted>()->SkipReveal();
    Check(at + "-level-complete");
    gui->NextLevel();  // the level file 1 is missing, but Easy has 30: a scene load
    Steps(3);
    gui = backend->runtime().FindComponent<GUI_Manager>();
    Check(at + "-missing-level");
    gui->levelCompletedMenu->SetActive(true);
    Check(at + "-set-complete");
}

std::vector<ScreenAndLanguage> ScreensAndLanguages() {
    std::vector<ScreenAndLanguage> all;
    for (const Screen& screen : kScreens)
        for (std::string_view language : kLanguages) all.push_back({screen, language});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryPanelsText, ::testing::ValuesIn(ScreensAndLanguages()),
                         [](const auto& info) {
                             return std::string(info.param.screen.name) + "_" +
                                    std::string(info.param.language);
                         });

// Opens the backend once per screen and language and then shows every game in the same menu,
// reached through the level-complete strip.
TEST_F(TextFitRender, EveryGamesDescriptionFitsThePromotionMenu) {
    for (const Screen& screen : kScreens) {
        for (int language = 0; language < 3; ++language) {
            Open(screen, kLanguages[language], 0);
            PromoteIconMenu* menu = gui->promoteIcon1->promoteMenu;
            ASSERT_NE(menu, nullptr);
            for (const auto& [key, titles] : PromoteIconMenu::gameTitle()) {
                // The language is set before ShowMenu, which fills in the texts for the game named
                // by the key.
                menu->language = language;
                menu->object().SetActive(true);
                menu->ShowMenu(key);
                // One frame is drawn so that LastTextPlacements reports this game's texts and not
                // those of the game before.
                Steps(1);
                // Screenshots are kept just for games whose key is longer than 12 characters: a
                // key of 12 is passed over, one of 13 is kept.
                if (const char* keep = std::getenv("TUMBRIX_KEEP_SHOTS"); keep && key.size() > 12)
                    backend->SaveScreenshot((fs::path(keep) / ("promo-" + std::string(screen.name) + "-" +
                                                               std::to_string(language) + "-" + key + ".png"))
                                                .string());
                // At least three is asked for here, where Check is content with one.
                EXPECT_GT(render_test::ExpectTextInsideCards(backend->LastTextPlacements(),
                                                             std::string(screen.name) + " " + key),
                          2);
                // Hidden again so that the next game finds the menu inactive and SetActive(true)
                // is a real activation.
                menu->object().SetActive(false);
            }
        }
    }
}

}  // namespace
}  // namespace tumbrix
