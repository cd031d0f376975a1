// The desktop's system facts, read from SDL and the OS: screen and window sizes in drawable
// pixels, dpi, the whole window as safe area (or a previewed phone's), the monitor's current resolution,
// windowed resolution changes, the screen saver as sleep timeout, host name, system language (the locale
// environment), URL opening, quitting and the clipboard. Relies on an SdlWindow that outlives it. Quit only
// raises a flag that the frame loop reads.
#pragma once

#include <optional>
#include <string>

#include "platform/system/SystemFacts.h"

namespace platform::sdl {

class SdlWindow;

// A phone's screen shown on the desktop: its density and the edges its notches and bars take.
struct ScreenPreview {
    std::optional<float> dpi;  // empty: what the display reports
    // Pixels kept clear at each edge of the drawing surface (a notch, a camera hole, a home bar).
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
};

class SdlSystem final : public SystemFacts {
public:
    // Used when the video driver cannot tell (the offscreen driver, some virtual displays).
    static constexpr float kFallbackDpi = 96.0f;

    // `gameSize`: the window's size in window coordinates when the game chose it (its default),
    // empty when the player named it at start.
    SdlSystem(SdlWindow& window, std::optional<PixelSize> gameSize);

    PixelSize ScreenSize() const override;
    float Dpi() const override;
    PixelRect SafeArea() const override;
    PixelSize MonitorResolution() const override;
    PixelSize WindowSize() const override;
    bool IsFullScreen() const override;
    // In drawable pixels like every size here; leaves full screen first. Sizes below 1 pixel, or
    // above 16384, are refused with a log line.
    void SetWindowedResolution(int width, int height) override;
    // The player's whenever the window's size differs from the one the game last gave it: a
    // drag of its edge, a maximise, a window manager that kept or changed the size the game
    // asked for. Back to the game's when the window has that size again (a maximised window
    // restored).
    bool WindowSizedByPlayer() const override;
    SleepTimeout GetSleepTimeout() const override;
    void SetSleepTimeout(SleepTimeout timeout) override;
    int TargetFrameRate() const override { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond) override { targetFrameRate_ = framesPerSecond; }
    std::string DeviceName() const override;
    SystemLanguage Language() const override;
    bool IsWebBuild() const override { return false; }
    PlatformKind Platform() const override { return PlatformKind::Desktop; }
    void OpenURL(std::string_view url) override;
    void Quit() override { quitRequested_ = true; }
    void SetClipboardText(std::string_view text) override;
    std::string ClipboardText() const override;
    // The local calendar day from the system clock (localtime_r).
    CalendarDay Today() const override;

    bool quitRequested() const { return quitRequested_; }
    // Makes the desktop report a phone's density and safe area (the render tests' screens, a
    // developer's look at a phone's layout).
    void SetPreview(const ScreenPreview& preview) { preview_ = preview; }

private:
    // Drawable pixels per window coordinate (2 on a doubled high-DPI screen).
    float PixelScale() const;

    SdlWindow& window_;
    std::optional<PixelSize> gameSize_;  // window coordinates; empty: the player's from the start
    int targetFrameRate_ = -1;
    bool quitRequested_ = false;
    mutable bool dpiReported_ = false;
    ScreenPreview preview_;
};

}  // namespace platform::sdl
