// Game start-up shared by both backends: see GameSetup.h.
#include "app/tumbrix/GameSetup.h"

#include <cstdio>
#include <string>

#include "levels/ResourceText.h"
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

  RegisterGameScenes(runtime, [](std::string_view name) {
    std::fprintf(stderr, "scene: %.*s\n", static_cast<int>(name.size()), name.data());
  });
  runtime.LoadSceneNow(start);
}

int RunHeadless(const Options&) {
  std::fprintf(stderr, "tumbrix: --headless arrives with the headless backend\n");
  return 1;
}

}  // namespace tumbrix::app
