// Shared fixture of the whole-game tests: the real scenes in build order on a headless backend,
// driven by taps on the buttons' rectangles and by the autoplay's drags, as a player plays.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "MenuFixture.h"
#include "app/tumbrix/AutoPlay.h"
#include "scenes/GameScenes.h"

namespace tumbrix::menu_test {

class GameRunFixture : public MenuFixture {
protected:
    void TearDown() override {
        backend_.reset();
        MenuFixture::TearDown();
    }
    // A new run of the game that starts in `scene` (every scene load is noted in `scenes`).
    void Launch(std::string_view scene = "Boot") {
        backend_.reset();
        backend_ = std::make_unique<platform::HeadlessBackend>(settings);
        RegisterGameScenes(backend_->runtime(), [this](std::string_view name) { scenes.emplace_back(name); });
        backend_->runtime().LoadSceneNow(scene);
    }
    platform::HeadlessBackend& game() { return *backend_; }
    platform::SceneObject& Active(std::string_view name) {
        platform::SceneObject* obj = game().runtime().FindObject(name);
        if (obj == nullptr) ADD_FAILURE() << "no active object \"" << name << "\" in " << scenes.back();
        return obj != nullptr ? *obj : *game().runtime().CreateObject("missing");
    }
    void Press(std::string_view name) {
        platform::SceneObject& obj = Active(name);
        const platform::Widget* w = obj.GetComponent<platform::Widget>();
        ASSERT_NE(w, nullptr) << name;
        game().Tap(w->root()->RootToScreen(CentreInRoot(*w)));
        game().RunFrames(4);
    }
    // Plays the level on show with the autoplay's drags until its reveal has ended.
    bool PlayLevel() {
        std::FILE* sink = std::tmpfile();
        app::AutoPlay autoplay(false, sink);
        for (int frame = 0; frame < 30 * 120 && !autoplay.finished(); ++frame) {
            std::vector<platform::InputEvent> events;
            autoplay.NextFrame(game().runtime(), events);
            if (!events.empty()) game().Events(std::move(events));
            game().RunFrames(1);
        }
        if (sink != nullptr) std::fclose(sink);
        return autoplay.finished() && autoplay.exitCode() == 0;
    }

    std::vector<std::string> scenes;
    std::unique_ptr<platform::HeadlessBackend> backend_;
};

}  // namespace tumbrix::menu_test
