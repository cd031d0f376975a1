// Shared fixture of the play-scene tests: a headless backend whose packaged resources are a fresh
// folder the test writes level files into (boards drawn as ASCII pictures), with plain box
// templates for bodies, tiles and marks. Relies on the headless backend, the level writer and
// tests/core/AsciiBoard.h. It builds no play scene by itself: each test wires what it needs.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/MapData.h"
#include "levels/FileManager.h"
#include "levels/MapName.h"
#include "levels/MapSavedData.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/ObjectTemplate.h"
#include "platform/runtime/SceneObject.h"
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

}  // namespace tumbrix::play_test
