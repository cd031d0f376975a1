// MapCreator: the map editor. Holds one board, shows it from above as tiles with the start, goal
// and test block built from flat pieces, paints cells (by clicks, drags and rectangles) and
// places start and goal where the author clicks, resizes the board on any side, undoes and redoes
// every edit, searches (the depth-first search and the true optimum), replays a found or stored
// route, test-plays the board in the play scene, names, loads and saves levels. Whatever would
// drop unsaved edits asks first (save / discard / cancel).
// Save never replaces a level file this board was not loaded from without asking; a new board
// takes a free name. The work is split by what it does: BoardDisplay shows the board, PaintStroke
// paints it, LevelWarnings checks it, EditorFiles names, lists and places its files, TestPlayTrip
// takes it to the play scene and back; this class holds the board and its history and answers
// the controls. Relies on the scene (camera, toggles, labels, looks) and on FindSolution on the
// same object. Every failure ends with a message; nothing is saved unless the author asks.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/CanRoll.h"
#include "core/MapData.h"
#include "core/ShortestPath.h"
#include "editor/BoardDisplay.h"
#include "editor/EditorWork.h"
#include "editor/LevelWarnings.h"
#include "editor/PaintStroke.h"
#include "levels/MapName.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectTemplate.h"

namespace platform {
class Label;
class Material;
class SceneObject;
}  // namespace platform

namespace tumbrix::editor {

class FindSolution;
class ToggleSelect;

// A question the editor waits on (unsaved edits, a stored route that no longer solves the board):
// a text and two or three answers, each with a key.
struct EditorQuestion {
    struct Choice {
        std::string caption;  // "Save", "Discard", "Cancel"
        std::string key;      // key name that answers it ("s", "d", "escape")
        std::function<void()> act;
    };
    std::string text;
    std::vector<Choice> choices;
};

// The level fields (type, index, filename, sizeX, sizeY, bodySize, map) come from EditorWork.
class MapCreator : public platform::Component, public EditorWork {
public:
    platform::Label* filenameLabel = nullptr;         // shows the current level name
    ToggleSelect* SelectGroup = nullptr;              // modes: 0 paint, 1 start, 2 goal, 3 rectangle
    ToggleSelect* StartGroup = nullptr;               // toggle k: the start's orientation k
    ToggleSelect* EndGroup = nullptr;                 // toggle k: the goal's orientation k
    std::shared_ptr<platform::Material> emptyColor;   // tile of a k_noGround cell
    std::shared_ptr<platform::Material> filledColor;  // tile of a k_hasGround cell
    std::shared_ptr<platform::Material> objectColor;  // tile of a k_hasObject cell
    std::shared_ptr<platform::Material> startColor;   // pieces of the start element
    std::shared_ptr<platform::Material> endColor;     // pieces of the end element
    std::shared_ptr<platform::Material> movingColor;  // pieces of the moving element (test block)
    platform::ObjectTemplate boardPrefeb;             // one cell tile; also every piece of the three elements
    bool isBoardElement = true;                       // clicks and drags paint cells
    bool isStartPoint = false;                        // clicks place the start
    bool isEndPoint = false;                          // clicks place the goal
    bool isRectFill = false;                          // a drag fills the rectangle between press and release
    // Width, in UI units of the 640-high UI, that the scene's controls cover at each side of the
    // screen. When a board is too wide to lie between them at the usual framing, the camera
    // shows more (0: no such check).
    float controlsWidth = 0.0f;
    // The same for the strips at the top and bottom of the screen (the larger of the two).
    float stripsHeight = 0.0f;
    CubePosition cube;  // where the test block is
    CanRoll roll;       // the test block's rule tester; points at `map`

    static constexpr std::int32_t kMaxSide = 64;    // largest board side the editor makes
    static constexpr std::size_t kUndoDepth = 500;  // oldest steps go beyond this
    static constexpr float kRollSeconds = 0.1f;     // the test block's tip, as the game's block

