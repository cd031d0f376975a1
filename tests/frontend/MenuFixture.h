// Shared fixture of the main-menu tests: the game's own "MainMenu" scene on a headless backend,
// with the packaged localization table and level files, played through the input layer (clicks
// on the buttons' rectangles, keys). "GameScene" is a stand-in that only records that it was
// loaded, unless a test registers the real one. A restart keeps the preference folder, so what
// the menus stored is read back as a new run of the game would.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/GameText.h"
#include "frontend/MenuFocus.h"
#include "frontend/UIShift.h"
#include "levels/LevelControl.h"
#include "levels/ResourceText.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"
#include "scenes/MainMenu.h"

namespace tumbrix::menu_test {

namespace fs = std::filesystem;

inline fs::path SourceDir() {
    const char* dir = std::getenv("TUMBRIX_SOURCE_DIR");
    return dir != nullptr ? fs::path(dir) : fs::path(TUMBRIX_SOURCE_DIR_FALLBACK);
}

inline fs::path PackagedResources() {
    return SourceDir() / "Assets" / "Resources";
}

// The panels by their object names, in the order the menu's tables list them.
inline const std::vector<std::string_view>& PanelNames() {
    static const std::vector<std::string_view> names = {main_menu::kMainPanel,    main_menu::kLevelMenu,
                                                        main_menu::kSelectMenu,   main_menu::kOptionMenu,
                                                        main_menu::kLanguageMenu, main_menu::kExitMenu};
    return names;
}

class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "tumbrix-menu-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        settings.preferenceFolder = folder_ / "prefs";
        settings.resourceRoot = PackagedResources();
        settings.fixedDeltaTime = 1.0f / 30.0f;
        // The table is read once per process, as the game does at start-up.
        static const bool loaded = [] {
            platform::Resources resources(PackagedResources());
            const auto table = resources.ReadText("Localization");
            return table && platform::Localization::Current().LoadFromText(*table);
        }();
        ASSERT_TRUE(loaded) << "no localization table under " << PackagedResources();
        ConnectCatalogueToLocalization();
        SetResourceRoot(PackagedResources().string());
    }
    void TearDown() override {
        backend_.reset();
        SetResourceRoot("");
        platform::Localization::Current().SetLanguage(platform::Localization::kEnglish);
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    // A new run of the game on the main menu: a fresh backend (same preference folder), the
    // safe-area flag as a new app starts it, the menu built and its first frames run.
    void Start() {
        backend_.reset();
        UIShift::isShift = false;
        gameSceneLoads = 0;
        backend_ = std::make_unique<platform::HeadlessBackend>(settings);
        platform::Runtime& rt = backend_->runtime();
        rt.RegisterScene("MainMenu", [](platform::Runtime& r) { BuildMainMenu(r); });
        rt.RegisterScene(
            "GameScene", gameScene ? gameScene : [this](platform::Runtime& r) {
                ++gameSceneLoads;
                r.CreateObject("Game Scene Stand-in");
            });
        rt.LoadSceneNow("MainMenu");
        backend_->RunFrames(2);
    }
    void Restart() { Start(); }

    platform::HeadlessBackend& backend() { return *backend_; }
    platform::Runtime& runtime() { return backend_->runtime(); }

    platform::SceneObject* Find(std::string_view name) { return runtime().FindObject(name); }
    platform::SceneObject& Get(std::string_view name) {
        platform::SceneObject* obj = Find(name);
        if (obj == nullptr) ADD_FAILURE() << "no active object \"" << name << "\"";
        return obj != nullptr ? *obj : *runtime().CreateObject("missing " + std::string(name));
    }

    // Screen pixel (origin bottom-left) of the centre of the widget on `obj`.
    glm::vec2 PixelOf(platform::SceneObject& obj) {
        const platform::Widget* widget = obj.GetComponent<platform::Widget>();
        if (widget == nullptr || widget->root() == nullptr) {
            ADD_FAILURE() << "\"" << obj.name() << "\" has no widget under a UI root";
            return {-100.0f, -100.0f};
        }
        return widget->root()->RootToScreen(CentreInRoot(*widget));
    }
    // A click with the mouse (or a finger on a device without one), then a frame to settle.
    void Click(platform::SceneObject& obj, int settleFrames = 1) {
        backend().Tap(PixelOf(obj));
        backend().RunFrames(2 + settleFrames);
    }
    void Click(std::string_view name, int settleFrames = 1) { Click(Get(name), settleFrames); }
    void Key(std::string_view key) {
        backend().PressKey(key);
        backend().RunFrames(3);
    }

    // The names of the panels that are up, by the order of PanelNames().
    std::vector<std::string> OpenPanels() {
        std::vector<std::string> open;
        for (std::string_view name : PanelNames()) {
            if (Find(name) != nullptr) open.emplace_back(name);
        }
        return open;
    }

    std::string TextOf(platform::SceneObject& obj, std::string_view child = "Caption") {
        platform::Transform* t = child.empty() ? &obj.transform() : obj.transform().Find(child);
        const platform::Label* label = t != nullptr ? t->object().GetComponent<platform::Label>() : nullptr;
        if (label == nullptr) {
            ADD_FAILURE() << "no label \"" << child << "\" on \"" << obj.name() << "\"";
            return {};
        }
        return label->text();
    }
    static std::string Text(std::string_view key) { return platform::Localization::Current().Get(key); }

    // The level buttons of the page on show, in the order they were made (button 0 top left).
    std::vector<platform::SceneObject*> LevelButtons() {
        std::vector<platform::SceneObject*> buttons;
        platform::SceneObject* list = Find("List");
        if (list == nullptr) return buttons;
        for (platform::Transform* child : list->transform().children()) buttons.push_back(&child->object());
        return buttons;
    }

    // The progress store as the level-complete screen writes it: the highest unlocked level and
    // best stars of a set. Run inside a started game (the store singleton is the game's).
    void StoreProgress(MapName::MapType set, int nextLevel, const std::vector<std::pair<int, int>>& scores) {
        LevelControl& progress = *LevelControl::Instance();
        const MapName::MapType playing = progress.difficultType;
        progress.difficultType = set;
        progress.nextLevel(nextLevel);
        for (auto [level, stars] : scores) progress.UpdateScoreOfLevel(level, stars);
        progress.difficultType = playing;
    }

    platform::HeadlessSettings settings;
    std::function<void(platform::Runtime&)> gameScene;  // empty: the recording stand-in
    int gameSceneLoads = 0;
    fs::path folder_;

private:
    std::unique_ptr<platform::HeadlessBackend> backend_;
};

}  // namespace tumbrix::menu_test
