// Shared fixture of the play-scene tests: a headless backend whose packaged resources are a fresh
// folder the test writes level files into (boards drawn as ASCII pictures), with plain box
// templates for bodies, tiles and marks. Relies on the headless backend, the level writer and
// tests/core/AsciiBoard.h. PlayFixture builds no scene by itself (each test wires what it needs);
// PlaySceneFixture runs the game's own "GameScene" and plays it through the input layer.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/MapData.h"
#include "levels/FileManager.h"
#include "levels/LevelControl.h"
#include "levels/MapName.h"
#include "levels/MapSavedData.h"
#include "levels/ResourceText.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Ray.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/ObjectTemplate.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UIRoot.h"
#include "play/CameraControl.h"
#include "play/CubeAction.h"
#include "play/GUI_Manager.h"
#include "play/GameManager.h"
#include "play/MapDisplay.h"
#include "scenes/GameScene.h"
#include "tests/core/AsciiBoard.h"

namespace tumbrix::play_test {

using test_support::AsciiBoard;
using test_support::OpenBoard;

// A fresh folder under the test temp directory, removed at scope exit.
class PlayTempFolder {
public:
    PlayTempFolder() {
        std::string pattern = (std::filesystem::path(::testing::TempDir()) / "tumbrix-play-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
        path_ = pattern;
    }
    ~PlayTempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    PlayTempFolder(const PlayTempFolder&) = delete;
    PlayTempFolder& operator=(const PlayTempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Runs the calls queued in `pending` at its next Update (step 3 of a frame), the way game code
// calls components during a frame.
class FrameCalls : public platform::Component {
public:
    std::vector<std::function<void()>> pending;
    void Update() override {
        std::vector<std::function<void()>> calls;
        calls.swap(pending);
        for (auto& call : calls) call();
    }
};

// A box template: a unit cube mesh (scaled by `scale`) with a collider when asked.
inline platform::ObjectTemplate BoxTemplate(std::string name, glm::vec3 scale = glm::vec3(1.0f),
                                            bool collider = false) {
    return {std::move(name), [scale, collider](platform::SceneObject& copy) {
                copy.transform().SetLocalScale(scale);
                copy.AddComponent<platform::MeshRenderer>();
                if (collider) copy.AddComponent<platform::BoxCollider>();
            }};
}

class PlayFixture : public ::testing::Test {
protected:
    PlayFixture() { std::filesystem::create_directories(resourceRoot()); }

    std::filesystem::path resourceRoot() const { return folder_.path() / "Resources"; }
    std::filesystem::path preferenceFolder() const { return folder_.path() / "prefs"; }

    // The backend; made on first use so a test can change the settings first.
    platform::HeadlessBackend& backend() {
        if (!backend_) {
            settings.preferenceFolder = preferenceFolder();
            settings.resourceRoot = resourceRoot();
            backend_ = std::make_unique<platform::HeadlessBackend>(settings);
        }
        return *backend_;
    }
    platform::Runtime& runtime() { return backend().runtime(); }
    void ResetBackend() { backend_.reset(); }

    // Writes `board` as the packaged level `index` of set `type`.
    void WriteLevel(MapName::MapType type, int index, const MapData& board) {
        const std::filesystem::path file = resourceRoot() / (MapName::Filename(type, index) + ".json");
        std::filesystem::create_directories(file.parent_path());
        MapSavedData record;
        record.ConvertFrom(board);
        FileManager::Save(record, file.string(), false);
    }
    // Writes raw text as the level file `index` of set `type` (broken files).
    void WriteLevelText(MapName::MapType type, int index, const std::string& text) {
        const std::filesystem::path file = resourceRoot() / (MapName::Filename(type, index) + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::FILE* f = std::fopen(file.string().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }

    platform::HeadlessSettings settings;

private:
    PlayTempFolder folder_;
    std::unique_ptr<platform::HeadlessBackend> backend_;
};

// The real play scene ("GameScene", as the game builds it) on the headless backend, with an empty
// "MainMenu" to go back to, and the player's moves: swipes from the block, taps on buttons, keys.
class PlaySceneFixture : public PlayFixture {
protected:
    PlaySceneFixture() { SetResourceRoot(resourceRoot().string()); }
    ~PlaySceneFixture() override { SetResourceRoot(""); }

    // Chooses the level as the level pages do, loads "GameScene" and runs until the camera has
    // glided home; then finds the scene's components.
    void StartLevel(MapName::MapType set, int index) {
        platform::Runtime& rt = runtime();
        if (rt.scenes().IndexOf("GameScene") < 0) {
            rt.RegisterScene("MainMenu", [](platform::Runtime&) {});
            rt.RegisterScene("GameScene", &BuildGameScene);
        }
        LevelControl* progress = LevelControl::Instance();
        progress->difficultType = set;
        progress->currentLevel = index;
        rt.LoadSceneNow("GameScene");
        FindScene();
        backend().RunFrames(1);
        Settle();
    }
    void FindScene() {
        game = runtime().FindComponent<GameManager>();
        gui = runtime().FindComponent<GUI_Manager>();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(gui, nullptr);
        cube = game->playerCube;
        rig = game->main;
        overview = gui->map;
    }
    // Runs frames until the camera is home and the block is still, then one more: the camera
    // turns to its look-at point in the frame after the glide's last step.
    void Settle() {
        ASSERT_TRUE(backend().RunUntil([&] { return !rig->isGoingToHome && !cube->isRotating; }, 300));
        backend().RunFrames(1);
    }

    glm::vec2 ScreenOf(glm::vec3 world) const {
        return glm::vec2(platform::Camera::main()->WorldToScreenPoint(world));
    }
    // Where the block's body shows on the screen.
    glm::vec2 BlockOnScreen() const { return ScreenOf(cube->transform().Find("CubeImage")->position()); }
    // The board point (on the block's plane) under a screen position.
    glm::vec3 OnBoard(glm::vec2 pixel) const {
        const platform::Ray ray = platform::Camera::main()->ScreenPointToRay(pixel);
        return ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
    }
    // A drag that starts on the block and moves `cells` across the board in board direction
    // `direction` (it rolls the block when the input layer says so), then settles.
    void Swipe(int direction, float cells = 2.0f, platform::ScriptPointer via = platform::ScriptPointer::Auto,
               int frames = 8) {
        static const glm::vec3 steps[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
        const glm::vec2 from = BlockOnScreen();
        const glm::vec2 to = ScreenOf(OnBoard(from) + steps[direction] * cells);
        // A press there would go to the button and never reach the block.
        ASSERT_EQ(platform::UIInput::ButtonAt(from), nullptr) << "the block lies under a button";
        backend().Drag(from, to, frames, via);
        backend().RunFrames(frames + 2);
        Settle();
    }
    // A tap on a button where it shows on the screen.
    void Click(const platform::Button* button) {
        ASSERT_NE(button, nullptr);
        const platform::UIRoot* root = platform::UIRoot::Of(button->transform());
        ASSERT_NE(root, nullptr);
        const glm::vec3 local = root->transform().InverseTransformPoint(button->transform().position());
        backend().Tap(root->RootToScreen(glm::vec2(local)));
        backend().RunFrames(2);
    }
    // The button of a panel child named `name`.
    platform::Button* ButtonIn(platform::SceneObject* panel, std::string_view name) const {
        platform::Transform* t = panel->transform().Find(name);
        return t == nullptr ? nullptr : t->object().GetComponent<platform::Button>();
    }
    void Key(std::string_view key) {
        backend().PressKey(key);
        backend().RunFrames(2);
    }

    GameManager* game = nullptr;
    GUI_Manager* gui = nullptr;
    CubeAction* cube = nullptr;
    CameraControl* rig = nullptr;
    MapDisplay* overview = nullptr;
};

}  // namespace tumbrix::play_test