    // ---- bound to the scene's toggles ----
    void SelectBoardElement(bool state);
    void SelectStartPoint(bool state);
    void SelectEndPOint(bool state);
    void SelectRectFill(bool state);
    // On true: the start's (goal's) orientation becomes 0, 1 or 2 and its element takes that shape.
    void StartElementState0(bool state);
    void StartElementState1(bool state);
    void StartElementState2(bool state);
    void EndElementState0(bool state);
    void EndElementState1(bool state);
    void EndElementState2(bool state);

    // ---- bound to the scene's buttons ----
    // The level `filename` from the packaged resources, or a new sizeX x sizeY board with block
    // bodySize when there is none. A level file that is there but broken gives the new board too,
    // after one line naming the file and the problem; the file is left as it is. With unsaved
    // edits it asks first, as do LoadNextFile, NewFile, NextNewFile and ChooseLevel.
    void LoadFile();
    void LoadNextFile();  // index + 1, then LoadFile
    // Writes "Assets/Resources/" + filename + ".json" below the working folder (the folder must
    // exist); success and failure each end with one line on the log. A stored route that does not
    // bring the block onto the goal asks first, as does a file there that this board was not
    // loaded from or saved to. The installed editor saves a shipped level as an own level under a
    // new name. A board the game will not play is saved when asked, and the message says so.
    void SaveFile();
    // A new sizeX x sizeY board with block bodySize, under a free name: the first index from the
    // current one that has no level (an own level's free name in the installed editor).
    void NewFile();
    void NextNewFile();         // index + 1, then NewFile
    void FindSolutionButton();  // searches from the start on the board as it is now
    // Copies the found route into the board's stored solution; nothing when none was found.
    void UpdateSolution();
    // Copies the breadth-first optimum of the last search into the board's stored solution;
    // nothing when the last search is for another board or found no route.
    void StoreOptimal();
    void TestSavedSolution();  // replays the board's stored solution with the test block
    void TestSolution();       // replays the found route with the test block
    void StopReplay();         // stops a replay; the test block stays where it got to
    void ResetMove();          // the test block back to the start
    // One roll of the test block; a refused roll writes "No". The block never leaves the position
    // it had unless the rolling rules allow the roll.
    void moveUp();
    void moveRight();
    void moveDown();
    void moveLeft();
    // Opens the board as it is in "GameScene"; the play scene comes back here with the board,
    // the level name and the undo history as they were. A board that cannot be finished (start
    // or goal off the ground, no route to the goal) is refused with the reason.
    void TestPlayButton();

    // ---- edits ----
    void Undo();
    void Redo();
    bool canUndo() const { return !history_.undo.empty(); }
    bool canRedo() const { return !history_.redo.empty(); }
    std::size_t undoSteps() const { return history_.undo.size(); }
    std::size_t redoSteps() const { return history_.redo.size(); }
    // Grows (positive) or shrinks (negative) the board by rows at the top (larger y) and bottom,
    // columns at the left and right. Cells keep their contents; a start or goal on the board
    // moves with its cell. Sides stay between 1 and kMaxSide; a change outside says so.
    void ResizeBoard(std::int32_t top, std::int32_t bottom, std::int32_t left, std::int32_t right);

    // ---- further controls of this editor ----
    // Chooses the level by set and index (an index below 0 becomes 0), then LoadFile.
    void ChooseLevel(MapName::MapType set, std::int32_t levelIndex);
    // Opens the level of that name (an own level or a set's, as the Open list names them).
    void OpenLevel(const std::string& name);
    // Gives the board on screen a new level name (a folder below Assets/Resources/ and a file
    // name as My levels names them, spaces allowed): nothing is loaded, the next Save writes it there.
    // False, with a message naming the fault, for a name that cannot be a level.
    bool NameLevel(const std::string& name);
    // The catalogue name of the first index of `set` that has no level file yet.
    std::string NextFreeName(MapName::MapType set) const;
    // Whether this editor saves the author's own levels (the installed editor) rather than the
    // sets' levels below Assets/Resources.
    bool savesOwnLevels() const;
    // The window asks to close: true when nothing is unsaved; otherwise it asks first and ends
    // the program (Runtime::RequestQuit) on save or discard.
    bool MayQuit();

