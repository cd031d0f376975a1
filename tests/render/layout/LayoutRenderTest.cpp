// Every screen of the game on every screen of the table, in English, traditional and simplified
// Chinese, drawn by the player's program (SDL's offscreen driver, Mesa's software GL) and reached
// by taps: every text's ink inside its label and its card, and every control and text inside the
// safe area, apart from its neighbours and big enough for a finger. With TUMBRIX_RENDER_TEST_OUT
// set, the pictures of a phone upright (412x915), the same phone sideways and a tablet upright are
// written there to look at.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frontend/GameText.h"
#include "frontend/MenuFocus.h"
#include "frontend/MyLevelsMenu.h"
#include "levels/ResourceText.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"
#include "play/GUI_Manager.h"
#include "play/GameCompleted.h"
#include "scenes/GameScenes.h"
#include "tests/frontend/ScreenTable.h"
#include "tests/render/GameBackendConfig.h"
#include "tests/render/TextFit.h"

namespace tumbrix {
namespace {

namespace fs = std::filesystem;
using layout_test::ScreenCase;

const char* const kLanguages[] = {"english", "chinese1", "chinese2"};

class LayoutRender : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir_ = fs::temp_directory_path() /
               ("tumbrix-layout-render-" + std::to_string(::getpid()) + "-" + GetParam().name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        backend_.reset();
        SetResourceRoot("");
        platform::Localization::Current().SetLanguage(platform::Localization::kEnglish);
        fs::remove_all(dir_);
    }

    // The program on `scene` at the test's screen, the game's language already chosen.
    void Open(int language, const char* scene = "MainMenu") {
        backend_.reset();
        const ScreenCase& screen = GetParam();
        language_ = language;
        platform::sdl::BackendConfig config = platform::sdl::test::GameBackendConfig(
            screen.width, screen.height, dir_ / ("prefs-" + std::to_string(++runs_)));
        config.preview.dpi = screen.dpi;
        config.preview.left = screen.insets.left;
        config.preview.top = screen.insets.top;
        config.preview.right = screen.insets.right;
        config.preview.bottom = screen.insets.bottom;
        config.sizeFromPlayer = true;  // the desktop's hold at 16:9 leaves the screen as it is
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
        backend_->runtime().LoadSceneNow(scene);
        // Seven levels of the player's own: a full page of My levels and a second one.
        const fs::path mine = dir_ / "my-levels";
        fs::create_directories(mine);
        for (int i = 0; i < 7; ++i)
            fs::copy_file(config.resourcesFolder / "1-Easy" / ("EasyBoard-000" + std::to_string(i) + ".json"),
                          mine / ("Level-" + std::to_string(i) + ".json"),
                          fs::copy_options::overwrite_existing);
        for (platform::SceneObject* obj : backend_->runtime().Objects())
            if (auto* menu = obj->GetComponent<MyLevelsMenu>()) menu->folder = mine.string();
        Steps(4);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(backend_->Step());
    }
    platform::SceneObject* Find(std::string_view name) { return backend_->runtime().FindObject(name); }
    void Click(std::string_view name) {
        platform::SceneObject* obj = Find(name);
        ASSERT_NE(obj, nullptr) << "no active \"" << name << "\" at " << GetParam().name();
        const auto* w = obj->GetComponent<platform::Widget>();
        ASSERT_NE(w, nullptr);
        const glm::vec2 p = w->root()->RootToScreen(CentreInRoot(*w));
        script_.push_back({platform::PointerMoveEvent{p}, platform::ButtonDownEvent{}});
        script_.push_back({platform::ButtonUpEvent{}});
        Steps(8);  // the press, and the panel's fade and slide over
    }
    void Key(std::string_view key) {
        script_.push_back({platform::KeyDownEvent{std::string(key)}});
        script_.push_back({platform::KeyUpEvent{std::string(key)}});
        Steps(8);
    }
    // Everything a player's eye checks on the screen on show; a picture to look at for the
    // screens a person looks at.
    void Check(const std::string& what, bool controls = true) {
        const ScreenCase& screen = GetParam();
        const std::string where = screen.name() + " " + kLanguages[language_] + " " + what;
        Steps(1);  // a frame drawn with the screen's final layout
        const int shown = layout_test::ExpectScreenFits(where);
        if (controls) {
            EXPECT_GT(shown, 0) << where << ": no control on show";
        }
        render_test::ExpectTextInsideCards(backend_->LastTextPlacements(), where);
        const char* out = std::getenv("TUMBRIX_RENDER_TEST_OUT");
        const bool looked = (screen.width == 412 && screen.height == 915) ||
                            (screen.width == 915 && screen.height == 412) ||
                            (screen.width == 768 && screen.height == 1024);
        if (out != nullptr && *out && looked) {
            std::string name = "layout-" + screen.name() + "-" + kLanguages[language_] + "-" + what;
            for (char& c : name)
                if (c == ' ') c = '-';
            EXPECT_TRUE(backend_->SaveScreenshot((fs::path(out) / (name + ".png")).string()));
        }
    }

