// tumbrix for the browser: the page's ?args=... arrive as the command line. A page run waits
// for the saves to be read back from IndexedDB, then makes the web backend, sets the game up as
// the desktop program does and hands the frames to requestAnimationFrame; main returns at once
// and the page keeps the game running. --autoplay plays the level's route through touches (the
// page's test drives it); --headless runs the whole game without a page (node), as on the
// desktop, for replays of desktop recordings. Each scene load logs "scene: NAME".
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/tumbrix/AutoPlay.h"
#include "app/tumbrix/GameSetup.h"
#include "app/tumbrix/Options.h"
#include "levels/PreferenceKeys.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/web/WebBackend.h"

#ifdef TUMBRIX_WEB_FRAME_PROBE
#include "bench/AllocationCounter.h"

// The benchmark build only (bench/web_frame.mjs reads it): each frame's main-thread time and
// heap allocations, into a ring the page keeps.
// clang-format off
EM_JS(void, ProbeFrame, (double ms, double allocations), {
    if (!Module.tumbrixProbe) Module.tumbrixProbe = {ms: new Float64Array(1024), allocations: new Float64Array(1024), count: 0};
    var p = Module.tumbrixProbe;
    p.ms[p.count % 1024] = ms;
    p.allocations[p.count % 1024] = allocations;
    p.count++;
});
// clang-format on
#endif

namespace {

using tumbrix::app::Options;

// Where the page's packed data sits in the in-memory file system.
constexpr const char* kResources = "/game/Resources";
constexpr const char* kGenerated = "/game/Generated";

struct PageGame {
    Options options;
    std::unique_ptr<platform::web::WebBackend> backend;
    std::optional<tumbrix::app::AutoPlay> autoplay;
    bool failed = false;
};

PageGame& Game() {
    static PageGame game;
    return game;
}

void Stop(const char* why) {
    platform::Log("web", why);
    emscripten_cancel_main_loop();
}

void Frame() {
    PageGame& game = Game();
    if (!game.backend) {
        bool kept = false;
        if (!platform::web::SavesLoaded(kept)) return;  // the browser is still reading them back
        platform::web::BackendConfig config;
        config.preferenceKeys = tumbrix::GamePreferenceKeys();
        config.resourcesFolder = kResources;
        config.generatedFolder = kGenerated;
        if (tumbrix::app::StartScene(game.options) == "Boot") config.loadingScene = "Boot";
        if (game.options.fixedDt) config.randomSeed = 1;
        game.backend = platform::web::WebBackend::Create(config);
        if (!game.backend) {
            Stop("the game cannot start in this browser");
            return;
        }
        tumbrix::app::StartGame(game.backend->runtime(), game.options);
        if (game.options.autoplay) {
            game.autoplay.emplace(game.options.touch);
            platform::Runtime& runtime = game.backend->runtime();
            game.backend->SetInputSource([&game, &runtime](std::vector<platform::InputEvent>& events) {
                game.autoplay->NextFrame(runtime, events);
            });
        }
    }
#ifdef TUMBRIX_WEB_FRAME_PROBE
    const double started = emscripten_get_now();
    const std::size_t allocated = tumbrix::bench::AllocationCount();
    const bool more = game.backend->Step();
    ProbeFrame(emscripten_get_now() - started,
               static_cast<double>(tumbrix::bench::AllocationCount() - allocated));
#else
    const bool more = game.backend->Step();
#endif
    if (game.autoplay && game.autoplay->finished()) {
        game.backend->SetInputSource({});
        game.autoplay.reset();  // the page plays on from where the route ended
    }
    const bool limit = game.options.frames && game.backend->framesRun() >= *game.options.frames;
    if (!more || limit) {
        game.backend->Finish();
        Stop(more ? "frame limit reached" : "the game has ended");
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const tumbrix::app::ParseResult parsed = tumbrix::app::ParseOptions(args);
    if (!parsed.ok()) {
        std::printf("tumbrix: %s\n(tumbrix --help lists the options)\n", parsed.error.c_str());
        return 2;
    }
    const Options& options = parsed.options;
    if (options.help) {
        std::fputs(tumbrix::app::Usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(tumbrix::app::VersionLine().c_str(), stdout);
        return 0;
    }
    if (!tumbrix::app::CheckStartScene(options)) return 2;
    if (options.headless) return tumbrix::app::RunHeadless(options);
    Game().options = options;
    platform::web::StartLoadingSaves();
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}
