// Command-line parsing for tumbrix: see Options.h. Every bad value names the option and what
// was wrong, so "tumbrix --frames ten" says so instead of running forever.
#include "app/tumbrix/Options.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#ifndef TUMBRIX_VERSION
// Used when the build passes no TUMBRIX_VERSION; --version then prints "tumbrix 0.0". The macro
// has to be a string literal, because VersionLine appends it to a std::string.
#define TUMBRIX_VERSION "0.0"
#endif

namespace tumbrix::app {
namespace {

// Largest side --window accepts; the check and its error text both read it. Recording::FromJson
// repeats the limit as a plain 16384, so raise both together, or a run recorded in a larger window
// could not be replayed.
constexpr int kMaxWindowSide = 16384;
constexpr std::int64_t kMaxFrames = 1'000'000'000;

// Succeeds when the whole text is one number: "10x" stops at the x, before the end, and is
// refused. So are a leading "+", spaces, and values that do not fit 64 bits. After "10x" `out`
// already holds 10, so use it only when this returns true.
bool ParseInt64(std::string_view text, std::int64_t& out) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

bool ParseFloat(std::string_view text, float& out) {
    if (text.empty()) return false;
#if defined(__cpp_lib_to_chars)
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size() && std::isfinite(out);
#else
    // A library without floating-point from_chars (the browser build's): strtof on a copy, held
    // to the same plain decimal form (no sign, spaces or hexadecimal that strtof would take).
    if (text.front() == '+' || std::isspace(static_cast<unsigned char>(text.front())) ||
        text.find_first_of("xXpP") != std::string_view::npos)
        return false;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    out = std::strtof(copy.c_str(), &end);
    return errno == 0 && end == copy.c_str() + copy.size() && std::isfinite(out);
#endif
}

// Splits at the first x of either case: "1280x720" gives 1280 and 720, while "1280x720x2" leaves
// "720x2" as the height, which ParseInt64 refuses. Both outputs are written after every check has
// passed, so a bad size leaves the caller's values as they were.
bool ParseSize(std::string_view text, int& width, int& height) {
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    std::int64_t w = 0, h = 0;
    if (!ParseInt64(text.substr(0, x), w) || !ParseInt64(text.substr(x + 1), h)) return false;
    // Checked while still 64 bits wide, so that a huge number cannot wrap into the valid range
    // when it is narrowed to int below.
    if (w < 1 || h < 1 || w > kMaxWindowSide || h > kMaxWindowSide) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

// Gives the position in kSets: "Before" is 0 and "veryhard" is 4. The order of the table is
// therefore part of the result, and the loop bound of 5 has to follow its length.
std::optional<std::int32_t> SetByName(std::string_view name) {
    static constexpr std::string_view kSets[] = {"Before", "Easy", "Normal", "Hard", "VeryHard"};
    for (std::int32_t i = 0; i < 5; ++i) {
        const std::string_view set = kSets[i];
        // The sizes are compared first because std::equal reads as many characters of `name` as
        // `set` has: without this a short name would be read past its end, and "EasyX" would match
        // "Easy".
        if (set.size() == name.size() && std::equal(set.begin(), set.end(), name.begin(), [](char a, char b) {
                // std::tolower is undefined for negative values other than EOF, which a plain char
                // can hold for non-ASCII bytes; hence the casts.
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            }))
            return i;
    }
    return std::nullopt;
}

ParseResult ParseOptions(std::span<const std::string_view> args) {
    ParseResult result;
    Options& o = result.options;
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };

    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        auto flag = [&]() {
            if (inlineValue) result.error = std::string(name) + " takes no value";
            return !inlineValue;
        };
        auto value = [&](std::string_view& out) {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) {
                result.error = std::string(name) + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string_view v;

        if (name == "--help" || name == "-h") {
            if (!flag()) return result;
            o.help = true;
        } else if (name == "--version") {
            if (!flag()) return result;
            o.version = true;
        } else if (name == "--headless") {
            if (!flag()) return result;
            o.headless = true;
        } else if (name == "--fullscreen") {
            if (!flag()) return result;
            o.fullscreen = true;
        } else if (name == "--scene") {
            if (!value(v)) return result;
            if (v.empty()) return fail("--scene needs a scene name");
            o.scene = v;
        } else if (name == "--frames") {
            if (!value(v)) return result;
            std::int64_t n = 0;
            if (!ParseInt64(v, n) || n < 1 || n > kMaxFrames)
                return fail("--frames needs a whole number from 1 to " + std::to_string(kMaxFrames) +
                            ", not \"" + std::string(v) + "\"");
            o.frames = n;
        } else if (name == "--screenshot") {
            if (!value(v)) return result;
            if (v.empty()) return fail("--screenshot needs a file name");
            o.screenshot = v;
        } else if (name == "--window") {
            if (!value(v)) return result;
            if (!ParseSize(v, o.windowWidth, o.windowHeight))
                return fail("--window needs WIDTHxHEIGHT with each side from 1 to " +
                            std::to_string(kMaxWindowSide) + ", not \"" + std::string(v) + "\"");
            o.windowGiven = true;
        } else if (name == "--prefs") {
            if (!value(v)) return result;
            if (v.empty()) return fail("--prefs needs a folder");
            o.prefs = v;
        } else if (name == "--resources") {
            if (!value(v)) return result;
            if (v.empty()) return fail("--resources needs a folder");
            o.resources = v;
        } else if (name == "--fixed-dt") {
            if (!value(v)) return result;
            float dt = 0.0f;
            if (!ParseFloat(v, dt) || !(dt >= Options::kMinFixedDt) || dt > 1.0f)
                return fail("--fixed-dt needs seconds from 0.0001 to 1, not \"" + std::string(v) + "\"");
            o.fixedDt = dt;
        } else if (name == "--set") {
            if (!value(v)) return result;
            if (!SetByName(v))
                return fail("--set needs one of Before, Easy, Normal, Hard, VeryHard, not \"" +
                            std::string(v) + "\"");
            o.set = v;
        } else if (name == "--level") {
            if (!value(v)) return result;
            std::int64_t n = 0;
            if (!ParseInt64(v, n) || n < 0 || n > 9999)
                return fail("--level needs a level index from 0 to 9999, not \"" + std::string(v) + "\"");
            o.level = static_cast<std::int32_t>(n);
        } else if (name == "--my-level") {
            if (!value(v)) return result;
            if (v.empty()) return fail("--my-level needs the name of one of your levels");
            o.myLevel = v;
        } else if (name == "--autoplay") {
            if (!flag()) return result;
            o.autoplay = true;
        } else if (name == "--capture-folder") {
            if (!value(v)) return result;
            if (v.empty()) return fail("--capture-folder needs a folder");
            o.captureFolder = v;
        } else if (name == "--touch") {
            if (!flag()) return result;
            o.touch = true;
        } else if (name == "--record") {
            if (!value(v)) return result;
            if (v.empty()) return fail("--record needs a file name");
            o.record = v;
        } else if (name == "--replay") {
            if (!value(v)) return result;
            if (v.empty()) return fail("--replay needs a file name");
            o.replay = v;
        } else {
            return fail("unknown option \"" + std::string(arg) + "\"");
        }
    }

    if (o.touch && !o.autoplay) return fail("--touch goes with --autoplay (it plays with a finger)");
    if (o.autoplay && !o.scene.empty() && o.scene != "GameScene")
        return fail("--autoplay plays the level in GameScene, not in \"" + o.scene + "\"");
    if (!o.myLevel.empty()) {
        if (!o.set.empty() || o.level)
            return fail("--my-level plays one of your own levels, not a set's (--set, --level)");
        if (!o.scene.empty() && o.scene != "GameScene")
            return fail("--my-level plays the level in GameScene, not in \"" + o.scene + "\"");
        if (!o.record.empty() || !o.replay.empty())
            return fail("--my-level is not recorded: a recording plays a set's level");
    }
    if (!o.replay.empty()) {
        if (!o.record.empty()) return fail("--replay and --record do not go together");
        if (o.autoplay) return fail("--replay plays the recorded input; it does not go with --autoplay");
        if (!o.scene.empty() || !o.set.empty() || o.level || o.fixedDt || o.frames || o.windowGiven)
            return fail(
                "--replay takes the scene, level, window size, time step and frames from the recording");
    }
    if (o.headless && !o.screenshot.empty())
        return fail("--screenshot needs the window: a --headless run draws no pixels");
    return result;
}

std::string Usage() {
    return "usage: tumbrix [options]\n"
           "\n"
           "Plays Tumbrix in a window (the default) or on the headless backend.\n"
           "\n"
           "  --headless            run the game without a window, sound or GPU\n"
           "  --scene NAME          start in scene NAME instead of the first one (Boot)\n"
           "  --frames N            quit after N frames\n"
           "  --screenshot FILE     write the last frame as a PNG file before quitting\n"
           "  --window WxH          window size (default 1280x720; the screen size when headless)\n"
           "  --fullscreen          start in full screen (F11 or Alt+Enter toggles it)\n"
           "  --prefs DIR           keep preferences in DIR instead of the per-user folder\n"
           "  --resources DIR       read packaged resources from DIR instead of the first of: beside the\n"
           "                        program, ../share/tumbrix, the XDG data folders\n"
           "  --fixed-dt SECONDS    advance every frame by SECONDS, for repeatable runs\n"
           "  --set NAME            play levels of set NAME (Before, Easy, Normal, Hard, VeryHard)\n"
           "  --level N             play level N of the set (counted from 0)\n"
           "  --my-level NAME       start in GameScene on your own level NAME, as My levels lists it\n"
           "                        (~/.local/share/tumbrix/levels/NAME.json)\n"
           "  --autoplay            start in GameScene and play the level's stored solution (a set's,\n"
           "                        or your own with --my-level) by dragging the block with the\n"
           "                        mouse, one line per roll, then quit\n"
           "                        (exit 0 when the level was completed, 1 when not)\n"
           "  --touch               with --autoplay: drag with a finger instead of the mouse\n"
           "  --record FILE         record the run (options, level, seed, preferences, every input event\n"
           "                        with its frame, state checkpoints) into FILE when it ends; the\n"
           "                        run takes a fixed time step (--fixed-dt, default 1/60 s)\n"
           "  --replay FILE         replay a recording, headless or in the window: the same frames\n"
           "                        with the recorded input; exit 1 with a line when the run diverges\n"
           "  --capture-folder DIR  a capture session: the scenes carry the capture tools (keys s, q\n"
           "                        and c save PNG files into DIR)\n"
           "  --help                show this text\n"
           "  --version             show the version\n"
           "\n"
           "Each scene load writes a line \"scene: NAME\" to stderr.\n";
}

std::string VersionLine() {
    return std::string("tumbrix ") + TUMBRIX_VERSION + "\n";
}

}  // namespace tumbrix::app
