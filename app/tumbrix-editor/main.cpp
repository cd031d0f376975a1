// tumbrix-editor: the map editor program. Parses its options, makes the same backend as the game
// (the SDL window by default, the headless one with --headless), sets up what the game reads at
// start (level resources, localization table, scenes) through the game's own start-up and opens
// the "MapEditor" scene on --level NAME or the editor's first level. Exit codes: 0 done, 1 the
// backend or the screenshot failed, 2 a bad command line.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/tumbrix-editor/AuthoringFolder.h"
#include "app/tumbrix-editor/EditorOptions.h"
#include "app/tumbrix/GameSetup.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdl/SdlBackend.h"
#include "scenes/MapEditor.h"

namespace {

int RunWindow(const tumbrix::app::Options& options) {
    platform::sdl::BackendConfig config;
    // A program of its own beside the game: its own title, and its own class for the dock.
    config.title = "Tumbrix Level Editor";
    config.windowClass = "com.marrowfen.tumbrix-editor";
    config.width = options.windowWidth;
    config.height = options.windowHeight;
    config.prefsFolder = options.prefs;
    const std::optional<tumbrix::app::GameData> data =
        tumbrix::app::FindGameData(options, "tumbrix-editor", true);
    if (!data) return 1;
    config.resourcesFolder = data->resources;
    config.generatedFolder = data->generated;
    auto backend = platform::sdl::SdlBackend::Create(config);
    if (!backend) return 1;
    tumbrix::app::StartGame(backend->runtime(), options);
    return backend->Run(platform::sdl::RunLimits{options.frames, options.screenshot});
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const tumbrix::app::EditorParseResult parsed = tumbrix::app::ParseEditorOptions(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "tumbrix-editor: %s\n(tumbrix-editor --help lists the options)\n",
                     parsed.error.c_str());
        return 2;
    }
    const tumbrix::app::Options& options = parsed.options;
    if (options.help) {
        std::fputs(tumbrix::app::EditorUsage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(tumbrix::app::EditorVersionLine().c_str(), stdout);
        return 0;
    }
    if (!tumbrix::app::CheckStartScene(options)) return 2;
    if (const std::string where = tumbrix::app::ChooseAuthoringFolder(); !where.empty())
        std::fprintf(stderr, "%s\n", where.c_str());
    tumbrix::SetMapEditorLevel(parsed.level);
    return options.headless ? tumbrix::app::RunHeadless(options, "tumbrix-editor") : RunWindow(options);
}
