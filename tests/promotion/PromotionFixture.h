// Shared set-up of the promotion tests: a headless backend in a fresh folder, the engine log
// captured, and a small menu scene with a strip of icon buttons under a parent panel, its
// promotion menu (description, picture, download and no-thanks buttons) and an other-game button,
// all played by tapping their screen pixels. Relies on the headless backend only.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/headless/HeadlessBackend.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"
#include "promotion/OtherGamesButton.h"
#include "promotion/PromoteIcon.h"
#include "promotion/PromoteIconMenu.h"
#include "promotion/PromoteLink.h"

namespace tumbrix::promotion_test {

struct LogLine {
    std::string tag;
    std::string line;
};

// What one build of the strip scene made.
struct StripScene {
    platform::UIRoot* root = nullptr;
    platform::SceneObject* parent = nullptr;  // the panel the strip sits on
    PromoteIcon* strip = nullptr;
    std::vector<platform::SceneObject*> icons;
    PromoteIconMenu* menu = nullptr;
    platform::SceneObject* download = nullptr;
    platform::SceneObject* noThanks = nullptr;
};

class PromotionTest : public ::testing::Test {
protected:
    static constexpr const char* kPlaceholderIcon = "icon-placeholder";

    void SetUp() override {
        std::string pattern =
            (std::filesystem::path(::testing::TempDir()) / "tumbrix-promotion-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        settings.preferenceFolder = folder_ / "prefs";
        settings.resourceRoot = folder_;
        PromoteLink::linkIndex = 0;
    }
    void TearDown() override {
        backend_.reset();
        PromoteLink::linkIndex = 0;
        platform::Localization::Current().SetLanguage(platform::Localization::kEnglish);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    platform::HeadlessBackend& backend() {
        if (!backend_) backend_ = std::make_unique<platform::HeadlessBackend>(settings);
        return *backend_;
    }
    platform::Runtime& runtime() { return backend().runtime(); }
    // The next backend() is a fresh one, made with the settings as they are then.
    void ResetBackend() { backend_.reset(); }
    std::vector<std::string>& openedUrls() { return backend().system().openedUrls; }

    // A strip of `iconCount` icons (rows of twelve, each showing kPlaceholderIcon) on a parent
    // panel, and its menu, hidden, for `currentGame`. Built as a scene builder builds.
    StripScene BuildStrip(int iconCount, PromoteLink::AppName currentGame = PromoteLink::AppName::Tumbrix) {
        StripScene s;
        platform::Runtime& rt = runtime();
        rt.Build([&] {
            platform::SceneObject* ui = rt.CreateObject("UI Root");
            s.root = ui->AddComponent<platform::UIRoot>();
            s.parent = rt.CreateObject("MenuPanel", &ui->transform());
            s.parent->AddComponent<platform::Widget>();

            platform::SceneObject* menuObject = rt.CreateObject("PromoteMenu", &ui->transform());
            s.menu = menuObject->AddComponent<PromoteIconMenu>();
            s.menu->currentGame = currentGame;
            s.menu->title = Child<platform::Label>("Title", *menuObject, {0, 220}, 21);
            s.menu->gameName = Child<platform::Label>("Name", *menuObject, {0, 250}, 21);
            s.menu->promoteImage = Child<platform::Sprite>("Picture", *menuObject, {0, 60}, 21);
            s.menu->promoteImage->size = {384, 216};
            s.download = ButtonObject("Download", *menuObject, {-150, -200}, 22,
                                      [m = s.menu] { m->OnClickDownload(); });
            s.noThanks = ButtonObject("NoThanks", *menuObject, {150, -200}, 22,
                                      [m = s.menu] { m->OnClickNotDownload(); });
            s.menu->downloadTitle = Child<platform::Label>("Caption", *s.download, {0, 0}, 23);
            s.menu->notDownloadTitle = Child<platform::Label>("Caption", *s.noThanks, {0, 0}, 23);
            menuObject->SetActive(false);

            platform::SceneObject* stripObject = rt.CreateObject("PromoteStrip", &s.parent->transform());
            s.strip = stripObject->AddComponent<PromoteIcon>();
            s.strip->parent = s.parent;
            s.strip->promoteMenu = s.menu;
            platform::SceneObject* location = rt.CreateObject("Icons", &stripObject->transform());
            s.strip->iconLocation = &location->transform();
            for (int i = 0; i < iconCount; ++i) {
                const glm::vec2 at(-550.0f + 100.0f * float(i % 12), -250.0f + 90.0f * float(i / 12));
                platform::SceneObject* icon =
                    ButtonObject("Icon" + std::to_string(i), *location, at, 2, nullptr);
                icon->GetComponent<platform::Sprite>()->spriteName = kPlaceholderIcon;
                s.icons.push_back(icon);
                s.strip->icons.push_back(icon->GetComponent<platform::Button>());
            }
        });
        return s;
    }

    // Taps the centre of a control and runs the two frames of the click.
    void Tap(const StripScene& s, platform::SceneObject* control) {
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->activeInHierarchy()) << control->name() << " is not shown";
        const glm::vec3 p = control->transform().position();
        backend().Tap(s.root->RootToScreen(glm::vec2(p.x, p.y)));
        backend().RunFrames(2);
    }

    static std::string IconSprite(const platform::SceneObject* icon) {
        return icon->GetComponent<platform::Sprite>()->spriteName;
    }
    static std::vector<std::string> IconSprites(const StripScene& s) {
        std::vector<std::string> out;
        for (const platform::SceneObject* icon : s.icons) out.push_back(IconSprite(icon));
        return out;
    }

    template <class T>
    T* Child(const std::string& name, platform::SceneObject& parent, glm::vec2 at, int depth) {
        platform::SceneObject* o = runtime().CreateObject(name, &parent.transform());
        o->transform().SetLocalPosition(glm::vec3(at, 0.0f));
        T* widget = o->AddComponent<T>();
        widget->depth = depth;
        return widget;
    }
    platform::SceneObject* ButtonObject(const std::string& name, platform::SceneObject& parent, glm::vec2 at,
                                        int depth, std::function<void()> onClick) {
        auto* sprite = Child<platform::Sprite>(name, parent, at, depth);
        sprite->size = {80.0f, 60.0f};
        sprite->object().AddComponent<platform::Button>()->onClick = std::move(onClick);
        return &sprite->object();
    }

    std::vector<LogLine> logLines;
    platform::ScopedLogSink logSink{[this](std::string_view tag, std::string_view line) {
        logLines.push_back({std::string(tag), std::string(line)});
    }};
    platform::HeadlessSettings settings;

private:
    std::filesystem::path folder_;
    std::unique_ptr<platform::HeadlessBackend> backend_;
};

// Every key of the game table, in table order.
inline std::vector<std::string> AllKeys() {
    std::vector<std::string> keys;
    for (const auto& [key, row] : PromoteLink::gameLink()) keys.push_back(key);
    return keys;
}

}  // namespace tumbrix::promotion_test
