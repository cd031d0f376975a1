// GUI_Manager: the menu layer of the play scene: the top bar (options, restart, overview map,
// home view, move counter) and the panels over the board (restart confirmation, options, map
// back control, end-of-replay notice, level-complete and set-completed panels). The one place
// where the UI pauses and resumes play. Relies on GameManager, MapDisplay, CameraControl, the
// progress store and the runtime's scene loader; it keeps no state beyond what is shown.
#pragma once

#include <string>

#include "core/MapData.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Routine.h"

namespace platform {
class Button;
class Label;
class ScalePulse;
class SceneObject;
}  // namespace platform

namespace tumbrix {

struct PlayedLevel;

class GameManager;
class WinMoment;
class MapDisplay;
class PromoteIcon;
class FirstPlayGuide;
class LevelIntro;

class GUI_Manager : public platform::Component {
public:
    // --- set in the scene (panels and mapBackButton start hidden, the buttons enabled) ---
    GameManager* control = nullptr;
    MapDisplay* map = nullptr;
    platform::Button* restartButton = nullptr;
    platform::Button* optionButton = nullptr;
    platform::Button* homeButton = nullptr;
    platform::Button* mapButton = nullptr;
    platform::SceneObject* RestartMenu = nullptr;            // yes / no
    platform::SceneObject* OptionMenu = nullptr;             // return / main menu / solution
    platform::SceneObject* solutionCompletedMenu = nullptr;  // one confirm control
    platform::SceneObject* gameCompletedMenu = nullptr;      // carries GameCompleted
    platform::SceneObject* mapBackButton = nullptr;
    platform::SceneObject* levelCompletedMenu = nullptr;  // the set is finished
    platform::Label* stepCountLabel = nullptr;
    // Optional: the caption over the count, which names the level being played ("Easy 7 · Moves").
    platform::Label* countCaption = nullptr;
    platform::ScalePulse* countPulse = nullptr;  // on the counter; may be absent
    PromoteIcon* promoteIcon1 = nullptr;         // the two promotion strips; a scene may have none
    PromoteIcon* promoteIcon2 = nullptr;
    platform::SceneObject* topBar = nullptr;
    // Player aids; a scene may leave them out. Undo and hint sit in the top bar and are greyed
    // with the other four while paused; the notice says a hint found no route (it hides itself).
    platform::Button* undoButton = nullptr;
    WinMoment* winMoment = nullptr;  // the board's moment at a win; may be absent
    platform::Button* hintButton = nullptr;
    platform::SceneObject* hintNotice = nullptr;
    // First-play guidance over the board; goes away on the first roll request. May be absent.
    FirstPlayGuide* guide = nullptr;
    // The line that introduces what a level brings first; may be absent.
    LevelIntro* intro = nullptr;
    // The key and gesture help, opened from the options (which it hides while up); may be absent.
    platform::SceneObject* keyHelpPanel = nullptr;

    // --- called by the play driver ---
    void setCountLabel(int number);
    // The level being played as a player names it: the set and the level's number ("Easy 7"),
    // the day's level by its date, or the name of the player's own level or of the board the
    // editor is testing.
    static std::string LevelName(const PlayedLevel& played);
    void CreateMap(const MapData& data);
    void UpdateCubePosition(CubePosition cubePosition);
    // The block rests on the goal: pause for good and open the level-complete panel.
    void GameCompleted();
    // Whether the level being played is its set's last (its win finishes the set).
    bool FinishesSet() const;
    // The set-completed panel in place of the level-complete one, with the set's moment.
    void ShowSetCompleted();
    // The solution replay has ended: shows its notice, nothing else.
    void PlaySolutionCompleted();
    // Pause (true) or resume (false): the four top-bar buttons get the opposite enabled flag,
    // then the play driver's own pause flag is set.
    void GamePause(bool state);
    // A hint found no route to the goal from here: the notice shows for a few seconds.
    void ShowHintUnreachable();
    // Any roll or undo request reached the play driver: the first-play guidance goes away.
    void OnRollRequested();
    // A roll was refused and still counted: the move counter pulses.
    void PulseCount();

    // --- bound to controls of the scene ---
    void OnClickRestartButton();
    void OnClickRestartYesButton();
    void OnClickRestartNoButton();
    void OnClickOptionButton();
    void OnClickOptionReturnButton();
    void OnClickOptionMainButton();
    void OnClickOptionSolutionButton();
    void OnClickPlaySolutionCompletedConfirmed();
    void OnClickShowmap();
    void OnClickHidemap();
    void OnClickHomeButton();
    void OnClickUndoButton();  // the play driver's Undo
    void OnClickHintButton();  // the play driver's Hint
    // How-to-play on the options: the options close, play resumes, the guidance shows.
    void OnClickHowToPlayButton();
    // Keys-and-gestures on the options: the help replaces the options and the top bar (play
    // stays paused) ...
    void OnClickKeyHelpButton();
    // ... and its close control brings them back.
    void OnClickKeyHelpCloseButton();
    // The daily level's share control (its level-complete panel's third): the result line to the
    // clipboard, and the closing panel showing it.
    void ShareDailyResult();
    // Next-level control of the level-complete panel: the set-completed panel after a set's last
    // level, otherwise the next level's play scene.
    void NextLevel();

    void Start() override;

private:
    platform::Routine HideNoticeLater(float seconds);
    platform::RoutineHandle noticeRoutine_{};
    bool topBarHiddenForHelp_ = false;  // the help hid the top bar, and its close shows it again
};

}  // namespace tumbrix
