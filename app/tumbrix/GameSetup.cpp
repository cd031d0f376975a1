// Game start-up shared by both backends: see GameSetup.h.
#include "app/tumbrix/GameSetup.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "frontend/GameText.h"
#include "levels/ResourceText.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Localization.h"
#include "scenes/GameScenes.h"

namespace tumbrix::app {
namespace {

std::string StartScene(const Options& options) {
  return options.scene.empty() ? std::string(GameScenes().front().name) : options.scene;
}

}  // namespace

bool CheckStartScene(const Options& options) {
  const std::string start = StartScene(options);
  bool known = false;
  std::string names;
  for (const SceneEntry& scene : GameScenes()) {
    known |= scene.name == start;
    names += (names.empty() ? "" : ", ") + std::string(scene.name);
  }
  if (!known) {
    std::fprintf(stderr, "tumbrix: no scene named \"%s\" (the scenes are %s)\n", start.c_str(), names.c_str());
    return false;
  }
  return true;
}

void StartGame(platform::Runtime& runtime, const Options& options) {
  const std::string start = StartScene(options);

  platform::Resources& resources = platform::Resources::Current();
  SetResourceRoot(resources.root().string());
  if (auto table = resources.ReadText("Localization"))
    platform::Localization::Current().LoadFromText(*table);
  else
    platform::Log("tumbrix", "no localization table in " + resources.root().string() + "; texts show their keys");
  ConnectCatalogueToLocalization();

  RegisterGameScenes(runtime, [](std::string_view name) {
    std::fprintf(stderr, "scene: %.*s\n", static_cast<int>(name.size()), name.data());
  });
  runtime.LoadSceneNow(start);
}

int RunHeadless(const Options& options) {
  namespace fs = std::filesystem;
  // A scripted or soak run must not touch the player's progress: unless --prefs names a folder,
  // it starts from a fresh one that is removed afterwards.
  fs::path temporaryPrefs;
  platform::HeadlessSettings settings;
  if (options.prefs.empty()) {
    temporaryPrefs = fs::temp_directory_path() / ("tumbrix-headless-" + std::to_string(::getpid()));
    settings.preferenceFolder = temporaryPrefs;
  } else {
    settings.preferenceFolder = options.prefs;
  }
  if (!options.resources.empty()) settings.resourceRoot = options.resources;
  if (options.fixedDt) settings.fixedDeltaTime = *options.fixedDt;
  settings.screenSize = {options.windowWidth, options.windowHeight};
  {
    platform::HeadlessBackend backend(settings);
    StartGame(backend.runtime(), options);
    while (!backend.quitRequested() && !(options.frames && backend.framesRun() >= *options.frames))
      backend.RunFrames(1);
    backend.Shutdown();
  }
  if (!temporaryPrefs.empty()) {
    std::error_code ignored;
    fs::remove_all(temporaryPrefs, ignored);
  }
  return 0;
}

}  // namespace tumbrix::app
