// The main menu as the player's program draws it (Mesa's software GL, SDL's offscreen driver):
// every panel at 16:9 and 4:3 in English and Chinese, reached by clicks and checked for what a
// player notices first: drawn, title or heading in its place, title by language, tiles by stars,
// language names in their own script, the focus ring. With TUMBRIX_RENDER_TEST_OUT set, every
// picture is also written there to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "frontend/GameText.h"
#include "frontend/MenuControl.h"
#include "frontend/MenuFocus.h"
#include "levels/FileManager.h"
#include "levels/LevelControl.h"
#include "levels/LevelText.h"
#include "levels/ResourceText.h"
#include "platform/image/PngCodec.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"
#include "scenes/GameScenes.h"
#include "scenes/MainMenu.h"
#include "tests/render/GameBackendConfig.h"
#include "tests/render/TextFit.h"

namespace tumbrix {
namespace {

namespace fs = std::filesystem;
using platform::Rgba8;
using platform::RgbaImage;

// A rectangle of a picture in pixels, rows from the top.
struct Rect {
    int left, top, width, height;
};

struct Screen {
    int width, height;
    const char* name;
};
constexpr Screen kWide{1280, 720, "16x9"};
constexpr Screen kClassic{1024, 768, "4x3"};

class MenuRender : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir_ = fs::temp_directory_path() / ("tumbrix-menu-render-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        backend_.reset();
        FileManager::SetDocumentFolder("");
        SetResourceRoot("");
        platform::Localization::Current().SetLanguage(platform::Localization::kEnglish);
        fs::remove_all(dir_);
    }

    // The program on the main menu at `screen`, the game's language already chosen (0, 1, 2).
    // A window the player sized keeps its size past the device manager's window check (after a
    // second), as `--window` does.
    void Open(Screen screen, int language, bool sizedByPlayer = false) {
        backend_.reset();
        screen_ = screen;
        platform::sdl::BackendConfig config = platform::sdl::test::GameBackendConfig(
            screen.width, screen.height, dir_ / ("prefs-" + std::to_string(++runs_)));
        config.sizeFromPlayer = sizedByPlayer;
        backend_ = platform::sdl::SdlBackend::Create(config);
        ASSERT_NE(backend_, nullptr) << "no window on SDL's offscreen driver";
        backend_->SetInputSource([this](std::vector<platform::InputEvent>& events) {
            if (script_.empty()) return;
            for (auto& e : script_.front()) events.push_back(e);
            script_.pop_front();
        });
        SetResourceRoot(config.resourcesFolder.string());
        if (auto table = platform::Resources::Current().ReadText("Localization"))
            platform::Localization::Current().LoadFromText(*table);
        ConnectCatalogueToLocalization();
        auto& store = platform::PreferenceStore::Current();
        store.SetInt("GameInitialized", 1);
        store.SetInt("GameLanguage", language);
        RegisterGameScenes(backend_->runtime());
        backend_->runtime().LoadSceneNow("MainMenu");
        Steps(3);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(backend_->Step());
    }
    platform::SceneObject& Get(std::string_view name) {
        platform::SceneObject* obj = backend_->runtime().FindObject(name);
        if (obj == nullptr) {
            ADD_FAILURE() << "no active object \"" << name << "\"";
            return *backend_->runtime().CreateObject("missing");
        }
        return *obj;
    }
    // Window pixel (origin bottom-left) of a point of the UI root's space.
    glm::vec2 Pixel(glm::vec2 rootPoint) {
        return Get("UI Root").GetComponent<platform::UIRoot>()->RootToScreen(rootPoint);
    }
    glm::vec2 Centre(std::string_view name) {
        return CentreInRoot(*Get(name).GetComponent<platform::Widget>());
    }
    void Click(std::string_view name) {
        const glm::vec2 p = Pixel(Centre(name));
        script_.push_back({platform::PointerMoveEvent{p}, platform::ButtonDownEvent{}});
        script_.push_back({platform::ButtonUpEvent{}});
        Steps(8);  // the press, and the panel's fade and slide (0.18 s) over
    }
    RgbaImage Shot(const std::string& what) {
        const std::string name = std::string("menu-") + what + "-" + screen_.name;
        const fs::path file = dir_ / (name + ".png");
        EXPECT_TRUE(backend_->SaveScreenshot(file.string()));
        if (const char* out = std::getenv("TUMBRIX_RENDER_TEST_OUT"); out && *out)
            fs::copy_file(file, fs::path(out) / (name + ".png"), fs::copy_options::overwrite_existing);
        auto image = platform::LoadImageFile(file.string());
        EXPECT_TRUE(image.has_value()) << file;
        if (image) {
            EXPECT_EQ(image->width, screen_.width);
            EXPECT_EQ(image->height, screen_.height);
        }
        return image ? *image : RgbaImage(1, 1);
    }

