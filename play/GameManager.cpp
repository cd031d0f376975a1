// GameManager: first cut; bodies follow.
#include "play/GameManager.h"

namespace tumbrix {

void GameManager::Start() {}
void GameManager::SelectPlayer(bool) {}
void GameManager::Roll(int) {}
void GameManager::ViewHome() {}
void GameManager::GamePause(bool state) { isPaused = state; }
void GameManager::Reset() {}
void GameManager::PlaySolution() {}
platform::Routine GameManager::RunSolution() { co_return; }
bool GameManager::LoadLevel() { return false; }
void GameManager::BuildBoard() {}
void GameManager::ShowMissingLevel(const std::string&, const std::string&) {}

}  // namespace tumbrix
