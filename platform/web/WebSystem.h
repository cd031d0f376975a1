// The browser's system facts and services: the canvas's drawing size, dpi from the page's
// device pixel ratio, the safe area from the page's CSS env() insets, the screen, the wake lock
// as sleep timeout (asked while the game wants the screen kept on), the page's language, links
// in a new tab, the clipboard (written through the page; read text is the last the page saw:
// a paste, a copy from the game, or what a tap found there), and "is a web build". Quit only
// raises a flag; a page cannot close itself.
#pragma once

#include <string>

#include "platform/system/SystemFacts.h"

namespace platform::web {

class WebSystem final : public SystemFacts {
public:
    // The canvas's size in drawing pixels and how many of them make one CSS pixel; set by the
    // backend every frame.
    void SetCanvas(int width, int height, float pixelsPerCssPixel);

    PixelSize ScreenSize() const override { return {width_, height_}; }
    float Dpi() const override { return 96.0f * scale_; }
    PixelRect SafeArea() const override;
    PixelSize MonitorResolution() const override;
    PixelSize WindowSize() const override { return {width_, height_}; }
    bool IsFullScreen() const override;
    // The page sizes the canvas; a windowed size is logged and left to it.
    void SetWindowedResolution(int width, int height) override;
    bool WindowSizedByPlayer() const override { return false; }
    SleepTimeout GetSleepTimeout() const override { return sleep_; }
    void SetSleepTimeout(SleepTimeout timeout) override;
    int TargetFrameRate() const override { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond) override { targetFrameRate_ = framesPerSecond; }
    std::string DeviceName() const override { return "web browser"; }
    SystemLanguage Language() const override;
    bool IsWebBuild() const override { return true; }
    PlatformKind Platform() const override { return PlatformKind::Desktop; }
    void OpenURL(std::string_view url) override;
    void Quit() override { quitRequested_ = true; }
    void SetClipboardText(std::string_view text) override;
    std::string ClipboardText() const override;
    // The page's local date (the browser's time zone).
    CalendarDay Today() const override;
    // The browser's Web Share sheet where it has one (a phone's); false elsewhere.
    bool ShareLink(std::string_view title, std::string_view text, std::string_view link) override;

    bool quitRequested() const { return quitRequested_; }

private:
    int width_ = 1, height_ = 1;
    float scale_ = 1.0f;
    SleepTimeout sleep_ = SleepTimeout::SystemSetting;
    int targetFrameRate_ = -1;
    bool quitRequested_ = false;
};

}  // namespace platform::web
