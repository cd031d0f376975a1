// Game start-up shared by both backends: see GameSetup.h.
#include "app/tumbrix/GameSetup.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/tumbrix/AutoPlay.h"
#include "app/tumbrix/Recording.h"
#include "capture/CaptureFiles.h"
#include "frontend/GameText.h"
#include "levels/LevelControl.h"
#include "levels/MapName.h"
#include "levels/PlayerLevels.h"
#include "levels/PreferenceKeys.h"
#include "levels/ResourceText.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/resources/DataFolders.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/store/PrivateFolder.h"
#include "platform/ui/Localization.h"
#include "promotion/PromoteLink.h"
#include "scenes/CaptureObjects.h"
#include "scenes/GameScenes.h"

namespace tumbrix::app {

std::string StartScene(const Options& options) {
    if (options.scene.empty() && (options.autoplay || !options.myLevel.empty())) return "GameScene";
    return options.scene.empty() ? std::string(GameScenes().front().name) : options.scene;
}

namespace {

// --set and --level: the progress store's set and level, as the level pages set them.
void ChooseLevel(const Options& options) {
    if (!options.myLevel.empty()) {
        LevelControl::Instance()->playerLevel = options.myLevel;
        return;
    }
    if (options.set.empty() && !options.level) return;
    LevelControl* progress = LevelControl::Instance();
    if (const auto set = SetByName(options.set))
        progress->difficultType = static_cast<MapName::MapType>(*set);
    if (options.level) progress->currentLevel = *options.level;
}

}  // namespace

std::optional<GameData> FindGameData(const Options& options, std::string_view program, bool needGenerated) {
    const platform::DataSearch search = platform::DataSearchFromEnvironment();
    const auto find = [&](std::string_view name) -> std::optional<std::filesystem::path> {
        platform::DataFolderLookup lookup = platform::FindDataFolder(search, name);
        if (!lookup.found)
            std::fprintf(stderr, "%s\n",
                         platform::MissingDataFolderLine(program, name, lookup.looked).c_str());
        return lookup.found;
    };
    GameData data;
    if (!options.resources.empty()) {
        std::error_code error;
        if (!std::filesystem::is_directory(options.resources, error)) {
            std::fprintf(
                stderr, "%.*s: the resources folder %s %s\n", static_cast<int>(program.size()),
                program.data(), options.resources.c_str(),
                std::filesystem::exists(options.resources, error) ? "is not a folder" : "does not exist");
            return std::nullopt;
        }
        data.resources = options.resources;
    } else if (auto found = find("Resources")) {
        data.resources = *found;
    } else {
        return std::nullopt;
    }
    if (needGenerated) {
        auto found = find("Generated");
        if (!found) return std::nullopt;
        data.generated = *found;
    }
    return data;
}

bool CheckMyLevel(const Options& options) {
    if (options.myLevel.empty()) return true;
    const std::string folder = PlayerLevelsFolder();
    std::string names;
    for (const PlayerLevel& level : ListPlayerLevels(folder)) {
        if (level.name == options.myLevel) return true;
        names += (names.empty() ? "" : ", ") + level.name;
    }
    std::fprintf(stderr, "tumbrix: no level of yours named \"%s\" in %s (%s)\n", options.myLevel.c_str(),
                 folder.c_str(), names.empty() ? "there are none" : ("yours are " + names).c_str());
    return false;
}

bool CheckStartScene(const Options& options) {
    const std::string start = StartScene(options);
    bool known = false;
    std::string names;
    for (const SceneEntry& scene : GameScenes()) {
        // The loop doesn't stop at a match because it also gathers the names for the error
        // message.
        known |= scene.name == start;
        names += (names.empty() ? "" : ", ") + std::string(scene.name);
    }
    if (!known) {
        std::fprintf(stderr, "tumbrix: no scene named \"%s\" (the scenes are %s)\n", start.c_str(),
                     names.c_str());
        return false;
    }
    return true;
}

// Loading the scene comes after the rest of the setup, so the scene starts with the texts, the
// chosen level and the capture state in place.
void StartGame(platform::Runtime& runtime, const Options& options) {
    const std::string start = StartScene(options);

    platform::Resources& resources = platform::Resources::Current();
    SetResourceRoot(resources.root().string());
    // A missing table is only logged, and start-up goes on.
    if (auto table = resources.ReadText("Localization"))
        platform::Localization::Current().LoadFromText(*table);
    else
        platform::Log("tumbrix",
                      "no localization table in " + resources.root().string() + "; texts show their keys");
    ConnectCatalogueToLocalization();

    ChooseLevel(options);
    // Set in both cases, so a run without a capture folder turns the session flag off explicitly.
    SetCaptureSession(!options.captureFolder.empty());
    if (CaptureSession()) CaptureFiles::SetFolder(options.captureFolder);
    RegisterGameScenes(runtime, [](std::string_view name) {
        // A string_view need not end in a null character, so the length is passed along with the
        // pointer.
        std::fprintf(stderr, "scene: %.*s\n", static_cast<int>(name.size()), name.data());
    });
    runtime.LoadSceneNow(start);
    if (options.storeLinks) PromoteLink::Initial();
}

int RunHeadless(const Options& given, std::string_view program) {
    namespace fs = std::filesystem;
    Options options = given;
    RunSession session;
    if (!session.Prepare(options)) return 1;
    // A scripted or soak run must not touch the player's progress: unless --prefs names a folder,
    // it starts from a fresh one that is removed afterwards.
    // The folder is private (a random name, mode 0700) and goes when the run ends.
    platform::PrivateFolder temporaryPrefs;
    int exitCode = 0;
    platform::HeadlessSettings settings;
    if (options.prefs.empty()) {
        std::string error;
        temporaryPrefs = platform::PrivateFolder::Make("tumbrix-headless", error);
        if (temporaryPrefs.path().empty()) {
            std::fprintf(stderr, "tumbrix: no preference folder for the run: %s\n", error.c_str());
            return 1;
        }
        settings.preferenceFolder = temporaryPrefs.path();
    } else {
        settings.preferenceFolder = options.prefs;
    }
    settings.preferenceKeys = GamePreferenceKeys();
    const std::optional<GameData> data = FindGameData(options, program, false);
    if (!data) return 1;
    settings.resourceRoot = data->resources;
    if (options.fixedDt) settings.fixedDeltaTime = *options.fixedDt;
    settings.screenSize = {options.windowWidth, options.windowHeight};
    settings.randomSeed = session.seed();
    {
        platform::HeadlessBackend backend(settings);
        session.Begin(options, backend.preferences().filePath().string());
        if (session.recording()) backend.input().state.SetJournal(session.journal());
        if (session.replaying()) backend.ReplayJournal(session.expected()->journal);
        StartGame(backend.runtime(), options);
        AutoPlay autoplay(options.touch);
        std::vector<platform::InputEvent> events;
        while (!backend.quitRequested() && !(options.frames && backend.framesRun() >= *options.frames)) {
            if (options.autoplay) {
                events.clear();
                autoplay.NextFrame(backend.runtime(), events);
                if (!events.empty()) backend.Events(events);
            }
            backend.RunFrames(1);
            if (!session.AfterFrame(backend.runtime(), backend.framesRun())) break;
        }
        const int sessionCode = session.End(backend.runtime(), backend.framesRun());
        backend.input().state.SetJournal(nullptr);
        backend.Shutdown();
        if (options.autoplay) exitCode = autoplay.finished() ? autoplay.exitCode() : 1;
        if (sessionCode != 0) exitCode = sessionCode;
    }
    return exitCode;
}

}  // namespace tumbrix::app