    // ---- the question the editor waits on ----
    const EditorQuestion* question() const { return question_ ? &*question_ : nullptr; }
    void Answer(std::size_t choice);

    // ---- what the editor's read-outs show ----
    // Whether the board came from its level file or was saved to it since.
    bool isOnFile() const { return history_.onFile; }
    // Whether the board came from a level file that Save does not write (a shipped level read
    // from the package): the installed editor saves it as the author's own level.
    bool isShipped() const { return history_.onFile && history_.ownFile.empty(); }
    // Whether the board differs from what it was when loaded, made new or last saved.
    bool HasUnsavedChanges() const;
    // Whether the last search ran on the board and start as they are now.
    bool IsSearchCurrent() const;
    bool isReplaying() const;
    bool isRolling() const { return rolling_; }
    const FindSolution* search() const { return solution; }
    // What a level check would say about the board now: cells under the start and goal off the
    // ground, a stored route that does not reach the goal, a stored route longer than the optimum;
    // first, until the board is saved, each member the opened file lacks, does not know or
    // repeats (the board shows those as 0, or as the last of two).
    const std::vector<std::string>& Warnings();
    // The breadth-first optimum of the board as it is now (kept until the board changes).
    const ShortestRoute& Optimum();
    // The editor's last message (logged or not) and how many there have been.
    const std::string& lastMessage() const { return lastMessage_; }
    std::uint64_t messageCount() const { return messageCount_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetFilename();
    void InitialBoardDisplay();
    void StartElementChange(std::int32_t state);
    void EndElementChange(std::int32_t state);
    void MovingElementChange(std::int32_t state);
    platform::Routine AutoMove(std::int32_t step, std::vector<std::int32_t> path);
    platform::Routine AnimateRoll(CubePosition from, std::int32_t direction, CubePosition to);

    // The one way a board reaches the editor: shown anew, history started, `ownFile` the file
    // Save may write without asking.
    void OpenBoard(MapData board, bool fromFile, std::string ownFile, std::string message);
    void OpenNewBoard(std::string message);
    // Loads `filename` (the level files, or a new board when there is none or it is broken).
    void DoLoadFile();
    void DoNewFile();
    bool DoSave();
    void SaveThen(std::function<void()> after);  // SaveFile, then `after` once saved
    void SaveToTarget(std::function<void()> after);
    // Runs `action` at once when nothing is unsaved, or asks first ("what" names the action).
    void Guarded(const std::string& what, std::function<void()> action);
    void Ask(EditorQuestion question);
    // Records the board before an edit; Commit drops the step again when nothing changed.
    void BeginEdit();
    void CommitEdit();
    void AfterBoardChange();  // tiles, elements and toggles follow `map`
    void StartReplay(std::int32_t step, const std::vector<std::int32_t>& path);
    void RollTestBlock(std::int32_t direction);
    void FinishRoll();
    std::optional<glm::ivec2> CellUnderPointer() const;
    void PointerPressed(bool primary);
    void SetStartOrGoalState(bool start, std::int32_t state);
    void ShowElements();
    void SearchFinished();
    void Say(std::string line);     // to the debug log and the message read-out
    void Status(std::string line);  // to the message read-out only

    FindSolution* solution = nullptr;  // the search component on this object
    BoardDisplay display_;             // the tiles and the three elements
    EditorHistory history_;
    PaintStroke stroke_;
    LevelWarnings warnings_;
    std::vector<std::string> fileProblems_;  // the opened file's members, until a save rewrites it
    std::vector<std::string> shownWarnings_;

    std::optional<EditorQuestion> question_;
    platform::RoutineHandle replay_;
    platform::RoutineHandle rollAnimation_;
    bool rolling_ = false;
    CubePosition rollTarget_;

    std::string copiedFrom_;  // the shipped level the next save copies, for its message
    std::string lastMessage_;
    std::uint64_t messageCount_ = 0;
};

}  // namespace tumbrix::editor
