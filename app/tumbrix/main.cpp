// tumbrix: the game program. Parses the options, makes the backend (the SDL window by default,
// the headless one with --headless), sets up what the game reads at start (level resources,
// localization table), registers the scenes in build order and runs from "Boot" or --scene.
// Each scene load writes "scene: NAME" to stderr. Exit codes: 0 done, 1 the backend or the
// screenshot failed (or --autoplay did not complete the level), 2 a bad command line.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/tumbrix/AutoPlay.h"
#include "app/tumbrix/GameSetup.h"
#include "app/tumbrix/Options.h"
#include "app/tumbrix/Recording.h"
#include "levels/FileManager.h"
#include "levels/PlayerLevels.h"
#include "levels/PreferenceKeys.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/store/PreferenceStore.h"

namespace {

using tumbrix::app::Options;

int RunWindow(const Options& given) {
    Options options = given;
    tumbrix::app::RunSession session;
    if (!session.Prepare(options)) return 1;
    platform::sdl::BackendConfig config;
    config.width = options.windowWidth;
    config.height = options.windowHeight;
    config.sizeFromPlayer = options.windowGiven;
    config.fullscreen = options.fullscreen;
    config.prefsFolder = options.prefs;
    config.preferenceKeys = tumbrix::GamePreferenceKeys();
    const std::optional<tumbrix::app::GameData> data = tumbrix::app::FindGameData(options, "tumbrix", true);
    if (!data) return 1;
    config.resourcesFolder = data->resources;
    config.generatedFolder = data->generated;
    config.fixedDeltaTime = options.fixedDt;
    // The boot badge shows while the rest of the pictures load; any other first scene gets all of
    // them before its first frame (read while the window opens).
    if (tumbrix::app::StartScene(options) == "Boot") config.loadingScene = "Boot";
    if (session.recording() || session.replaying()) {
        config.randomSeed = session.seed();
        config.paceFixedStep = !given.fixedDt;  // a player recording at the usual pace
    }
    auto backend = platform::sdl::SdlBackend::Create(config);
    if (!backend) return 1;
    platform::Runtime& runtime = backend->runtime();
    session.Begin(options, platform::PreferenceStore::Current().filePath().string());
    if (session.recording()) backend->RecordInput(session.journal());
    if (session.replaying()) backend->ReplayInput(&session.expected()->journal);
    tumbrix::app::StartGame(runtime, options);
    if (!options.autoplay && !session.recording() && !session.replaying())
        return backend->Run(platform::sdl::RunLimits{options.frames, options.screenshot});

    // The play-through drags like a player: its events join the window's in the input pump.
    tumbrix::app::AutoPlay autoplay(options.touch);
    if (options.autoplay)
        backend->SetInputSource(
            [&](std::vector<platform::InputEvent>& events) { autoplay.NextFrame(runtime, events); });
    for (;;) {
        const bool more = backend->Step();
        if (!session.AfterFrame(runtime, backend->framesRun())) break;
        if (!more || (options.frames && backend->framesRun() >= *options.frames)) break;
    }
    const int sessionCode = session.End(runtime, backend->framesRun());
    backend->RecordInput(nullptr);
    if (!options.screenshot.empty() && !backend->SaveScreenshot(options.screenshot)) return 1;
    backend->Finish();
    if (sessionCode != 0) return sessionCode;
    if (!options.autoplay) return 0;
    return autoplay.finished() ? autoplay.exitCode() : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const tumbrix::app::ParseResult parsed = tumbrix::app::ParseOptions(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "tumbrix: %s\n(tumbrix --help lists the options)\n", parsed.error.c_str());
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
    if (!tumbrix::app::CheckStartScene(options) || !tumbrix::app::CheckMyLevel(options)) return 2;
    tumbrix::FileManager::RemoveStaleSaveFiles(tumbrix::PlayerLevelsFolder());
    return options.headless ? tumbrix::app::RunHeadless(options) : RunWindow(options);
}
