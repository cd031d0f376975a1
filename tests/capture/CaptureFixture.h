// Shared set-up of the capture tests: a headless backend whose preference folder survives a
// restart (so stored counters are read back as a new run would), the captures' folder pointed at
// a fresh test folder, the engine log captured, and a PNG reader for the files written. Relies on
// the headless backend and the desktop renderer's PNG decoder.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "capture/CaptureFiles.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/image/PngCodec.h"
#include "platform/runtime/Log.h"

namespace tumbrix::capture_test {

struct LogLine {
    std::string tag;
    std::string line;
};

class CaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::path(::testing::TempDir()) / "tumbrix-capture-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        settings.preferenceFolder = folder_ / "prefs";
        settings.resourceRoot = folder_;
        CaptureFiles::SetFolder(shots());
    }
    void TearDown() override {
        backend_.reset();
        CaptureFiles::SetFolder({});
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    std::filesystem::path shots() const { return folder_ / "shots"; }
    std::filesystem::path folder() const { return folder_; }

    platform::HeadlessBackend& backend() {
        if (!backend_) backend_ = std::make_unique<platform::HeadlessBackend>(settings);
        return *backend_;
    }
    platform::Runtime& runtime() { return backend().runtime(); }
    // Ends the run as the player's program does (quit steps, then a flush); the next backend()
    // is a new run on the same preference folder.
    void Restart() { backend_.reset(); }

    // The sorted names of the files in the captures' folder.
    std::vector<std::string> ShotFiles() const {
        std::vector<std::string> names;
        std::error_code ec;
        if (!std::filesystem::is_directory(shots(), ec)) return names;
        for (const auto& entry : std::filesystem::directory_iterator(shots()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::optional<platform::RgbaImage> ReadShot(const std::string& name) const {
        return platform::LoadImageFile((shots() / name).string());
    }
    // Width and height from a PNG file's header, without decoding it; (0, 0) when it is no PNG.
    std::pair<int, int> ShotSize(const std::string& name) const {
        std::FILE* file = std::fopen((shots() / name).string().c_str(), "rb");
        if (file == nullptr) return {0, 0};
        unsigned char header[24] = {};
        const std::size_t got = std::fread(header, 1, sizeof header, file);
        std::fclose(file);
        static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        if (got < sizeof header || std::memcmp(header, kSignature, sizeof kSignature) != 0) return {0, 0};
        auto be32 = [&](int at) {
            return int((unsigned(header[at]) << 24) | (unsigned(header[at + 1]) << 16) |
                       (unsigned(header[at + 2]) << 8) | unsigned(header[at + 3]));
        };
        return {be32(16), be32(20)};
    }
    // The stored integer under `key` as the next run reads it from the preference file.
    int StoredInt(const std::string& key) const {
        platform::PreferenceStore store(settings.preferenceFolder);
        return store.GetInt(key, -999);
    }
    bool Logged(std::string_view tag, std::string_view text) const {
        for (const LogLine& l : logLines)
            if (l.tag == tag && l.line.find(text) != std::string::npos) return true;
        return false;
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

}  // namespace tumbrix::capture_test
