// Command-line parsing for tumbrix-editor: see EditorOptions.h. The game's parser checks every
// value; this file only keeps the options the editor has and takes --level for itself, since the
// game's --level is a number and the editor's a level name.
#include "app/tumbrix-editor/EditorOptions.h"

#include <array>
#include <vector>

#include "levels/ResourceText.h"

#ifndef TUMBRIX_VERSION
// Stands in when the build defines no version; the version line then reads "tumbrix-editor 0.0".
#define TUMBRIX_VERSION "0.0"
#endif

namespace tumbrix::app {
namespace {

// An option missing from both lists is refused here, before the game's parser sees it, so a game
// option the editor should also accept has to be added to one of them.
constexpr std::array<std::string_view, 4> kFlags = {"--headless", "--help", "-h", "--version"};
// Kept apart from the flags because these may use up the next argument as their value.
constexpr std::array<std::string_view, 5> kValued = {"--frames", "--screenshot", "--window", "--resources",
                                                     "--prefs"};

bool OneOf(std::string_view name, std::span<const std::string_view> names) {
    for (std::string_view n : names)
        if (n == name) return true;
    return false;
}

}  // namespace

// Walks the arguments once, keeping --level and collecting the rest in forGame for ParseOptions.
// The first error ends the walk, and options then still holds its defaults, so callers test ok()
// before using it.
EditorParseResult ParseEditorOptions(std::span<const std::string_view> args) {
    EditorParseResult result;
    std::vector<std::string_view> forGame;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        std::string_view name = arg;
        const auto eq = arg.find('=');
        // Only a "--" argument is split at "=", so "-h=1" keeps its whole text as the name and
        // ends up as an unknown option.
        const bool inlineValue = arg.starts_with("--") && eq != std::string_view::npos;
        if (inlineValue) name = arg.substr(0, eq);

        if (name == "--level") {
            std::string_view value;
            if (inlineValue) {
                value = arg.substr(eq + 1);
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                result.error = "--level needs a value";
                return result;
            }
            // Checked during parsing, so a bad name is a command-line error and the program stops
            // before anything is opened.
            if (!IsSafeResourcePath(value)) {
                result.error = "--level needs a level name such as 1-Easy/EasyBoard-0004, not \"" +
                               std::string(value) + "\"";
                return result;
            }
            // Copies the text out of the view; when --level is repeated, the last one stays.
            result.level = value;
        } else if (OneOf(name, kFlags)) {
            // Passes on the whole argument, including "=..." if there is one, and leaves judging
            // that to the game's parser.
            forGame.push_back(arg);
        } else if (OneOf(name, kValued)) {
            forGame.push_back(arg);
            // The value has to travel with its name: in "--frames 10" the "10" would otherwise be
            // the next argument looked at and be refused as unknown. With nothing following, the
            // bare name goes on alone.
            if (!inlineValue && i + 1 < args.size()) forGame.push_back(args[++i]);
        } else {
            result.error = "unknown option \"" + std::string(arg) + "\"";
            return result;
        }
    }

    ParseResult parsed = ParseOptions(forGame);
    if (!parsed.ok()) {
        result.error = std::move(parsed.error);
        return result;
    }
    result.options = std::move(parsed.options);
    // Set after the move above, which would overwrite both fields.
    result.options.scene = "MapEditor";
    result.options.storeLinks = false;
    return result;
}

// Written by hand, so a change to kFlags or kValued needs a matching change here.
std::string EditorUsage() {
    return "usage: tumbrix-editor [options]\n"
           "\n"
           "The map editor: paint a board, place the start and the goal, search for the solution,\n"
           "replay and test it, and save the level. Run from the repository root, it saves the\n"
           "game's own levels, Assets/Resources/NAME.json there; run anywhere else (as when\n"
           "installed) it saves to the player's levels folder, ~/.local/share/tumbrix/levels\n"
           "($XDG_DATA_HOME/tumbrix/levels), which the game lists under My levels.\n"
           "\n"
           "  --level NAME          open level NAME (e.g. 1-Easy/EasyBoard-0004); a new board\n"
           "                        of that name when there is no such level\n"
           "  --headless            run without a window, sound or GPU\n"
           "  --frames N            quit after N frames\n"
           "  --screenshot FILE     write the last frame as a PNG file before quitting\n"
           "  --window WxH          window size (default 1280x720; the screen size when headless)\n"
           "  --prefs DIR           keep preferences in DIR instead of the per-user folder\n"
           "  --resources DIR       read packaged levels from DIR instead of the first of: beside the\n"
           "                        program, ../share/tumbrix, the XDG data folders\n"
           "  --help                show this text\n"
           "  --version             show the version\n";
}

std::string EditorVersionLine() {
    return std::string("tumbrix-editor ") + TUMBRIX_VERSION + "\n";
}

}  // namespace tumbrix::app