    // A rectangle of the root's space (centre, size) in picture pixels, rows from the top.
    Rect PictureRect(glm::vec2 centre, glm::vec2 size) {
        const glm::vec2 lo = Pixel(centre - size * 0.5f), hi = Pixel(centre + size * 0.5f);
        return {int(lo.x), screen_.height - int(hi.y), int(hi.x - lo.x), int(hi.y - lo.y)};
    }

    fs::path dir_;
    Screen screen_ = kWide;
    int runs_ = 0;
    std::unique_ptr<platform::sdl::SdlBackend> backend_;
    std::deque<std::vector<platform::InputEvent>> script_;
};

// Colours present in a rectangle, coarsely quantised: a blank or flat area has one or two.
int Colours(const RgbaImage& image, const Rect& r) {
    std::set<int> seen;
    for (int y = std::max(0, r.top); y < std::min(image.height, r.top + r.height); y += 2)
        for (int x = std::max(0, r.left); x < std::min(image.width, r.left + r.width); x += 2) {
            const Rgba8 p = image.At(x, y);
            seen.insert((p.r / 32) * 64 + (p.g / 32) * 8 + p.b / 32);
        }
    return static_cast<int>(seen.size());
}

// Pixels of the title's orange (its letters' faces) in a rectangle.
int Orange(const RgbaImage& image, const Rect& r) {
    int n = 0;
    for (int y = std::max(0, r.top); y < std::min(image.height, r.top + r.height); ++y)
        for (int x = std::max(0, r.left); x < std::min(image.width, r.left + r.width); ++x) {
            const Rgba8 p = image.At(x, y);
            n += p.r > 220 && p.g > 120 && p.g < 215 && p.b < 110;
        }
    return n;
}

int Differing(const RgbaImage& a, const RgbaImage& b, const Rect& r) {
    int n = 0;
    for (int y = std::max(0, r.top); y < std::min(a.height, r.top + r.height); ++y)
        for (int x = std::max(0, r.left); x < std::min(a.width, r.left + r.width); ++x) {
            const Rgba8 p = a.At(x, y), q = b.At(x, y);
            n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 24;
        }
    return n;
}

TEST_F(MenuRender, TheTitleSitsAtTheTopInItsLanguagesPictureAtBothProportions) {
    for (Screen screen : {kWide, kClassic}) {
        Open(screen, 0);
        const RgbaImage english = Shot("main-english");
        const Rect title = PictureRect(Centre(main_menu::kTitle), {560.0f, 164.0f});
        const Rect below = PictureRect({0.0f, -40.0f}, {560.0f, 164.0f});
        EXPECT_GT(Orange(english, title), title.width * title.height / 8)
            << screen.name << ": the title's letters";
        EXPECT_LT(Orange(english, below), Orange(english, title) / 4)
            << screen.name << ": and not the board below it";
        EXPECT_GT(Colours(english, PictureRect({0.0f, 0.0f}, {800.0f, 600.0f})), 12) << "the menu is drawn";

        Open(screen, 1);
        const RgbaImage chinese = Shot("main-chinese");
        EXPECT_GT(Orange(chinese, title), title.width * title.height / 10) << screen.name;
        EXPECT_GT(Differing(english, chinese, title), title.width * title.height / 8)
            << "another picture in Chinese";
        // The play button's caption is in the other language too; the button itself stays put.
        const Rect play = PictureRect(Centre("Play"), {300.0f, 60.0f});
        EXPECT_GT(Differing(english, chinese, play), 50);
    }
}

// One case a screen and language, so that ctest runs them side by side.
struct ScreenAndLanguage {
    Screen screen;
    int language;  // 0 English, 1 traditional Chinese, 2 simplified Chinese
};
void PrintTo(const ScreenAndLanguage& c, std::ostream* out) {
    *out << c.screen.name << " language " << c.language;
}

class EverySubPanel : public MenuRender, public ::testing::WithParamInterface<ScreenAndLanguage> {};

TEST_P(EverySubPanel, ShowsItsHeadingAtTheTopOverTheDimmedBoard) {
    const Screen screen = GetParam().screen;
    const int language = GetParam().language;
    Open(screen, language);
    const std::string lang = language == 0 ? "english" : language == 1 ? "chinese1" : "chinese";
    const RgbaImage main = Shot("main-" + lang);
    // Every text of every panel stays inside its label and its card.
    render_test::ExpectTextInsideCards(backend_->LastTextPlacements(), "main " + lang);
    const struct {
        std::vector<const char*> clicks;
        const char* name;
        glm::vec2 heading;
    } panels[] = {
        {{"Play"}, "difficulty", {0.0f, 250.0f}},
        {{"Play", "Set k_easyLevel"}, "levels", {0.0f, 244.0f}},
        {{"Options Button"}, "options", {0.0f, 226.0f}},
        {{"Options Button", "Language Button"}, "language", {0.0f, 180.0f}},
    };
    for (const auto& p : panels) {
        Open(screen, language);
        for (const char* c : p.clicks) Click(c);
        const RgbaImage shot = Shot(std::string(p.name) + "-" + lang);
        render_test::ExpectTextInsideCards(backend_->LastTextPlacements(),
                                           std::string(p.name) + " " + lang + " " + screen.name);
        const Rect heading = PictureRect(p.heading, {300.0f, 50.0f});
        EXPECT_GT(Colours(shot, heading), 3)
            << p.name << " " << screen.name << ": the heading's text on its banner";
        // The board behind is dimmed: the middle of the screen is darker than on the main panel.
        const Rect middle = PictureRect({0.0f, 60.0f}, {200.0f, 40.0f});
        EXPECT_GT(Differing(main, shot, middle), middle.width * middle.height / 3) << p.name;
        EXPECT_GT(Colours(shot, PictureRect({0.0f, 0.0f}, {800.0f, 600.0f})), 8) << p.name << ": not blank";
    }
    Open(screen, language);
    backend_->runtime().FindObject("UI Root")->GetComponent<MenuControl>()->OnClickEscButton();
    Steps(2);
    const RgbaImage exit = Shot("exit-" + lang);
    render_test::ExpectTextInsideCards(backend_->LastTextPlacements(), "exit " + lang);
    EXPECT_GT(Colours(exit, PictureRect({0.0f, 62.0f}, {400.0f, 50.0f})), 3) << "the question";
}

std::string LanguageName(int language) {
    return language == 0 ? "English" : language == 1 ? "Chinese1" : "Chinese2";
}

std::vector<ScreenAndLanguage> ScreensAndLanguages() {
    std::vector<ScreenAndLanguage> all;
    for (const Screen screen : {kWide, kClassic})
        for (int language = 0; language < 3; ++language) all.push_back({screen, language});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Screens, EverySubPanel, ::testing::ValuesIn(ScreensAndLanguages()),
                         [](const auto& info) {
                             return std::string(info.param.screen.name) + "_" +
                                    LanguageName(info.param.language);
                         });

// My levels with the longest names a level can have (40 of the widest Latin letter, 40 Chinese
// characters), a level listed with the longest reason, and the level panel's three faces: every
// text stays inside its label and its row or card, in every language at both proportions.
TEST_F(MenuRender, MyLevelsKeepLongNamesAndReasonsInsideTheirRows) {
    const fs::path levels = dir_ / "data/levels";
    fs::create_directories(levels);
    FileManager::SetDocumentFolder((dir_ / "data").string());
    const std::string level =
        R"({"boardSizeX":3,"boardSizeY":2,"data":[1,1,1,-1,1,1],"cubeSize":2,)"
        R"("cubeStartPosition":{"x":0,"y":0,"state":0},"cubeFinalPosition":{"x":1,"y":1,"state":1},)";
    std::string chinese;
    for (int i = 0; i < 5; ++i) chinese += "過河的小橋第二關";
    for (const std::string& name : {std::string(40, 'W'), chinese, std::string("Crossing")})
        std::ofstream(levels / (name + ".json"), std::ios::binary) << level << R"("step":2,"path":[1,0]})";
    std::ofstream(levels / "Wrong route.json", std::ios::binary) << level << R"("step":2,"path":[3,0]})";

    // Each face from a fresh start, in a window the player sized (four clicks take longer than
    // the device manager's first window check).
    const struct {
        std::vector<const char*> clicks;
        const char* name;
    } faces[] = {{{}, "list"},
                 {{"Level 2"}, "reason"},  // the unplayable level pressed: why, under the list
                 {{"Level Actions 1"}, "actions"},
                 {{"Level Actions 1", "Rename"}, "rename"},
                 {{"Level Actions 1", "Delete"}, "delete"}};
    for (Screen screen : {kWide, kClassic}) {
        for (int language : {0, 1, 2}) {
            for (const auto& face : faces) {
                const std::string at =
                    std::string(face.name) + " " + screen.name + " " + std::to_string(language);
                Open(screen, language, true);
                Click("Play");
                Click("My Levels");
                for (const char* c : face.clicks) Click(c);
                Shot(std::string("mylevels-") + face.name + "-" + std::to_string(language));
                EXPECT_GE(render_test::ExpectTextInsideCards(backend_->LastTextPlacements(), at), 4) << at;
            }
        }
    }
}

TEST_F(MenuRender, TheLevelTilesShowTheirStarsAndTheLockedLook) {
    Open(kWide, 0);
    LevelControl& progress = *LevelControl::Instance();
    progress.difficultType = MapName::MapType::Easy;
    progress.nextLevel(4);
    for (auto [level, stars] : {std::pair{0, 3}, {1, 2}, {2, 1}}) progress.UpdateScoreOfLevel(level, stars);
    Click("Play");
    Click("Set k_easyLevel");
    const RgbaImage shot = Shot("levels-stars");
    // Along the lower part of each tile: gold stars by score, none on the open tile without stars,
    // and the locked tiles' grey-blue.
    auto gold = [&](int column) {
        const Rect r = PictureRect({float(column * 200 - 400), 100.0f - 35.0f}, {120.0f, 40.0f});
        int n = 0;
        for (int y = r.top; y < r.top + r.height; ++y)
            for (int x = r.left; x < r.left + r.width; ++x) {
                const Rgba8 p = shot.At(x, y);
                n += p.r > 230 && p.g > 170 && p.g < 225 && p.b < 100;
            }
        return n;
    };
    EXPECT_GT(gold(0), gold(1));
    EXPECT_GT(gold(1), gold(2));
    EXPECT_GT(gold(2), 100);
    EXPECT_LT(gold(3), 10) << "an open level without stars";
    // The number of a played level stands clear above its stars: the lowest row of its ink lies
    // above the highest row of the stars on the tile.
    for (int column = 0; column < 3; ++column) {
        const std::string number = std::to_string(column + 1);
        const platform::gl::TextPlacement* ink = nullptr;
        for (const platform::gl::TextPlacement& p : backend_->LastTextPlacements())
            if (p.label->text() == number && p.label->object().name() == "Number") ink = &p;
        ASSERT_NE(ink, nullptr) << "the number " << number << " is drawn";
        const int inkBottom =
            screen_.height - int(Pixel(render_test::InRoot(ink->label->transform(), ink->inkMin)).y);
        const Rect tile = PictureRect({float(column * 200 - 400), 100.0f}, {140.0f, 140.0f});
        int goldTop = tile.top + tile.height;
        for (int y = tile.top; y < tile.top + tile.height && goldTop == tile.top + tile.height; ++y)
            for (int x = tile.left; x < tile.left + tile.width; ++x) {
                const Rgba8 p = shot.At(x, y);
                // The stars' gold and their darker rim (the tile is cream, the number navy).
                if (p.r > 140 && p.b < 110 && p.r - p.b > 100) {
                    goldTop = y;
                    break;
                }
            }
        EXPECT_LT(inkBottom + 6, goldTop) << "level " << number << ": its stars reach its number";
    }
    // Level 5 (top right) is open and cream; level 10 (bottom right) is locked and blue-grey.
    auto at = [&](glm::vec2 p) { return shot.At(int(Pixel(p).x), screen_.height - int(Pixel(p).y)); };
    const Rgba8 open = at({400.0f, 160.0f}), locked = at({400.0f, -40.0f});
    EXPECT_GT(int(open.r), int(open.b) + 20) << "cream";
    EXPECT_GT(int(locked.b), int(locked.r)) << "blue-grey";
}

TEST_F(MenuRender, LanguageNamesKeepTheirOwnLettersInEveryLanguage) {
    std::vector<RgbaImage> shots;
    std::vector<Rect> names;
    for (int language : {0, 1, 2}) {
        Open(kWide, language);
        Click("Options Button");
        Click("Language Button");
        shots.push_back(Shot("language-names-" + std::to_string(language)));
        if (names.empty()) {
            for (const char* choice : {"Traditional Chinese", "Simplified Chinese"})
                names.push_back(PictureRect(Centre(choice) + glm::vec2(-10.0f, 5.0f), {200.0f, 40.0f}));
        }
    }
    for (const Rect& r : names) {
        EXPECT_GT(Colours(shots[0], r), 2) << "the name is drawn";
        EXPECT_EQ(Differing(shots[0], shots[1], r), 0)
            << "the same glyphs in English and traditional Chinese";
        EXPECT_EQ(Differing(shots[0], shots[2], r), 0) << "and in simplified Chinese";
    }
}

TEST_F(MenuRender, TheKeyboardFocusRingIsDrawnAroundTheFocusedButton) {
    Open(kWide, 0);
    const RgbaImage before = Shot("focus-none");
    script_.push_back({platform::KeyDownEvent{"down"}});
    script_.push_back({platform::KeyUpEvent{"down"}});
    Steps(4);
    const RgbaImage after = Shot("focus-play");
    // The ring runs just outside the play button's edge: above its top edge the picture changes,
    // far from the button it does not.
    const glm::vec2 play = Centre("Play");
    const Rect edge = PictureRect(play + glm::vec2(0.0f, 58.0f), {200.0f, 8.0f});
    const Rect away = PictureRect(play + glm::vec2(0.0f, 150.0f), {200.0f, 8.0f});
    EXPECT_GT(Differing(before, after, edge), edge.width * edge.height / 4);
    EXPECT_EQ(Differing(before, after, away), 0);
}

}  // namespace
}  // namespace tumbrix
