// The headless SystemFacts: every fact is a plain field the test (or the headless backend) sets,
// and every request the game makes is recorded in order for the test to check. Relies on
// nothing; it opens no URL, quits nothing and touches no clipboard.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/system/SystemFacts.h"

namespace platform {

struct SystemFactValues {
    PixelSize screenSize{1280, 720};
    float dpi = 96.0f;
    std::optional<PixelRect> safeArea;  // unset: the whole screen
    PixelSize monitorResolution{1920, 1080};
    PixelSize windowSize{1280, 720};
    bool windowSizedByPlayer = false;
    // A window manager that keeps the window as it is when the game asks for another size.
    bool refuseWindowResize = false;
    bool fullScreen = false;
    SleepTimeout sleepTimeout = SleepTimeout::SystemSetting;
    int targetFrameRate = -1;
    std::string deviceName = "headless";
    SystemLanguage language = SystemLanguage::English;
    bool webBuild = false;
    PlatformKind platform = PlatformKind::Desktop;
    CalendarDay today{2027, 1, 4};
};

class RecordingSystem final : public SystemFacts {
public:
    SystemFactValues facts;

    // What the game asked for, in order.
    std::vector<std::string> openedUrls;
    std::vector<PixelSize> windowedResolutionRequests;
    std::vector<SleepTimeout> sleepTimeoutRequests;
    std::vector<std::string> clipboardTexts;
    int quitRequests = 0;

    PixelSize ScreenSize() const override { return facts.screenSize; }
    float Dpi() const override { return facts.dpi; }
    PixelRect SafeArea() const override;
    PixelSize MonitorResolution() const override { return facts.monitorResolution; }
    PixelSize WindowSize() const override { return facts.windowSize; }
    bool IsFullScreen() const override { return facts.fullScreen; }
    // Recorded, and applied as a desktop window would: the window and the game's screen take
    // the new size, the size is the game's again and the game is no longer full-screen. With
    // refuseWindowResize only recorded.
    void SetWindowedResolution(int width, int height) override;
    bool WindowSizedByPlayer() const override { return facts.windowSizedByPlayer; }
    // The player drags the window's edge or maximises it: window and screen take the size, and it
    // is the player's.
    void PlayerResizesWindow(int width, int height);
    SleepTimeout GetSleepTimeout() const override { return facts.sleepTimeout; }
    void SetSleepTimeout(SleepTimeout timeout) override;
    int TargetFrameRate() const override { return facts.targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) override { facts.targetFrameRate = framesPerSecond; }
    std::string DeviceName() const override { return facts.deviceName; }
    SystemLanguage Language() const override { return facts.language; }
    bool IsWebBuild() const override { return facts.webBuild; }
    PlatformKind Platform() const override { return facts.platform; }
    void OpenURL(std::string_view url) override { openedUrls.emplace_back(url); }
    void Quit() override { ++quitRequests; }
    void SetClipboardText(std::string_view text) override { clipboardTexts.emplace_back(text); }
    CalendarDay Today() const override { return facts.today; }
    // Like a real clipboard: the text last set (a test may also put text there as a player's
    // other program would, by pushing it onto clipboardTexts).
    std::string ClipboardText() const override { return clipboardTexts.empty() ? "" : clipboardTexts.back(); }
    // With `shareSheet` set it stands for a platform with one (a phone's browser): the links
    // handed to it, as title, text and link.
    bool shareSheet = false;
    std::vector<std::vector<std::string>> sharedLinks;
    bool ShareLink(std::string_view title, std::string_view text, std::string_view link) override {
        if (!shareSheet) return false;
        sharedLinks.push_back({std::string(title), std::string(text), std::string(link)});
        return true;
    }
};

}  // namespace platform
