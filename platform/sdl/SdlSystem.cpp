// Desktop system facts through SDL: see SdlSystem.h. Failures of the desktop (no dpi from the
// driver, no URL handler, no clipboard) log one line and take the stated fallback.
#include "platform/sdl/SdlSystem.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <ctime>

#include "platform/runtime/Log.h"
#include "platform/sdl/SdlWindow.h"

namespace platform::sdl {

namespace {
constexpr int kMaxWindowSide = 16384;
}

SdlSystem::SdlSystem(SdlWindow& window, std::optional<PixelSize> gameSize)
    : window_(window), gameSize_(gameSize) {}

// Uses heights alone: a drawable 2160 high in a window 1080 high gives 2. If either height is zero
// it returns 1, so the result is always above zero and SetWindowedResolution can divide by it.
float SdlSystem::PixelScale() const {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    window_.Size(ww, wh);
    window_.DrawableSize(dw, dh);
    return wh > 0 && dh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.0f;
}

PixelSize SdlSystem::ScreenSize() const {
    PixelSize size;
    window_.DrawableSize(size.width, size.height);
    return size;
}

float SdlSystem::Dpi() const {
    if (preview_.dpi) return *preview_.dpi;
    float diagonal = 0.0f;
    if (SDL_GetDisplayDPI(window_.DisplayIndex(), &diagonal, nullptr, nullptr) == 0 && diagonal > 0.0f &&
        std::isfinite(diagonal))
        return diagonal;
    if (!dpiReported_)
        platform::Log("sdl",
                      std::string("the display does not report its dpi (") + SDL_GetError() + "); using 96");
    dpiReported_ = true;
    return kFallbackDpi;
}

PixelRect SdlSystem::SafeArea() const {
    const PixelSize size = ScreenSize();
    const float width = static_cast<float>(size.width) - preview_.left - preview_.right;
    const float height = static_cast<float>(size.height) - preview_.top - preview_.bottom;
    if (width <= 0.0f || height <= 0.0f) return {0.0f, 0.0f, float(size.width), float(size.height)};
    return {preview_.left, preview_.bottom, width, height};
}

PixelSize SdlSystem::MonitorResolution() const {
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(window_.DisplayIndex(), &mode) != 0) {
        platform::Log("sdl", std::string("cannot read the monitor's resolution: ") + SDL_GetError());
        // Falls back to the window's drawable size; unlike in Dpi, each failed call logs.
        return ScreenSize();
    }
    return {mode.w, mode.h};
}

PixelSize SdlSystem::WindowSize() const {
    return ScreenSize();
}

bool SdlSystem::IsFullScreen() const {
    return window_.Fullscreen();
}

void SdlSystem::SetWindowedResolution(int width, int height) {
    // Checked before anything changes, so a refused size leaves both the window and gameSize_ as
    // they were.
    if (width < 1 || height < 1 || width > kMaxWindowSide || height > kMaxWindowSide) {
        platform::Log("sdl", "refused a window of " + std::to_string(width) + " x " + std::to_string(height) +
                                 " pixels");
        return;
    }
    // The request is in drawable pixels but SetWindowed takes window coordinates, hence the
    // division: 1920 x 1080 at scale 2 becomes 960 x 540. At scale 3 a width of 1 rounds to 0,
    // which max lifts back to 1.
    const float scale = PixelScale();
    const PixelSize size{std::max(1, static_cast<int>(std::lround(static_cast<float>(width) / scale))),
                         std::max(1, static_cast<int>(std::lround(static_cast<float>(height) / scale)))};
    // Keeps the size asked for, not the one obtained, so WindowSizedByPlayer can notice a window
    // manager that gave another. It also ends the "player's from the start" state of an empty
    // gameSize_.
    gameSize_ = size;
    window_.SetWindowed(size.width, size.height);
}

bool SdlSystem::WindowSizedByPlayer() const {
    if (!gameSize_) return true;
    PixelSize size;
    // Window coordinates, the unit of gameSize_; ScreenSize would differ from it on a scaled
    // display.
    window_.Size(size.width, size.height);
    return size != *gameSize_;
}

SleepTimeout SdlSystem::GetSleepTimeout() const {
    return SDL_IsScreenSaverEnabled() ? SleepTimeout::SystemSetting : SleepTimeout::NeverSleep;
}

void SdlSystem::SetSleepTimeout(SleepTimeout timeout) {
    if (timeout == SleepTimeout::NeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

std::string SdlSystem::DeviceName() const {
    char name[256] = {};
    // The last byte is held back and stays zero, because gethostname need not terminate a name it
    // cuts short.
    if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "desktop";
    return name;
}

SystemLanguage SdlSystem::Language() const {
    // gettext's reading of the environment, the one Linux programs share.
    const SystemLanguage fromEnvironment = LanguageFromEnvironment();
    if (fromEnvironment != SystemLanguage::Unknown) return fromEnvironment;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    SystemLanguage result = SystemLanguage::Unknown;
    // Only the first entry, the most preferred, is used. The country may be null: "pt" with "BR"
    // gives "pt_BR", without it just "pt".
    if (locales && locales[0].language) {
        std::string locale = locales[0].language;
        if (locales[0].country) locale += std::string("_") + locales[0].country;
        result = LanguageFromLocale(locale);
    }
    SDL_free(locales);
    return result;
}

void SdlSystem::OpenURL(std::string_view url) {
    // A string_view need not end in a zero byte, which SDL's C interface requires, so the text is
    // copied first.
    const std::string text(url);
    if (text.empty()) {
        platform::Log("sdl", "asked to open an empty URL; ignored");
        return;
    }
    if (SDL_OpenURL(text.c_str()) != 0) platform::Log("sdl", "cannot open " + text + ": " + SDL_GetError());
}

void SdlSystem::SetClipboardText(std::string_view text) {
    if (SDL_SetClipboardText(std::string(text).c_str()) != 0)
        platform::Log("sdl", std::string("cannot set the clipboard: ") + SDL_GetError());
}

std::string SdlSystem::ClipboardText() const {
    if (!SDL_HasClipboardText()) return {};
    char* text = SDL_GetClipboardText();
    // SDL hands over a buffer the caller must free, so the text is copied out before SDL_free.
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

CalendarDay SdlSystem::Today() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &local) == nullptr) {
        platform::Log("sdl", "the system clock cannot be read; today is taken as 2000-01-01");
        return CalendarDay{};
    }
    return CalendarDay{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace platform::sdl
