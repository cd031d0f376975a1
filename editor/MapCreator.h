// MapCreator: the map editor. Holds one board, shows it from above as tiles with the start, goal
// and test block built from flat pieces, paints cells and places start and goal where the author
// clicks, searches, replays a found or stored route, loads and saves levels by name.
// Relies on the scene (camera, toggles, labels, looks), on FindSolution on the same object and on
// the level files. Every failure ends with a log line; nothing is saved unless the author asks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/CanRoll.h"
#include "core/MapData.h"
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

class MapCreator : public platform::Component {
public:
    platform::Label* filenameLabel = nullptr;         // shows the current level name
    ToggleSelect* SelectGroup = nullptr;              // modes: 0 paint, 1 start, 2 goal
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
    bool isBoardElement = true;  // clicks paint cells
    bool isStartPoint = false;   // clicks place the start
    bool isEndPoint = false;     // clicks place the goal
    // Width, in UI units of the 640-high UI, that the scene's controls cover at each side of the
    // screen. When a board is too wide to lie between them at the usual framing, the camera
    // shows more (0: no such check).
    float controlsWidth = 0.0f;
    MapData map;        // the board being edited
    CubePosition cube;  // where the test block is
    CanRoll roll;       // the test block's rule tester; points at `map`

    // ---- bound to the scene's toggles ----
    void SelectBoardElement(bool state);
    void SelectStartPoint(bool state);
    void SelectEndPOint(bool state);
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
    // after one line naming the file and the problem; the file is left as it is.
    void LoadFile();
    void LoadNextFile();  // index + 1, then LoadFile
    // Writes "Assets/Resources/" + filename + ".json" below the working folder (the folder must
    // exist); success and failure each end with one line on the log.
    void SaveFile();
    void NewFile();             // a new sizeX x sizeY board with block bodySize
    void NextNewFile();         // index + 1, then NewFile
    void FindSolutionButton();  // searches from the start on the board as it is now
    // Copies the found route into the board's stored solution; nothing when none was found.
    void UpdateSolution();
    void TestSavedSolution();  // replays the board's stored solution with the test block
    void TestSolution();       // replays the found route with the test block
    void ResetMove();          // the test block back to the start
    // One roll of the test block; a refused roll writes "No". The block never leaves the position
    // it had unless the rolling rules allow the roll.
    void moveUp();
    void moveRight();
    void moveDown();
    void moveLeft();

    // ---- further controls of this editor ----
    // Chooses the level by set and index (an index below 0 becomes 0), then LoadFile.
    void ChooseLevel(MapName::MapType set, std::int32_t levelIndex);

    // ---- what the editor's read-outs show ----
    // Whether the board came from its level file or was saved to it since.
    bool isOnFile() const { return onFile_; }
    // Whether the board differs from its level file (always true for a board never saved).
    bool HasUnsavedChanges() const;
    // Whether the last search ran on the board and start as they are now.
    bool IsSearchCurrent() const;
    bool isReplaying() const;
    const FindSolution* search() const { return solution; }
    // The editor's last message (logged or not) and how many there have been.
    const std::string& lastMessage() const { return lastMessage_; }
    std::uint64_t messageCount() const { return messageCount_; }

    void Start() override;
    void Update() override;

private:
    void SetFilename();
    void InitialBoardDisplay();
    void StartElementChange(std::int32_t state);
    void EndElementChange(std::int32_t state);
    void MovingElementChange(std::int32_t state);
    platform::Routine AutoMove(std::int32_t step, std::vector<std::int32_t> path);

    void StartReplay(std::int32_t step, const std::vector<std::int32_t>& path);
    void StopReplay();
    void RemoveBoardDisplay();
    void ShowNewBoard();
    void RollTestBlock(std::int32_t direction);
    void PointerClick(bool primary);
    void PaintCell(std::int32_t x, std::int32_t y, bool primary);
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

    MapData storedMap_;  // the board as its level file holds it (when onFile_)
    bool onFile_ = false;
    platform::RoutineHandle replay_;
    std::string lastMessage_;
    std::uint64_t messageCount_ = 0;
};

}  // namespace tumbrix::editor
