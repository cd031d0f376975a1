// GameManager: plays one level of the play scene: picks the level from the progress store, loads
// and builds its board under "Board", hands the board to the block, the camera rig and the
// overview map, takes roll requests (counted even when refused, ignored while paused), tests for
// completion after each roll, and replays the stored solution. Relies on LevelControl, MapName,
// MapData::Load and the play components it is wired to; it reads no input itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/MapData.h"
#include "levels/LevelControl.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectTemplate.h"
#include "platform/runtime/Routine.h"

namespace platform {
class Label;
class SceneObject;
}  // namespace platform

namespace tumbrix {

class GUI_Manager;
class CameraControl;
class CubeAction;
class ReplayControls;

class GameManager : public platform::Component {
public:
    // --- set in the scene ---
    GUI_Manager* menuControl = nullptr;
    platform::ObjectTemplate GroundPrefab;  // one ground tile; its top lies 1.5 above its origin
    platform::ObjectTemplate BoxPrefab;     // one obstacle box, a unit box centred on its origin
    CameraControl* main = nullptr;

    // The level's board, loaded at scene start; the block and the overview map point at it.
    MapData map;

    CubeAction* playerCube = nullptr;
    // Plays both replays with their controls; without one they play through by themselves.
    ReplayControls* replayControls = nullptr;

private:
    bool isPaused = false;

public:
    std::int32_t stepCount = 0;  // moves since the level started or was reset

    // Shown instead of the board when the level file is missing or unreadable (set in the scene;
    // the panel carries its own control back to "MainMenu"). The label gets the level's file name.
    platform::SceneObject* missingLevelNotice = nullptr;
    platform::Label* missingLevelLabel = nullptr;

    void Start() override;

    // Shows (true) or hides (false) the block's selection marks; nothing while paused.
    void SelectPlayer(bool state);
    // One roll request: ignored while paused. While a roll still animates (its tenth of a second)
    // the request is kept, one at most, and made as soon as the block rests; otherwise it goes to
    // the block, which rolls or, refused by the rules, bumps (a bump never holds a request up). Either way it
    // is counted (a refused roll pulses the counter), reported to the menus and tested for
    // completion.
    void Roll(int direction);
    // Makes a kept roll once the block rests.
    void Update() override;
    // The roll kept for the end of the current animation, or -1.
    int keptRoll() const { return keptRoll_; }
    // Undo presses kept for when the block rests, made one after another.
    int keptUndos() const { return keptUndos_; }
    void ViewHome();
    void GamePause(bool state);
    // Count 0, block back at the start, overview map follows.
    void Reset();
    // Pauses and replays the stored solution; see RunSolution.
    void PlaySolution();

    // Each hint adds this many moves to the count.
    static constexpr std::int32_t kHintCost = 3;
    // How long the hinted direction's selection mark pulses, in seconds.
    static constexpr float kHintSeconds = 2.0f;
    // Rolls the block back along the route it came: the last roll not yet undone is rolled the
    // other way, animated and with its sound, and counted as a move. Pressed while a roll
    // animates, it is kept as a roll press is and made when the block rests; undo presses are
    // kept as many as there are rolls to take back, so three quick presses take three back.
    // Refused (false, nothing counted or kept) while paused, at the level's start, or while a
    // roll press is kept (that press comes first).
    bool Undo();
    // The next roll of a shortest route from where the block is now: its selection mark pulses
    // for kHintSeconds and the count grows by kHintCost. Answers the direction code, or -1 when
    // refused (paused) or when the goal cannot be reached from here (the menus say so; nothing
    // is counted).
    int Hint();

    // The rolls that brought the block here from the start, undone ones taken off (what Undo
    // rolls back); emptied by Reset.
    const std::vector<int>& route() const { return route_; }
    // Every roll the block made since the start or the last Reset, undo rolls included, in order:
    // the player's own route, for its replay.
    const std::vector<int>& moves() const { return moves_; }
    // Replays moves() from the start (a timed sequence to await) at the solution's pace with the
    // replay's controls (at roll speed without them); counts nothing, tests nothing, and the
    // replayed rolls are not added to the moves. The overview map follows the block.
    platform::Routine ReplayMoves();

    // Whether a board was loaded at scene start (false: the missing-level notice is up).
    bool hasBoard() const { return hasBoard_; }
    // What this scene plays, decided at scene start: the editor's test play, one of the
    // player's own levels or a level of the current set. Where its records go follows from it.
    const PlayedLevel& played() const { return played_; }
    // Whether play is paused (a menu, the map, a replay or the level-complete panel has it).
    bool paused() const { return isPaused; }

private:
    platform::Routine RunSolution();
    bool LoadLevel();  // false when there is no board; logs the file and the problem
    void BuildBoard();
    void ShowMissingLevel(const std::string& filename, const std::string& problem);

    void OnBlockRolled(int direction);  // the block began a roll (any caller's)
    void MakeRoll(int direction);       // a request at rest: roll or bump, count, test
    void AfterMove();                   // overview map and completion test after a move

    bool hasBoard_ = false;
    PlayedLevel played_;
    int keptRoll_ = -1;
    int keptUndos_ = 0;
    bool undoing_ = false;    // the roll being started is an undo
    bool replaying_ = false;  // rolls are a replay's, not the player's
    std::vector<int> route_;
    std::vector<int> moves_;
};

}  // namespace tumbrix
