// GameManager: level choice and loading (with the missing-level notice as the fallback), board
// building, the roll handling that counts and tests for completion, pause, reset and the timed
// replay of the stored solution.
#include "play/GameManager.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "core/ShortestPath.h"
#include "levels/FileManager.h"
#include "levels/LevelControl.h"
#include "levels/LevelFileError.h"
#include "levels/LevelText.h"
#include "levels/MapName.h"
#include "levels/PlayerLevels.h"
#include "levels/TestPlay.h"
#include "platform/runtime/Assert.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Label.h"
#include "play/BoardBuild.h"
#include "play/CameraControl.h"
#include "play/CubeAction.h"
#include "play/DailyLevel.h"
#include "play/GUI_Manager.h"
#include "play/ReplayControls.h"

namespace tumbrix {
namespace {

// What makes a loaded board unplayable although the file reader took it; empty when playable.
std::string UnplayableBecause(const MapData& m) {
    if (m.boardSizeX < 1 || m.boardSizeY < 1)
        return "the board is " + std::to_string(m.boardSizeX) + " x " + std::to_string(m.boardSizeY) +
               " cells";
    if (m.cubeSize < kMinCubeSize || m.cubeSize > kMaxCubeSize)
        return "the block length is " + std::to_string(m.cubeSize);
    const auto orientation = [](const CubePosition& p) {
        return p.state >= kStateStanding && p.state <= kStateAlongY;
    };
    if (!orientation(m.cubeStartPosition) || !orientation(m.cubeFinalPosition))
        return "the start or goal orientation is not 0, 1 or 2";
    const auto onBoard = [&](const CubePosition& p) { return m.data.Contains(p.x, p.y); };
    const auto where = [](const CubePosition& p) {
        return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
    };
    if (!onBoard(m.cubeStartPosition))
        return "the start " + where(m.cubeStartPosition) + " lies off the board";
    if (!onBoard(m.cubeFinalPosition))
        return "the goal " + where(m.cubeFinalPosition) + " lies off the board";
    return {};
}

}  // namespace

void GameManager::Start() {
    TUMBRIX_ASSERT(menuControl != nullptr,
                   "GameManager needs menuControl (the GUI_Manager) set in the scene");
    TUMBRIX_ASSERT(main != nullptr, "GameManager needs main (the CameraControl) set in the scene");
    TUMBRIX_ASSERT(playerCube != nullptr, "GameManager needs playerCube (the CubeAction) set in the scene");
    isPaused = false;
    stepCount = 0;
    if (!LoadLevel()) return;
    hasBoard_ = true;
    BuildBoard();
    playerCube->map = &map;
    playerCube->onRollStarted = [this](int direction) { OnBlockRolled(direction); };
    playerCube->Initial();
    main->standingHeight = static_cast<float>(map.cubeSize);
    main->Initial(map.boardSizeX, map.boardSizeY);
    menuControl->CreateMap(map);
}

bool GameManager::LoadLevel() {
    if (const TestPlay* test = TestPlay::Current()) {
        // The map editor's board, as it is on the editor's screen.
        played_ = PlayedLevel{PlayedLevel::Kind::TestPlay, 0, test->levelName};
        if (std::string problem = UnplayableBecause(test->board); !problem.empty()) {
            ShowMissingLevel(test->levelName, problem);
            return false;
        }
        map = test->board;
        return true;
    }
    LevelControl* progress = LevelControl::Instance();
    if (!progress->dailyDate.empty()) {
        // The day's board is grown here, the same for the date on every device.
        std::string problem;
        std::optional<MapData> daily = DailyBoard(progress->dailyDate, problem);
        if (!daily) {
            ShowMissingLevel("Daily " + progress->dailyDate, problem);
            return false;
        }
        map = std::move(*daily);
        played_ = PlayedLevel{PlayedLevel::Kind::Daily, 0, progress->dailyDate,
                              DailyDayNumber(progress->dailyDate).value_or(0)};
        return true;
    }
    const MapName::MapType set = progress->difficultType;
    std::int32_t index = progress->currentLevel;
    // Out-of-range indices load the set's first level; currentLevel itself stays as it is.
    if (index < 0 || index > MapName::LastLevelIndex(set)) index = 0;
    const bool own = !progress->playerLevel.empty();
    const std::string filename = own ? progress->playerLevel : MapName::Filename(set, index);
    // Records go under the index as chosen, not the corrected one: the level pages read them so.
    played_ = own ? PlayedLevel{PlayedLevel::Kind::PlayerLevel, 0, progress->playerLevel}
                  : PlayedLevel{PlayedLevel::Kind::SetLevel, progress->currentLevel, {}};
    try {
        // The player's own level is an outside file: read strictly, like any other.
        std::optional<MapData> loaded =
            own ? std::optional<MapData>(
                      FileManager::Load(FileManager::AddPath(PlayerLevelsFolder(), filename + ".json"), false)
                          .ToMapData())
                : MapData::Load(filename);
        if (!loaded) {
            ShowMissingLevel(filename, "there is no such level file");
            return false;
        }
        if (std::string problem = UnplayableBecause(*loaded); !problem.empty()) {
            ShowMissingLevel(filename, problem);
            return false;
        }
        map = std::move(*loaded);
        return true;
    } catch (const LevelFileError& e) {
        ShowMissingLevel(filename, e.Problem());
    } catch (const std::exception& e) {
        ShowMissingLevel(filename, e.what());
    }
    return false;
}

void GameManager::ShowMissingLevel(const std::string& filename, const std::string& problem) {
    platform::Log("GameManager", "level \"" + filename + "\" cannot be played: " + problem);
    // Nothing to play: the top bar goes, play stays paused, and the notice offers the way back.
    menuControl->GamePause(true);
    if (menuControl->topBar != nullptr) menuControl->topBar->SetActive(false);
    if (missingLevelLabel != nullptr) missingLevelLabel->SetText(filename);
    if (missingLevelNotice != nullptr) missingLevelNotice->SetActive(true);
}

void GameManager::BuildBoard() {
    BuildBoardObjects(runtime(), map, GroundPrefab, BoxPrefab);
}

void GameManager::SelectPlayer(bool state) {
    if (isPaused || !hasBoard_) return;
    playerCube->DrawSelectionImage(state);
}

void GameManager::Roll(int direction) {
    if (isPaused || !hasBoard_) return;
    if (playerCube->isRotating) {
        // Pressed in the tenth of a second a roll animates: kept (the first one only) and made
        // when the block rests, instead of being refused and counted for nothing. Undos kept
        // first stay first: a roll pressed behind them is dropped.
        if (keptRoll_ < 0 && keptUndos_ == 0) keptRoll_ = direction;
        return;
    }
    MakeRoll(direction);
}

void GameManager::MakeRoll(int direction) {
    playerCube->Roll(direction);
    const bool refused = !playerCube->isRotating;
    if (refused) playerCube->Bump(direction);
    playerCube->StopHintPulse();
    // A refused roll counts too: the player made the move. The bump and the counter say so.
    ++stepCount;
    menuControl->setCountLabel(stepCount);
    if (refused) menuControl->PulseCount();
    menuControl->OnRollRequested();
    AfterMove();
}

void GameManager::Update() {
    if ((keptRoll_ < 0 && keptUndos_ == 0) || !hasBoard_) return;
    if (isPaused) {
        keptRoll_ = -1;
        keptUndos_ = 0;
        return;
    }
    if (playerCube->isRotating) return;
    if (keptUndos_ > 0) {
        --keptUndos_;
        Undo();
        return;
    }
    const int direction = keptRoll_;
    keptRoll_ = -1;
    MakeRoll(direction);
}

void GameManager::OnBlockRolled(int direction) {
    if (replaying_) {
        // A replay's rolls are not the player's; the overview map follows them all the same.
        menuControl->UpdateCubePosition(playerCube->position);
        return;
    }
    moves_.push_back(direction);
    if (undoing_) {
        route_.pop_back();
    } else {
        route_.push_back(direction);
    }
}

void GameManager::AfterMove() {
    const CubePosition at = playerCube->position;
    menuControl->UpdateCubePosition(at);
    const CubePosition& goal = map.cubeFinalPosition;
    if (at.x == goal.x && at.y == goal.y && at.state == goal.state) menuControl->GameCompleted();
}

bool GameManager::Undo() {
    if (isPaused || !hasBoard_ || route_.empty()) return false;
    if (playerCube->isRotating) {
        // As with a roll: kept and made as soon as the block rests. The route already holds
        // where the roll under way ends, so each kept undo has a roll of its own to take back.
        if (keptRoll_ >= 0 || keptUndos_ >= static_cast<int>(route_.size())) return false;
        ++keptUndos_;
        return true;
    }
    // Every roll is undone by the opposite one: the block passes over the same cells back.
    const int back = (route_.back() + 2) % 4;
    undoing_ = true;
    playerCube->Roll(back);
    undoing_ = false;
    if (!playerCube->isRotating) {
        platform::Log("GameManager", "the block could not roll back along its route");
        return false;
    }
    playerCube->StopHintPulse();
    playerCube->DrawSelectionImage(false);
    // An undo is a move of its own: taking a slip back never buys stars.
    ++stepCount;
    menuControl->setCountLabel(stepCount);
    menuControl->OnRollRequested();
    AfterMove();
    return true;
}

int GameManager::Hint() {
    if (isPaused || !hasBoard_) return -1;
    // From where the block is now (its position is already the destination during a roll), so
    // the hint is right after any detour.
    const ShortestRoute shortest = FindShortestRoute(map, playerCube->position);
    if (!shortest.reachable || shortest.path.empty()) {
        menuControl->ShowHintUnreachable();
        return -1;
    }
    const int direction = shortest.path.front();
    playerCube->PulseHint(direction, kHintSeconds);
    stepCount += kHintCost;
    menuControl->setCountLabel(stepCount);
    return direction;
}

void GameManager::ViewHome() {
    main->Home();
}

void GameManager::GamePause(bool state) {
    isPaused = state;
    if (state) {
        keptRoll_ = -1;  // a pause drops a kept roll or undo
        keptUndos_ = 0;
    }
    if (state && hasBoard_) playerCube->DrawSelectionImage(false);
}

void GameManager::Reset() {
    if (!hasBoard_) return;
    stepCount = 0;
    keptRoll_ = -1;
    keptUndos_ = 0;
    route_.clear();
    moves_.clear();
    menuControl->setCountLabel(stepCount);
    playerCube->StopHintPulse();
    playerCube->Home();
    menuControl->UpdateCubePosition(playerCube->position);
}

void GameManager::PlaySolution() {
    GamePause(true);
    if (!hasBoard_) return;
    StartRoutine(RunSolution());
}

platform::Routine GameManager::ReplayMoves() {
    replaying_ = true;
    if (replayControls != nullptr) {
        replayControls->Play(moves_, "k_myRoute");
        while (replayControls->running()) co_await platform::NextFrame{};
    } else {
        co_await playerCube->RollSequence(moves_);
    }
    replaying_ = false;
}

platform::Routine GameManager::RunSolution() {
    co_await platform::WaitSeconds{0.8f};
    Reset();
    // The block rolls by itself: nothing is counted and the goal is not tested.
    replaying_ = true;
    if (replayControls != nullptr) {
        // The same pace, with pause, steps both ways and speed.
        replayControls->Play(map.path, "k_replaySolution");
        while (replayControls->running()) co_await platform::NextFrame{};
    } else {
        co_await platform::WaitSeconds{0.5f};
        co_await playerCube->AutoRotate();
    }
    replaying_ = false;
    menuControl->PlaySolutionCompleted();
}

}  // namespace tumbrix
