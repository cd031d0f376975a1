// GameCompleted: first cut; bodies follow.
#include "play/GameCompleted.h"

namespace tumbrix {

int GameCompleted::StarsFor(int, int) { return 0; }
void GameCompleted::Start() {}
platform::Routine GameCompleted::GameCompleteLoop() { co_return; }
void GameCompleted::CreateGameCompleteLoop() {}
void GameCompleted::ReplayLevel() {}
void GameCompleted::MainMenu() {}

}  // namespace tumbrix
