// Shared set-up of the device tests: a headless backend (desktop or Android, mouse or not) in a
// fresh preference folder, the engine log captured, and helpers to run seconds of frames and to
// place a main camera. Relies on the headless backend only.
#pragma once

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/headless/HeadlessBackend.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Log.h"

namespace tumbrix::testing {

struct LogLine {
    std::string tag;
    std::string line;
};

class DeviceTest : public ::testing::Test {
protected:
    static constexpr const char* kDeviceClass = "com.corvane.android.device.DeviceManager";
    static constexpr const char* kConsentClass = "com.corvane.android.ad.ConsentPlugin";
    static constexpr const char* kShareClass = "com.corvane.android.device.ShareManager";

    void SetUp() override {
        std::string pattern =
            (std::filesystem::path(::testing::TempDir()) / "tumbrix-device-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        backend_.reset();
        std::filesystem::remove_all(folder_);
    }

    platform::HeadlessSettings Settings(platform::PlatformKind platform = platform::PlatformKind::Desktop,
                                        bool mouse = true) const {
        platform::HeadlessSettings s;
        s.preferenceFolder = folder_ / "prefs";
        s.resourceRoot = folder_;
        s.platform = platform;
        s.mousePresent = mouse;
        s.fixedDeltaTime = 0.25f;  // exact in binary, so seconds add up without drift
        return s;
    }
    // A fresh install each time: the preferences of an earlier Start in the same test are gone.
    platform::HeadlessBackend& Start(const platform::HeadlessSettings& settings) {
        backend_.reset();
        std::filesystem::remove_all(settings.preferenceFolder);
        backend_ = std::make_unique<platform::HeadlessBackend>(settings);
        return *backend_;
    }
    platform::HeadlessBackend& Start(platform::PlatformKind platform = platform::PlatformKind::Desktop,
                                     bool mouse = true) {
        return Start(Settings(platform, mouse));
    }
    platform::HeadlessBackend& backend() { return *backend_; }
    platform::RecordingSystem& system() { return backend_->system(); }
    platform::RecordingJavaBridge& java() { return backend_->java(); }

    void RunSeconds(float seconds) {
        backend_->RunFrames(int(std::lround(seconds / backend_->fixedDeltaTime())));
    }
    platform::Camera* AddMainCamera() {
        auto* camera = backend_->runtime().CreateObject("Main Camera")->AddComponent<platform::Camera>();
        camera->taggedMain = true;
        return camera;
    }
    // The window, the game's screen and the monitor as a desktop would report them.
    void SetWindow(int width, int height) {
        system().facts.windowSize = {width, height};
        system().facts.screenSize = {width, height};
    }

    bool Logged(std::string_view tag, std::string_view fragment) const {
        for (const LogLine& l : log_) {
            if (l.tag == tag && l.line.find(fragment) != std::string::npos) return true;
        }
        return false;
    }

    std::filesystem::path folder_;
    std::vector<LogLine> log_;
    platform::ScopedLogSink sink_{[this](std::string_view tag, std::string_view line) {
        log_.push_back({std::string(tag), std::string(line)});
    }};
    std::unique_ptr<platform::HeadlessBackend> backend_;
};

}  // namespace tumbrix::testing