    fs::path dir_;
    int runs_ = 0;
    int language_ = 0;
    std::unique_ptr<platform::sdl::SdlBackend> backend_;
    std::deque<std::vector<platform::InputEvent>> script_;
};

TEST_P(LayoutRender, TheBootScene) {
    Open(0, "Boot");
    Check("boot", false);
    // Its name, the one text, lies inside the safe area.
    int texts = 0;
    for (const platform::gl::TextPlacement& p : backend_->LastTextPlacements()) {
        const platform::Label& label = *p.label;
        const platform::UIRoot* root = platform::UIRoot::Of(label.transform());
        ASSERT_NE(root, nullptr);
        const platform::UIRect safe = root->SafeRect();
        const glm::vec2 lo = render_test::InRoot(label.transform(), p.inkMin),
                        hi = render_test::InRoot(label.transform(), p.inkMax);
        EXPECT_TRUE(safe.Holds({lo, hi}, 1.0f))
            << GetParam().name() << ": \"" << label.text() << "\" off the screen";
        ++texts;
    }
    EXPECT_EQ(texts, 1);
}

TEST_P(LayoutRender, TheMainMenuAndItsPanels) {
    for (int language : {0, 1, 2}) {
        Open(language);
        Check("main");
        Click("Play");
        Check("sets");
        Click("Set k_easyLevel");
        Check("level page");
        Click("Back");
        Click("My Levels");
        Check("my levels");
        Click("Level Actions 0");
        Check("one of my levels");
        Click("Cancel");
        Click("Back");
        Click("Back");
        Click("Options Button");
        Check("options");
        Click("Language Button");
        Check("language");
        Click("Back");
        Click("Back");
        Key("escape");
        Check("exit question");
    }
}

TEST_P(LayoutRender, ThePlaySceneAndItsPanels) {
    for (int language : {0, 1, 2}) {
        Open(language, "GameScene");
        Steps(20);
        Check("play");
        Click("OptionButton");
        Check("play options");
        Click("Icon0");
        Check("promotion menu");
        Click("NoThanks");
        Click("KeyHelp");
        Check("key help");
        Click("Close");
        Click("Return");
        Click("RestartButton");
        Check("restart question");
        Click("No");
        Click("MapButton");
        Check("overview map");
        Click("MapBackButton");
        GUI_Manager* gui = backend_->runtime().FindComponent<GUI_Manager>();
        ASSERT_NE(gui, nullptr);
        gui->GameCompleted();
        Steps(2);
        gui->gameCompletedMenu->GetComponent<GameCompleted>()->SkipReveal();
        Steps(10);
        Check("level complete");
    }
}

std::string ScreenName(const ::testing::TestParamInfo<ScreenCase>& info) {
    return info.param.name();
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutRender, ::testing::ValuesIn(layout_test::Screens()), ScreenName);

}  // namespace
}  // namespace tumbrix
