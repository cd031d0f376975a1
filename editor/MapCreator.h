// MapCreator: the map editor. Holds one board, shows it from above as tiles with the start, goal
// and test block built from flat pieces, paints cells (by clicks, drags and rectangles) and
// places start and goal where the author clicks, resizes the board on any side, undoes and redoes
// every edit, searches (the depth-first search and the true optimum), replays a found or stored
// route, test-plays the board in the play scene, names, loads and saves levels. Whatever would
// drop unsaved edits asks first (save / discard / cancel).
// Relies on the scene (camera, toggles, labels, looks), on FindSolution on the same object, on
// the level files and on TestPlay for the trip to "GameScene". Every failure ends with a message;
// nothing is saved unless the author asks.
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

class MapCreator : public platform::Component {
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
    MapName::MapType type = MapName::MapType::Before;
    std::int32_t index = 0;
    std::string filename;    // level name; empty at scene start: made from type and index
    std::int32_t sizeX = 7;  // size of a new board
    std::int32_t sizeY = 7;
    std::int32_t bodySize = 2;   // block length of a new board
    bool isBoardElement = true;  // clicks and drags paint cells
    bool isStartPoint = false;   // clicks place the start
    bool isEndPoint = false;     // clicks place the goal
    bool isRectFill = false;     // a drag fills the rectangle between press and release
    // Width, in UI units of the 640-high UI, that the scene's controls cover at each side of the
    // screen. When a board is too wide to lie between them at the usual framing, the camera
    // shows more (0: no such check).
    float controlsWidth = 0.0f;
    // The same for the strips at the top and bottom of the screen (the larger of the two).
    float stripsHeight = 0.0f;
    MapData map;        // the board being edited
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
    // bring the block onto the goal asks first.
    void SaveFile();
    void NewFile();             // a new sizeX x sizeY board with block bodySize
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
    // the level name and the undo history as they were. A start or goal off the board refuses.
    void TestPlayButton();

    // ---- edits ----
    void Undo();
    void Redo();
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    std::size_t undoSteps() const { return undo_.size(); }
    std::size_t redoSteps() const { return redo_.size(); }
    // Grows (positive) or shrinks (negative) the board by rows at the top (larger y) and bottom,
    // columns at the left and right. Cells keep their contents; a start or goal on the board
    // moves with its cell. Sides stay between 1 and kMaxSide; a change outside says so.
    void ResizeBoard(std::int32_t top, std::int32_t bottom, std::int32_t left, std::int32_t right);

    // ---- further controls of this editor ----
    // Chooses the level by set and index (an index below 0 becomes 0), then LoadFile.
    void ChooseLevel(MapName::MapType set, std::int32_t levelIndex);
    // Gives the board on screen a new level name (a folder below Assets/Resources/ and a file
    // name of letters, digits, '-' and '_'): nothing is loaded, the next Save writes it there.
    // False, with a message naming the fault, for a name that cannot be a level.
    bool NameLevel(const std::string& name);
    // The catalogue name of the first index of `set` that has no level file yet.
    std::string NextFreeName(MapName::MapType set) const;
    // The window asks to close: true when nothing is unsaved; otherwise it asks first and ends
    // the program (Runtime::RequestQuit) on save or discard.
    bool MayQuit();

    // ---- the question the editor waits on ----
    const EditorQuestion* question() const { return question_ ? &*question_ : nullptr; }
    void Answer(std::size_t choice);

    // ---- what the editor's read-outs show ----
    // Whether the board came from its level file or was saved to it since.
    bool isOnFile() const { return onFile_; }
    // Whether the board differs from what it was when loaded, made new or last saved.
    bool HasUnsavedChanges() const;
    // Whether the last search ran on the board and start as they are now.
    bool IsSearchCurrent() const;
    bool isReplaying() const;
    bool isRolling() const { return rolling_; }
    const FindSolution* search() const { return solution; }
    // What a level check would say about the board now: cells under the start and goal off the
    // ground, a stored route that does not reach the goal, a stored route longer than the optimum.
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
    struct Kept;  // what survives a test play

    void SetFilename();
    void InitialBoardDisplay();
    void StartElementChange(std::int32_t state);
    void EndElementChange(std::int32_t state);
    void MovingElementChange(std::int32_t state);
    platform::Routine AutoMove(std::int32_t step, std::vector<std::int32_t> path);
    platform::Routine AnimateRoll(CubePosition from, std::int32_t direction, CubePosition to);

    void OpenBoard(MapData board, bool fromFile, std::string message);
    void DoLoadFile();
    void DoNewFile();
    bool DoSave();
    void SaveThen(std::function<void()> after);  // SaveFile, then `after` once saved
    // Runs `action` at once when nothing is unsaved, or asks first ("what" names the action).
    void Guarded(const std::string& what, std::function<void()> action);
    void Ask(EditorQuestion question);
    // Records the board before an edit; Commit drops the step again when nothing changed.
    void BeginEdit();
    void CommitEdit();
    void AfterBoardChange();  // tiles, elements and toggles follow `map`
    void RepaintTiles();
    void StartReplay(std::int32_t step, const std::vector<std::int32_t>& path);
    void RemoveBoardDisplay();
    void RollTestBlock(std::int32_t direction);
    void FinishRoll();
    std::optional<glm::ivec2> CellUnderPointer() const;
    void PointerPressed(bool primary);
    void PointerDragged();
    void PointerReleased();
    void FillRectangle(glm::ivec2 a, glm::ivec2 b);
    void SetStartOrGoalState(bool start, std::int32_t state);
    void ShowElements();
    void SearchFinished();
    platform::SceneObject* MakeElement(const char* name, glm::vec3 pieceScale,
                                       const std::shared_ptr<platform::Material>& material);
    void Say(std::string line);     // to the debug log and the message read-out
    void Status(std::string line);  // to the message read-out only

    FindSolution* solution = nullptr;                               // the search component on this object
    std::vector<std::vector<platform::SceneObject*>> boardElement;  // tiles, [x][y]
    platform::SceneObject* startElement = nullptr;
    platform::SceneObject* endElement = nullptr;
    platform::SceneObject* movingElement = nullptr;
    platform::SceneObject* board = nullptr;  // "Board", parent of every tile

    MapData baseline_;  // the board as loaded, made new or last saved
    bool onFile_ = false;
    std::vector<MapData> undo_;
    std::vector<MapData> redo_;

    // The stroke under way: the button, the kind it paints, the cell where it began.
    bool stroking_ = false;
    bool strokePrimary_ = true;
    MapStatus strokeKind_ = MapStatus::k_hasGround;
    glm::ivec2 strokeFrom_{0};
    glm::ivec2 strokeLast_{0};
    MapGrid strokeBefore_;  // the grid at the press (a rectangle is redrawn from it)

    std::optional<EditorQuestion> question_;
    platform::RoutineHandle replay_;
    platform::RoutineHandle rollAnimation_;
    bool rolling_ = false;
    CubePosition rollTarget_;

    MapData validated_;  // the board Warnings and Optimum were worked out for
    bool validatedOnce_ = false;
    std::vector<std::string> warnings_;
    ShortestRoute optimum_;

    std::string lastMessage_;
    std::uint64_t messageCount_ = 0;
};

}  // namespace tumbrix::editor
