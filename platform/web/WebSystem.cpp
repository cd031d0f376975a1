// WebSystem: each service is a few lines of the page's own JavaScript (EM_JS); the page's
// shell (index.html) keeps the clipboard text it has seen in Module.tumbrixClipboard.
#include "platform/web/WebSystem.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "platform/runtime/Log.h"

namespace platform::web {
namespace {

// clang-format off
EM_JS(void, PageSafeInsets, (float* out), {
    var probe = document.getElementById("safe-area");
    var style = probe ? getComputedStyle(probe) : null;
    var names = ["paddingTop", "paddingRight", "paddingBottom", "paddingLeft"];
    for (var i = 0; i < 4; i++) HEAPF32[(out >> 2) + i] = style ? (parseFloat(style[names[i]]) || 0) : 0;
});
EM_JS(int, PageScreenWidth, (), { return (screen.width * (window.devicePixelRatio || 1)) | 0; });
EM_JS(int, PageScreenHeight, (), { return (screen.height * (window.devicePixelRatio || 1)) | 0; });
EM_JS(int, PageIsFullScreen, (), { return document.fullscreenElement ? 1 : 0; });
EM_JS(char*, PageLanguage, (), {
    var tag = (navigator.languages && navigator.languages[0]) || navigator.language || "";
    var size = lengthBytesUTF8(tag) + 1;
    var out = _malloc(size);
    stringToUTF8(tag, out, size);
    return out;
});
EM_JS(void, PageOpenLink, (const char* url), {
    var address = UTF8ToString(url);
    var opened = window.open(address, "_blank", "noopener");
    if (!opened) console.log("system: the browser kept the link from opening: " + address);
});
EM_JS(void, PageWriteClipboard, (const char* text), {
    var value = UTF8ToString(text);
    Module.tumbrixClipboard = value;
    if (navigator.clipboard && navigator.clipboard.writeText)
        navigator.clipboard.writeText(value).catch(function(e) { console.log("system: clipboard write refused: " + e); });
});
EM_JS(char*, PageClipboard, (), {
    var value = Module.tumbrixClipboard || "";
    var size = lengthBytesUTF8(value) + 1;
    var out = _malloc(size);
    stringToUTF8(value, out, size);
    return out;
});
EM_JS(void, PageKeepAwake, (int on), {
    if (!("wakeLock" in navigator)) return;
    Module.tumbrixWantAwake = !!on;
    if (on && !Module.tumbrixWakeLock && document.visibilityState === "visible") {
        navigator.wakeLock.request("screen").then(function(lock) {
            Module.tumbrixWakeLock = lock;
            lock.addEventListener("release", function() { Module.tumbrixWakeLock = null; });
        }).catch(function(e) { console.log("system: no wake lock: " + e); });
    } else if (!on && Module.tumbrixWakeLock) {
        Module.tumbrixWakeLock.release();
        Module.tumbrixWakeLock = null;
    }
});
EM_JS(int, PageShare, (const char* title, const char* text, const char* url), {
    var data = {title: UTF8ToString(title), text: UTF8ToString(text), url: UTF8ToString(url)};
    if (!navigator.share || (navigator.canShare && !navigator.canShare(data))) return 0;
    navigator.share(data).catch(function(e) { console.log("system: sharing ended: " + e); });
    return 1;
});
// clang-format on

std::string TakeString(char* text) {
    std::string value = text ? text : "";
    std::free(text);
    return value;
}

}  // namespace

void WebSystem::SetCanvas(int width, int height, float pixelsPerCssPixel) {
    width_ = width;
    height_ = height;
    scale_ = pixelsPerCssPixel;
}

PixelRect WebSystem::SafeArea() const {
    float inset[4] = {0, 0, 0, 0};  // top, right, bottom, left in CSS pixels
    PageSafeInsets(inset);
    const float top = inset[0] * scale_, right = inset[1] * scale_;
    const float bottom = inset[2] * scale_, left = inset[3] * scale_;
    // Bottom-left origin, like every rectangle of the game's screen.
    return {left, bottom, std::max(0.0f, width_ - left - right), std::max(0.0f, height_ - top - bottom)};
}

PixelSize WebSystem::MonitorResolution() const {
    return {PageScreenWidth(), PageScreenHeight()};
}

bool WebSystem::IsFullScreen() const {
    return PageIsFullScreen() != 0;
}

void WebSystem::SetWindowedResolution(int width, int height) {
    platform::Log("system", "the page sizes the game; a windowed size of " + std::to_string(width) + "x" +
                                std::to_string(height) + " is left to it");
}

void WebSystem::SetSleepTimeout(SleepTimeout timeout) {
    sleep_ = timeout;
    PageKeepAwake(timeout == SleepTimeout::NeverSleep ? 1 : 0);
}

SystemLanguage WebSystem::Language() const {
    return LanguageFromLocale(TakeString(PageLanguage()));
}

void WebSystem::OpenURL(std::string_view url) {
    const std::string address(url);
    PageOpenLink(address.c_str());
}

void WebSystem::SetClipboardText(std::string_view text) {
    const std::string value(text);
    PageWriteClipboard(value.c_str());
}

CalendarDay WebSystem::Today() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &local) == nullptr) {
        platform::Log("system", "the page's clock cannot be read; today is taken as 2000-01-01");
        return CalendarDay{};
    }
    return CalendarDay{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

bool WebSystem::ShareLink(std::string_view title, std::string_view text, std::string_view link) {
    const std::string t(title), x(text), l(link);
    return PageShare(t.c_str(), x.c_str(), l.c_str()) != 0;
}

std::string WebSystem::ClipboardText() const {
    return TakeString(PageClipboard());
}

}  // namespace platform::web
