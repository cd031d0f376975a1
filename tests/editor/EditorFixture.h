// Shared fixture of the map editor's tests: the game's own "MapEditor" scene on the headless
// backend, run from a fresh working folder whose Assets/Resources is both where the editor
// saves and where the level reader reads, as when an author runs the editor from the
// repository root. Clicks go through the input layer: on a control where it shows on the screen,
// or on a board cell where the camera shows it. Relies on tests/core/AsciiBoard.h for boards.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/DebugLog.h"
#include "core/MapData.h"
#include "editor/FindSolution.h"
#include "editor/MapCreator.h"
#include "levels/FileManager.h"
#include "levels/MapSavedData.h"
#include "levels/ResourceText.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRoot.h"
#include "scenes/MapEditor.h"
#include "tests/core/AsciiBoard.h"

namespace tumbrix::editor_test {

using test_support::AsciiBoard;
using test_support::OpenBoard;

class EditorFixture : public ::testing::Test {
protected:
    EditorFixture() {
        std::string pattern =
            (std::filesystem::path(::testing::TempDir()) / "tumbrix-editor-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
        folder_ = pattern;
        std::filesystem::create_directories(resources());
        previousFolder_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
        SetResourceRoot(resources().string());
        settings.preferenceFolder = folder_ / "prefs";
        settings.resourceRoot = resources();
    }
    ~EditorFixture() override {
        backend_.reset();
        SetMapEditorLevel("");
        SetResourceRoot("");
        std::error_code ec;
        std::filesystem::current_path(previousFolder_, ec);
        std::filesystem::remove_all(folder_, ec);
    }

    // <working folder>/Assets/Resources: the authoring folder and the packaged resources at once.
    std::filesystem::path resources() const { return folder_ / "Assets" / "Resources"; }
    std::filesystem::path LevelFile(const std::string& name) const { return resources() / (name + ".json"); }

    // Writes `board` as the level `name` (its set folder made as needed).
    void WriteLevel(const std::string& name, const MapData& board) {
        std::filesystem::create_directories(LevelFile(name).parent_path());
        MapSavedData record;
        record.ConvertFrom(board);
        FileManager::Save(record, LevelFile(name).string(), false);
    }
    void WriteText(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(LevelFile(name).parent_path());
        std::ofstream(LevelFile(name), std::ios::binary) << text;
    }
    std::string ReadText(const std::string& name) const {
        std::ifstream in(LevelFile(name), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    platform::HeadlessBackend& backend() {
        if (!backend_) backend_ = std::make_unique<platform::HeadlessBackend>(settings);
        return *backend_;
    }
    platform::Runtime& runtime() { return backend().runtime(); }

    // Builds "MapEditor" opening `level` (empty: the scene's own level). `beforeStart` may change
    // the editor's scene values before its scene start runs.
    void OpenEditor(const std::string& level = "",
                    const std::function<void(editor::MapCreator&)>& beforeStart = {}) {
        SetMapEditorLevel(level);
        platform::Runtime& rt = runtime();
        if (rt.scenes().IndexOf("MapEditor") < 0) rt.RegisterScene("MapEditor", &BuildMapEditor);
        rt.LoadSceneNow("MapEditor");
        editor = rt.FindComponent<editor::MapCreator>();
        ASSERT_NE(editor, nullptr);
        if (beforeStart) beforeStart(*editor);
        backend().RunFrames(1);
        search = rt.FindComponent<editor::FindSolution>();
        ASSERT_NE(search, nullptr);
    }

    // ---- controls ----
    platform::SceneObject* Control(std::string_view path) {
        platform::SceneObject* root = runtime().FindObject("UI Root");
        if (root == nullptr) return nullptr;
        platform::Transform* t = root->transform().Find(path);
        return t == nullptr ? nullptr : &t->object();
    }
    glm::vec2 ScreenOfControl(std::string_view path) {
        platform::SceneObject* obj = Control(path);
        EXPECT_NE(obj, nullptr) << "no control " << path;
        if (obj == nullptr) return {0.0f, 0.0f};
        const platform::UIRoot* root = platform::UIRoot::Of(obj->transform());
        const glm::vec3 local = root->transform().InverseTransformPoint(obj->transform().position());
        return root->RootToScreen(glm::vec2(local));
    }
    // A left click on the control at `path` below the UI root, e.g. "LevelColumn/SaveButton".
    void Click(std::string_view path, int times = 1) {
        ASSERT_NE(Control(path), nullptr) << "no control " << path;
        ASSERT_NE(Control(path)->GetComponent<platform::Button>(), nullptr) << path << " is not a button";
        for (int i = 0; i < times; ++i) {
            backend().Tap(ScreenOfControl(path), platform::ScriptPointer::Mouse);
            backend().RunFrames(2);
        }
    }
    // Frames until the editor's search has handed its results over (it runs on a worker thread).
    void WaitForSearch() {
        const bool done = backend().RunUntil(
            [&] {
                if (!search->searching()) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return false;
            },
            200000);
        ASSERT_TRUE(done) << "the search did not end";
    }
    // The answer `caption` ("Save", "Discard", "Cancel", ...) of the question the editor asks.
    void Answer(const std::string& caption) {
        const editor::EditorQuestion* q = editor->question();
        ASSERT_NE(q, nullptr) << "no question asked";
        for (std::size_t i = 0; i < q->choices.size(); ++i) {
            if (q->choices[i].caption == caption) {
                Click("Question/Choice" + std::to_string(i));
                return;
            }
        }
        FAIL() << "the question has no answer " << caption;
    }
    // A label's text with the line breaks of its wrapping as spaces.
    std::string FlatLabelText(std::string_view path) {
        std::string text = LabelText(path);
        std::replace(text.begin(), text.end(), '\n', ' ');
        return text;
    }
    std::string LabelText(std::string_view path) {
        platform::SceneObject* obj = Control(path);
        if (obj == nullptr) return "<no " + std::string(path) + ">";
        const auto* label = obj->GetComponent<platform::Label>();
        return label == nullptr ? "<not a label>" : label->text();
    }

    // ---- the board ----
    glm::vec2 ScreenOfCell(float x, float y) const {
        return glm::vec2(platform::Camera::main()->WorldToScreenPoint({x, 0.0f, y}));
    }
    // A click with `button` at board point (x, y) (a cell's centre for whole numbers).
    void ClickCell(float x, float y, platform::PointerButton button = platform::PointerButton::Primary) {
        backend().MouseDown(ScreenOfCell(x, y), button);
        backend().MouseUp(button);
        backend().RunFrames(2);
    }
    // Paints the board on screen into `rows` (top row = largest y) with clicks: '#' ground,
    // '.' hole, 'o' obstacle. Starts from whatever the cells hold.
    void PaintRows(const std::vector<std::string>& rows) {
        const MapData want = AsciiBoard(rows, 2);
        ASSERT_EQ(want.boardSizeX, editor->map.boardSizeX);
        ASSERT_EQ(want.boardSizeY, editor->map.boardSizeY);
        for (int x = 0; x < want.boardSizeX; ++x) {
            for (int y = 0; y < want.boardSizeY; ++y) {
                for (int guard = 0; guard < 3 && editor->map.data(x, y) != want.data(x, y); ++guard) {
                    const MapStatus now = editor->map.data(x, y);
                    const MapStatus target = want.data(x, y);
                    // Primary: hole <-> ground, obstacle -> hole; secondary: obstacle <-> ground, hole ->
                    // obstacle.
                    const bool primary = target == MapStatus::k_noGround ||
                                         (target == MapStatus::k_hasGround && now == MapStatus::k_noGround);
                    ClickCell(
                        float(x), float(y),
                        primary ? platform::PointerButton::Primary : platform::PointerButton::Secondary);
                }
            }
        }
    }

    platform::SceneObject* Tile(int x, int y) {
        platform::SceneObject* board = runtime().FindObject("Board");
        if (board == nullptr) return nullptr;
        const std::size_t i = std::size_t(x) * std::size_t(editor->map.boardSizeY) + std::size_t(y);
        return i < board->transform().childCount() ? &board->transform().GetChild(i)->object() : nullptr;
    }
    // The material name a tile or piece draws with ("Ground", "Hole", "Obstacle", ...).
    static std::string Look(platform::SceneObject* obj) {
        if (obj == nullptr) return "<none>";
        const auto* r = obj->GetComponentInChildren<platform::MeshRenderer>(true);
        return r == nullptr || !r->sharedMaterial() ? "<no material>" : r->sharedMaterial()->name;
    }
    // Local positions of an element's pieces.
    std::vector<glm::vec3> Pieces(const char* element) {
        std::vector<glm::vec3> out;
        if (platform::SceneObject* obj = runtime().FindObject(element))
            for (platform::Transform* piece : obj->transform().children())
                out.push_back(piece->localPosition());
        return out;
    }
    glm::vec3 ElementAt(const char* element) {
        platform::SceneObject* obj = runtime().FindObject(element);
        return obj == nullptr ? glm::vec3(-999.0f) : obj->transform().position();
    }

    platform::HeadlessSettings settings;
    editor::MapCreator* editor = nullptr;
    editor::FindSolution* search = nullptr;

private:
    std::filesystem::path folder_;
    std::filesystem::path previousFolder_;
    std::unique_ptr<platform::HeadlessBackend> backend_;
};

}  // namespace tumbrix::editor_test
