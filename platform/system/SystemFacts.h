// Facts about the machine and the few things the game asks of it: screen and window sizes, dpi,
// safe area, sleep timeout, frame rate, device name, system language, platform, URL opening,
// quitting, the clipboard. Relies on a backend installing one implementation as Current() at
// start-up (SystemFactsScope); RecordingSystem is the headless one. It never reads the system
// itself except through LanguageFromEnvironment, which a desktop backend uses.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Pixels: whole pixels of the game's screen, origin bottom-left (the safe area uses it too).

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

struct PixelRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool operator==(const PixelRect&) const = default;
};

// A day of the calendar where the player is (year, month 1-12, day 1-31).
struct CalendarDay {
    int year = 2000;
    int month = 1;
    int day = 1;
    friend bool operator==(const CalendarDay&, const CalendarDay&) = default;
};

enum class SleepTimeout { NeverSleep, SystemSetting };

// Which device implementation the game picks: the Android plugin, or the desktop's do-nothing one.
enum class PlatformKind { Desktop, Android };

// The device's language. Chinese comes in three: simplified (mainland China, Singapore),
// traditional (Taiwan, Hong Kong, Macao), and plain Chinese when the system does not say which.
enum class SystemLanguage {
    Unknown,  // "C", "POSIX", empty or not recognised
    English,
    ChineseSimplified,
    ChineseTraditional,
    Chinese,
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Czech,
    Danish,
    Dutch,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
};

std::string_view SystemLanguageName(SystemLanguage language);

// The language of a locale string: POSIX forms ("zh_TW.UTF-8", "pt_BR@euro") and BCP 47 forms
// ("zh-Hant-HK", "zh-Hans", "en-US"), letter case ignored. For Chinese a script subtag decides
// (Hans simplified, Hant traditional; also the old "CHS"/"CHT"), else the region (CN, SG
// simplified; TW, HK, MO traditional), else it is plain Chinese. Pure.
SystemLanguage LanguageFromLocale(std::string_view locale);

// The language a Linux program runs in, from the environment as gettext reads it: the first of
// LC_ALL, LC_MESSAGES, LANG that is set and not empty names the locale; LANGUAGE (a colon list)
// overrides it with its first entry we can name unless the locale is C or POSIX (any
// encoding). `getenv` is
// std::getenv by default; tests pass their own.
SystemLanguage LanguageFromEnvironment(const std::function<const char*(const char*)>& getenv = nullptr);

class SystemFacts {
public:
    virtual ~SystemFacts() = default;

    // The installed implementation. Asserts (aborts with a message) when none is installed.
    static SystemFacts& Current();
    static bool IsInstalled();

    virtual PixelSize ScreenSize() const = 0;  // the game's drawing surface
    virtual float Dpi() const = 0;
    virtual PixelRect SafeArea() const = 0;  // the part of the screen free of notches and bars
    virtual PixelSize MonitorResolution() const = 0;
    virtual PixelSize WindowSize() const = 0;
    virtual bool IsFullScreen() const = 0;
    // Makes the game windowed at width x height.
    virtual void SetWindowedResolution(int width, int height) = 0;
    // True when the window's present size is the player's own: they resized or maximised the
    // window, named its size when starting the game, or the window manager would not give it the
    // size the game asked for. False while the window has the size the game gave it (its default
    // or the last SetWindowedResolution). Always false where there is no window to size.
    virtual bool WindowSizedByPlayer() const = 0;
    virtual SleepTimeout GetSleepTimeout() const = 0;
    virtual void SetSleepTimeout(SleepTimeout timeout) = 0;
    // Frames per second the backend aims for; -1 is the platform's default.
    virtual int TargetFrameRate() const = 0;
    virtual void SetTargetFrameRate(int framesPerSecond) = 0;
    virtual std::string DeviceName() const = 0;
    virtual SystemLanguage Language() const = 0;
    virtual bool IsWebBuild() const = 0;
    virtual PlatformKind Platform() const = 0;
    virtual void OpenURL(std::string_view url) = 0;
    // Asks the app to end after the current frame.
    virtual void Quit() = 0;
    virtual void SetClipboardText(std::string_view text) = 0;
    // Today's date on the device's own calendar (its local time zone). The game asks this and
    // never reads a clock itself, so a test can set the day.
    virtual CalendarDay Today() const = 0;
    // Hands a link, with a title and a text, to the platform's own share sheet (the browser's
    // Web Share); false where there is none, and the caller does without it.
    virtual bool ShareLink(std::string_view /*title*/, std::string_view /*text*/, std::string_view /*link*/) {
        return false;
    }
    // The clipboard's text; empty when it holds none (or only something that is not text).
    virtual std::string ClipboardText() const = 0;
};

// Installs an implementation as Current() for its lifetime and puts back the previous one.
class SystemFactsScope {
public:
    explicit SystemFactsScope(SystemFacts& facts);
    ~SystemFactsScope();
    SystemFactsScope(const SystemFactsScope&) = delete;
    SystemFactsScope& operator=(const SystemFactsScope&) = delete;

private:
    SystemFacts* previous_;
};

}  // namespace platform
