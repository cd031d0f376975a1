// The map editor: see MapCreator.h. Scene geometry: cell (x, y) at scene (x, ., y); the tiles
// hang under "Board" 0.2 below the block's plane, the elements stand on that plane, and the
// camera looks straight down from height 10, so a screen point taken at depth 10 lies on it.
// Edits: every change of the board goes through BeginEdit / CommitEdit, which keep the board as
// it was for Undo; a press-drag-release of the pointer is one edit.
#include "editor/MapCreator.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <filesystem>
#include <string>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "core/DebugLog.h"
#include "editor/FindSolution.h"
#include "editor/ToggleSelect.h"
#include "levels/FileManager.h"
#include "levels/ResourceText.h"
#include "levels/TestPlay.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIInput.h"

namespace tumbrix::editor {
namespace {

using platform::SceneObject;

// A block longer than the largest board a level file may hold cannot be shown usefully; its
// elements get this many pieces at most.
constexpr std::int32_t kMaxPieces = 256;

// Every renderer of a tile or piece draws with `material`.
void Paint(SceneObject* obj, const std::shared_ptr<platform::Material>& material) {
    if (obj == nullptr) return;
    for (platform::MeshRenderer* r : obj->GetComponentsInChildren<platform::MeshRenderer>(true))
        r->SetSharedMaterial(material);
}

// Places the pieces of an element for `state`. `rise` is the height step of a standing stack,
// `lift` the height of a lying row.
void PlacePieces(SceneObject* element, std::int32_t state, float rise, float lift) {
    // A state outside 0 to 2 leaves the pieces where they are.
    if (element == nullptr || state < 0 || state > 2) return;
    const auto& pieces = element->transform().children();
    // Child i stands for the i-th cell of the block, with the anchor as child 0 at the element's
    // origin. Two pieces lying along x with lift 0.2 go to (0, 0.2, 0) and (1, 0.2, 0); standing
    // with rise 1 they go to heights 1 and 2. Board y is scene z.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const float k = static_cast<float>(i);
        glm::vec3 at{0.0f};
        if (state == kStateStanding) at = {0.0f, rise * (k + 1.0f), 0.0f};
        if (state == kStateAlongX) at = {k, lift, 0.0f};
        if (state == kStateAlongY) at = {0.0f, lift, k};
        pieces[i]->SetLocalPosition(at);
    }
}

// Moves the element as a whole; the facing lies in the pieces' own positions, which PlacePieces
// sets.
void PlaceOnBoard(SceneObject* element, const CubePosition& at) {
    if (element != nullptr)
        element->transform().SetLocalPosition({static_cast<float>(at.x), 0.0f, static_cast<float>(at.y)});
}

// The board without its stored solution: what a search result depends on.
bool SameBoard(const MapData& a, const MapData& b) {
    // step and path are left out on purpose: storing a found route in the board must not make the
    // search that found it look out of date.
    return a.boardSizeX == b.boardSizeX && a.boardSizeY == b.boardSizeY && a.data == b.data &&
           a.cubeSize == b.cubeSize && a.cubeStartPosition == b.cubeStartPosition &&
           a.cubeFinalPosition == b.cubeFinalPosition;
}

std::string Cell(std::int32_t x, std::int32_t y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}
std::string Cell(const CubePosition& at) {
    return Cell(at.x, at.y);
}

std::string Moves(std::int32_t n) {
    return std::to_string(n) + (n == 1 ? " move" : " moves");
}

// The cells under a block of length `n` at `at`, anchor first.
std::vector<glm::ivec2> CellsUnder(const CubePosition& at, std::int32_t n) {
    std::vector<glm::ivec2> cells;
    // A standing block covers its anchor cell whatever its length. Lying along x at (4, 2) with
    // length 3 it covers (4, 2), (5, 2) and (6, 2). A length below 1 counts as 1.
    const std::int32_t count = at.state == kStateStanding ? 1 : std::clamp(n, 1, kMaxPieces);
    for (std::int32_t i = 0; i < count; ++i) {
        cells.push_back(
            {at.x + (at.state == kStateAlongX ? i : 0), at.y + (at.state == kStateAlongY ? i : 0)});
    }
    return cells;
}

// "start", "the start's far end (4, 2) is water": what is missing under a block, or nothing.
std::optional<std::string> GroundProblem(const MapData& map, const CubePosition& at, const char* what) {
    // Tested before the cells are listed, because CellsUnder would repeat the anchor cell for a
    // facing it does not know.
    if (at.state < 0 || at.state > 2) return std::string(what) + " has no known facing";
    const std::vector<glm::ivec2> cells = CellsUnder(at, map.cubeSize);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const glm::ivec2 c = cells[i];
        std::string part = std::string(what) + (cells.size() == 1 ? ""
                                                : i == 0          ? "'s near end"
                                                                  : "'s far end");
        // The bounds come first, as reading a cell outside the grid throws. The first bad cell
        // ends the check, so a block gives at most one message.
        if (!map.data.Contains(c.x, c.y)) return part + " " + Cell(c.x, c.y) + " is off the board";
        const MapStatus kind = map.data(c.x, c.y);
        if (kind == MapStatus::k_noGround) return part + " " + Cell(c.x, c.y) + " is on water";
        if (kind == MapStatus::k_hasObject) return part + " " + Cell(c.x, c.y) + " is on an obstacle";
    }
    return std::nullopt;
}

// Rolls the stored route from the start: nothing when it ends on the goal, else why not.
std::optional<std::string> RouteProblem(const MapData& map) {
    // No stored route is not a fault of the route; Warnings() has its own message for step 0.
    if (map.step <= 0) return std::nullopt;
    // Once step and path agree in length, the loop below can walk the path and its move numbers
    // match the stored step.
    if (static_cast<std::size_t>(map.step) != map.path.size())
        return "stored step " + std::to_string(map.step) + " but the route lists " +
               std::to_string(map.path.size()) + " moves";
    // The rules roll their own copy of the start position, so the board's markers stay where they
    // are.
    CanRoll rules;
    rules.map = &map;
    rules.cube = map.cubeStartPosition;
    for (std::size_t i = 0; i < map.path.size(); ++i) {
        // A block off the board makes the rules throw. That counts as a refused roll, so the
        // author gets the number of the move, counted from 1, instead of an exception.
        bool granted = false;
        try {
            granted = rules.Roll(map.path[i]);
        } catch (const BoardRangeError&) {
            granted = false;
        }
        if (!granted) return "stored route is refused at move " + std::to_string(i + 1);
    }
    if (!(rules.cube == map.cubeFinalPosition))
        return "stored route ends at " + Cell(rules.cube) + ", not on the goal";
    return std::nullopt;
}

// A level name's folder and file parts must stay below the authoring folder and be plain.
std::optional<std::string> NameProblem(const std::string& name) {
    if (name.empty()) return "the name is empty";
    if (name.size() > 120) return "the name is longer than 120 characters";
    if (name.front() == '/' || name.back() == '/') return "the name must not start or end with /";
    std::size_t start = 0;
    // "Hard/12" gives the part "Hard" with end 4, then "12" with end 7, and start 8 ends the loop.
    // Using <= rather than < lets an empty last part be seen too.
    while (start <= name.size()) {
        // Without a further slash find gives npos, which min turns into the end of the name.
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string part = name.substr(start, end - start);
        // A dot would also fail the letter test below; testing the part first lets the message
        // name the folder as the trouble. An empty part comes from two slashes in a row.
        if (part.empty() || part == "." || part == "..")
            return "\"" + name + "\" has an empty or dotted folder";
        for (const char c : part) {
            // The cast is needed because isalnum is undefined for negative char values, which
            // bytes outside ASCII can give.
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'))
                return "\"" + name + "\" holds '" + std::string(1, c) + "': use letters, digits, - and _";
        }
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace

// What a test play keeps for the editor's return.
struct MapCreator::Kept {
    // The board as edited, with changes that may not be saved yet.
    MapData map;
    // The board HasUnsavedChanges compares with. Kept beside the map so that unsaved edits still
    // count as unsaved after the return.
    MapData baseline;
    bool onFile = false;
    std::string filename;
    MapName::MapType type = MapName::MapType::Before;
    std::int32_t index = 0;
    std::int32_t sizeX = 0, sizeY = 0, bodySize = 0;
    // Whole boards, oldest first, as BeginEdit and Undo push them.
    std::vector<MapData> undo, redo;
    // Empty when the scene had no search component.
    std::optional<FindSolution::Results> search;
};

// ---------------------------------------------------------------------------------------------
// Toggles

void MapCreator::SelectBoardElement(bool state) {
    // These four setters store one flag and leave the others alone. PointerPressed acts on the
    // flags that are on, with tile painting and rectangles ahead of the markers.
    isBoardElement = state;
}
void MapCreator::SelectStartPoint(bool state) {
    isStartPoint = state;
}
void MapCreator::SelectEndPOint(bool state) {
    isEndPoint = state;
}
void MapCreator::SelectRectFill(bool state) {
    isRectFill = state;
}

// Shared by the six facing toggles. A state the board already has records no edit, so setting a
// toggle to match the board adds no undo step; the element is redrawn in both cases.
void MapCreator::SetStartOrGoalState(bool start, std::int32_t state) {
    CubePosition& at = start ? map.cubeStartPosition : map.cubeFinalPosition;
    if (at.state != state) {
        BeginEdit();
        at.state = state;
        CommitEdit();
    }
    if (start) {
        StartElementChange(state);
    } else {
        EndElementChange(state);
    }
}

// Here and in the five methods below, only switching on counts: a toggle going off says nothing
// about which facing to take instead.
void MapCreator::StartElementState0(bool state) {
    if (state) SetStartOrGoalState(true, kStateStanding);
}
void MapCreator::StartElementState1(bool state) {
    if (state) SetStartOrGoalState(true, kStateAlongX);
}
void MapCreator::StartElementState2(bool state) {
    if (state) SetStartOrGoalState(true, kStateAlongY);
}
void MapCreator::EndElementState0(bool state) {
    if (state) SetStartOrGoalState(false, kStateStanding);
}
void MapCreator::EndElementState1(bool state) {
    if (state) SetStartOrGoalState(false, kStateAlongX);
}
void MapCreator::EndElementState2(bool state) {
    if (state) SetStartOrGoalState(false, kStateAlongY);
}

// ---------------------------------------------------------------------------------------------
// Files

void MapCreator::SetFilename() {
    // The name is derived from type and index, so code that changes either calls this before it
    // loads or starts a board under the new name.
    filename = MapName::Filename(type, index);
    if (filenameLabel != nullptr) filenameLabel->SetText(filename);
}

// Gets its board in one of three ways: from the state kept over a test play, from the level file,
// or as a new empty board. In each case map and baseline_ are set before InitialBoardDisplay,
// which builds the tiles and elements from map.
void MapCreator::Start() {
    solution = GetComponent<FindSolution>();
    if (solution == nullptr) {
        platform::Log("Editor", "no FindSolution on \"" + object().name() + "\": nothing to search with");
    } else {
        solution->onFinished = [this] { SearchFinished(); };
    }

    // Back from a test play: everything as it was when the author left.
    if (TestPlay* test = TestPlay::Current(); test != nullptr && test->keep != nullptr) {
        // Takes its own share of the kept state before End(), so the state lives on until it is
        // copied back whatever End() lets go of. test is not used after that.
        const std::shared_ptr<Kept> kept = std::static_pointer_cast<Kept>(test->keep);
        TestPlay::End();
        map = kept->map;
        baseline_ = kept->baseline;
        onFile_ = kept->onFile;
        filename = kept->filename;
        type = kept->type;
        index = kept->index;
        sizeX = kept->sizeX;
        sizeY = kept->sizeY;
        bodySize = kept->bodySize;
        undo_ = kept->undo;
        redo_ = kept->redo;
        // The results go to this scene's new search component, which would otherwise report that
        // nothing was searched.
        if (solution != nullptr && kept->search) solution->Restore(*kept->search);
        if (filenameLabel != nullptr) filenameLabel->SetText(filename);
        Status("Back from test play of " + filename);
        InitialBoardDisplay();
        // Leaves before the loading below, which would replace the edited board with the one on
        // file.
        return;
    }
    TestPlay::End();  // a test play left without its editor state is over too

    // A name that is already set wins over the one derived from type and index.
    if (filename.empty()) {
        SetFilename();
    } else if (filenameLabel != nullptr) {
        filenameLabel->SetText(filename);
    }

    // Two ways to end without a level: Load gives nothing when there is none, and throws when the
    // file cannot be used. Both lead to a new board, with different messages.
    std::optional<MapData> loaded;
    try {
        loaded = MapData::Load(filename);
    } catch (const std::exception& e) {
        Say(std::string(e.what()) + "; a new board instead");
    }
    if (loaded) {
        map = std::move(*loaded);
        onFile_ = true;
        Status("Loaded " + filename);
    } else {
        map.CreateBoard(sizeX, sizeY);
        map.cubeSize = bodySize;
        onFile_ = false;
        // Keeps the message of the failed load above: Say has raised messageCount_ by then.
        if (messageCount_ == 0) Status("No level " + filename + " yet: a new board");
    }
    // A new board counts as unchanged too, so leaving it untouched asks no question.
    baseline_ = map;
    InitialBoardDisplay();
}

void MapCreator::OnDestroy() {
    // The guard set in InitialBoardDisplay holds this object's pointer, so it must go before the
    // object does. The runtime may be gone already, hence the null test.
    if (platform::Runtime* rt = platform::Runtime::Current(); rt != nullptr) rt->SetQuitGuard({});
}

// Shared end of loading and starting anew. Replay and search are stopped while their board is
// still in place, and the old display goes before map is replaced. Both histories are emptied, so
// Undo cannot bring back a board of another level under the new name.
void MapCreator::OpenBoard(MapData board, bool fromFile, std::string message) {
    StopReplay();
    if (solution != nullptr) solution->Cancel();
    RemoveBoardDisplay();
    map = std::move(board);
    baseline_ = map;
    onFile_ = fromFile;
    undo_.clear();
    redo_.clear();
    // An empty message means that the caller has said something already which must stay readable.
    if (!message.empty()) Status(std::move(message));
    InitialBoardDisplay();
}

void MapCreator::DoLoadFile() {
    std::optional<MapData> loaded;
    bool broken = false;
    try {
        loaded = MapData::Load(filename);
    } catch (const std::exception& e) {
        // Like a missing level, but said: the file stays as it is until the author saves over it.
        Say(std::string(e.what()) + "; a new board instead");
        // Makes the call at the end pass an empty message, so the reason for the failed load is
        // not replaced by "No level".
        broken = true;
    }
    if (loaded) {
        OpenBoard(std::move(*loaded), true, "Loaded " + filename);
        return;
    }
    MapData fresh;
    fresh.CreateBoard(sizeX, sizeY);
    fresh.cubeSize = bodySize;
    // Marked as not on file even when a broken file of that name exists, since the board shown did
    // not come from it.
    OpenBoard(std::move(fresh), false, broken ? "" : "No level " + filename + " yet: a new board");
}

void MapCreator::LoadFile() {
    // filename is read again when the action runs, not when the question is asked.
    Guarded("load " + filename + " again", [this] { DoLoadFile(); });
}

void MapCreator::LoadNextFile() {
    // The index changes inside the action. Were it raised before the question, Cancel would leave
    // the chooser and the name on a level that was not opened.
    Guarded("load the next level", [this] {
        index += 1;
        SetFilename();
        DoLoadFile();
    });
}

void MapCreator::ChooseLevel(MapName::MapType set, std::int32_t levelIndex) {
    // Raised to 0 before the question is built, so its text and the action mean the same level.
    const std::int32_t chosen = std::max<std::int32_t>(levelIndex, 0);
    // set and chosen are captured by value, because the answer can come many frames after this
    // method has returned.
    Guarded("open " + MapName::Filename(set, chosen), [this, set, chosen] {
        type = set;
        index = chosen;
        SetFilename();
        DoLoadFile();
    });
}

// Returns whether the board was written, which SaveThen needs to decide if it may go on.
bool MapCreator::DoSave() {
    const std::string path = FileManager::AuthoringPath(filename);
    // With an error code the filesystem calls here report trouble as a result instead of throwing.
    std::error_code ec;
    const auto folder = std::filesystem::path(path).parent_path();
    // The folder has to exist beforehand only when FileManager does not make authoring folders
    // itself.
    if (!FileManager::MakesAuthoringFolders() && !std::filesystem::is_directory(folder, ec)) {
        // Name the folder that is missing, and where it was looked for.
        const bool noResources = !std::filesystem::is_directory(FileManager::AuthoringFolder(), ec);
        Say("Save failed: there is no folder " + folder.string() + " in " +
            std::filesystem::current_path(ec).string() +
            (noResources ? "; run the editor from the folder that holds Assets/Resources"
                         : "; make the folder or choose another name"));
        return false;
    }
    try {
        // A failed write leaves baseline_ and onFile_ alone, so the board still counts as unsaved
        // and a waiting action does not run.
        MapData::Save(&map, filename);
    } catch (const std::exception& e) {
        Say("Save failed: " + std::string(e.what()));
        return false;
    }
    // From here on HasUnsavedChanges compares with what was just written. The undo steps stay, so
    // undoing past a save makes the board unsaved again.
    baseline_ = map;
    onFile_ = true;
    Say("Saved " + path);
    return true;
}

void MapCreator::SaveFile() {
    SaveThen({});
}

// Saves, then runs `after`, but only if the save succeeded: with "save, then load the next level",
// a failed save leaves the board open. A stored route that does not work raises a question first,
// and then this method returns before anything is written.
void MapCreator::SaveThen(std::function<void()> after) {
    // Holds its own copy of `after`, because the question's choices keep this function until the
    // author answers.
    const auto saveAndGoOn = [this, after] {
        if (DoSave() && after) after();
    };
    if (const std::optional<std::string> problem = RouteProblem(map)) {
        EditorQuestion q;
        q.text = "The " + *problem + ". Save it anyway?";
        // The choice to store the optimum is offered only when a route of at least one move
        // exists.
        const ShortestRoute& best = Optimum();
        if (best.reachable && best.length > 0) {
            q.choices.push_back({"Store optimal, save", "o", [this, saveAndGoOn] {
                                     // A copy, because optimum_ is worked out anew by the next
                                     // Warnings() call after the board has changed.
                                     const ShortestRoute route = Optimum();
                                     // Replacing the route is an edit like any other, so Undo
                                     // gives the old route back even after the save.
                                     BeginEdit();
                                     map.step = route.length;
                                     map.path = route.path;
                                     CommitEdit();
                                     saveAndGoOn();
                                 }});
        }
        q.choices.push_back({"Save anyway", "s", saveAndGoOn});
        q.choices.push_back({"Cancel", "escape", [this] { Status("Not saved"); }});
        Ask(std::move(q));
        return;
    }
    saveAndGoOn();
}

void MapCreator::DoNewFile() {
    // Size and block length come from the choosers, not from the board on screen; the name stays
    // as it is.
    MapData fresh;
    fresh.CreateBoard(sizeX, sizeY);
    fresh.cubeSize = bodySize;
    OpenBoard(std::move(fresh), false,
              "New " + std::to_string(sizeX) + " x " + std::to_string(sizeY) + " board, block " +
                  std::to_string(bodySize));
}

void MapCreator::NewFile() {
    Guarded("start a new board", [this] { DoNewFile(); });
}

void MapCreator::NextNewFile() {
    // As in LoadNextFile, the index changes inside the action, so Cancel leaves it alone.
    Guarded("start a new board", [this] {
        index += 1;
        SetFilename();
        DoNewFile();
    });
}

bool MapCreator::HasUnsavedChanges() const {
    // Compares boards rather than keeping a flag, so undoing back to the saved state makes the
    // board count as saved again.
    return !(map == baseline_);
}

// Gives the board a name without writing it. The checks come before the first assignment, so a
// refused name leaves the old one, the choosers and the baseline as they were.
bool MapCreator::NameLevel(const std::string& name) {
    if (const auto problem = NameProblem(name)) {
        Status("Cannot name the level: " + *problem);
        return false;
    }
    std::error_code ec;
    const std::filesystem::path file = FileManager::AuthoringPath(name);
    // The same folder rule as in DoSave, applied early so that the author learns of a missing
    // folder when choosing the name.
    if (!FileManager::MakesAuthoringFolders() && !std::filesystem::is_directory(file.parent_path(), ec)) {
        Status("Cannot name the level " + name + ": there is no folder " + file.parent_path().string());
        return false;
    }
    filename = name;
    // Looks for the set and index that produce this name, so the choosers and the "next"
    // operations go on from it. A name that matches none leaves type and index alone. The search
    // goes 1000 past the set's last level, to find levels numbered beyond it.
    for (int set = 0; set <= 4; ++set) {
        const auto t = static_cast<MapName::MapType>(set);
        for (std::int32_t i = 0; i <= MapName::LastLevelIndex(t) + 1000; ++i) {
            if (MapName::Filename(t, i) != name) continue;
            type = t;
            index = i;
            // Ends the outer loop, as break leaves only the inner one.
            set = 5;
            break;
        }
    }
    if (filenameLabel != nullptr) filenameLabel->SetText(filename);
    // Together with the empty baseline below, this makes the read-out say "not saved yet" and
    // makes Guarded ask before the board is left, even if nothing was changed since the last save
    // under the old name.
    onFile_ = false;
    baseline_ = MapData{};  // the board is not in that file yet
    // An existing level of that name is only mentioned here; replacing it is left to the later
    // Save.
    Status(std::filesystem::exists(file, ec)
               ? "Named " + name + ": a level of that name exists, Save replaces it"
               : "Named " + name + ": Save writes it");
    return true;
}

std::string MapCreator::NextFreeName(MapName::MapType set) const {
    std::error_code ec;
    // Takes the first gap, not the number after the last level: with 0, 1 and 3 in use it gives
    // the name for 2.
    for (std::int32_t i = 0;; ++i) {
        const std::string name = MapName::Filename(set, i);
        // Free where it is saved and among the packaged levels alike.
        if (!std::filesystem::exists(FileManager::AuthoringPath(name), ec) &&
            !std::filesystem::exists(ResourceRoot() + "/" + name + ".json", ec))
            return name;
    }
}

// ---------------------------------------------------------------------------------------------
// Questions

void MapCreator::Guarded(const std::string& what, std::function<void()> action) {
    // Without changes the action runs before this method returns; otherwise it waits for the
    // answer, or does not run at all after Cancel. Callers therefore put what depends on it inside
    // the action.
    if (!HasUnsavedChanges()) {
        action();
        return;
    }
    EditorQuestion q;
    q.text = filename + " has unsaved changes. Save them before you " + what + "?";
    // Goes through SaveThen, which may ask a second question about the stored route before it
    // saves.
    q.choices.push_back({"Save", "s", [this, action] { SaveThen(action); }});
    q.choices.push_back({"Discard", "d", [action] { action(); }});
    q.choices.push_back({"Cancel", "escape", [this] { Status("Kept the unsaved changes"); }});
    Ask(std::move(q));
}

void MapCreator::Ask(EditorQuestion question) {
    // Update ignores the pointer while a question stands, so a stroke under way could not see its
    // button released.
    stroking_ = false;
    // Must come before the move below, which takes the text away.
    Status(question.text);
    question_ = std::move(question);
}

void MapCreator::Answer(std::size_t choice) {
    // Ignores an answer when nothing is asked, and a key or button for a choice this question does
    // not have.
    if (!question_ || choice >= question_->choices.size()) return;
    // The action is moved out and the question cleared before it runs. The action may ask the next
    // question, as saving does for a bad route, and clearing afterwards would wipe that one out;
    // it would also destroy the function while it runs.
    std::function<void()> act = std::move(question_->choices[choice].act);
    question_.reset();
    if (act) act();
}

// The answer to a request to quit: true lets it go on, false holds it while the author is asked.
// After a successful save the board equals its baseline, so a renewed call returns true at the
// first test.
bool MapCreator::MayQuit() {
    if (!HasUnsavedChanges()) return true;
    if (question_) return false;  // already asking
    Guarded("quit", [this] { runtime().RequestQuit(); });
    return false;
}

// ---------------------------------------------------------------------------------------------
// Undo

void MapCreator::BeginEdit() {
    // Keeps a full copy of the board as it was, so it must run before the first change. CommitEdit
    // closes the edit; between the two the newest copy belongs to the open edit.
    undo_.push_back(map);
    // Past kUndoDepth the oldest board is dropped, which bounds the memory the history takes.
    if (undo_.size() > kUndoDepth) undo_.erase(undo_.begin());
}

void MapCreator::CommitEdit() {
    // A click that changes nothing, such as setting the start where it already stands, leaves no
    // step and keeps the redo boards.
    if (!undo_.empty() && undo_.back() == map) {
        undo_.pop_back();  // nothing changed: no step
        return;
    }
    // The redo boards followed from the state that this edit has just replaced.
    redo_.clear();
}

void MapCreator::Undo() {
    if (undo_.empty()) {
        Status("Nothing to undo");
        return;
    }
    // Before the boards are exchanged, since a replay rolls the test block on the current map.
    StopReplay();
    // Undo and Redo hand whole boards between the two lists and map. map is moved from here and
    // filled again at once on the next line.
    redo_.push_back(std::move(map));
    map = std::move(undo_.back());
    undo_.pop_back();
    AfterBoardChange();
    // Set last, so that it replaces the message StopReplay may have left.
    Status("Undone (" + std::to_string(undo_.size()) + " more to undo)");
}

void MapCreator::Redo() {
    if (redo_.empty()) {
        Status("Nothing to redo");
        return;
    }
    StopReplay();
    // The mirror of Undo: the current board goes back on the undo list. BeginEdit is not used,
    // because its CommitEdit would empty the redo list.
    undo_.push_back(std::move(map));
    map = std::move(redo_.back());
    redo_.pop_back();
    AfterBoardChange();
    Status("Redone (" + std::to_string(redo_.size()) + " more to redo)");
}

void MapCreator::AfterBoardChange() {
    // Asks whether the tiles and pieces on screen can be used again: same columns, same rows and
    // as many pieces as the block is long. Painting a cell passes; going from block length 2 to 3
    // does not, as each element then needs another piece.
    const bool sameShape =
        static_cast<std::int32_t>(boardElement.size()) == map.boardSizeX &&
        (boardElement.empty() || static_cast<std::int32_t>(boardElement.front().size()) == map.boardSizeY) &&
        startElement != nullptr &&
        static_cast<std::int32_t>(startElement->transform().childCount()) ==
            std::min(map.cubeSize, kMaxPieces);
    if (!sameShape) {
        // The mode stays as the author chose it; only the board and its elements are built anew.
        const bool paint = isBoardElement, start = isStartPoint, end = isEndPoint, rect = isRectFill;
        RemoveBoardDisplay();
        InitialBoardDisplay();
        // Turns the flags back into the number of the mode's toggle: 3 for rectangle, 2 for goal
        // alone, 1 for start alone, otherwise 0.
        if (SelectGroup != nullptr) SelectGroup->select(rect ? 3 : end && !start ? 2 : start && !end ? 1 : 0);
        // InitialBoardDisplay and the select calls may change the flags, so the values noted above
        // are written back last.
        isBoardElement = paint;
        isStartPoint = start;
        isEndPoint = end;
        isRectFill = rect;
        return;
    }
    RepaintTiles();
    ShowElements();
}

void MapCreator::RepaintTiles() {
    // Expects boardElement to have the board's shape, which AfterBoardChange checks before it
    // calls this.
    for (std::int32_t x = 0; x < map.boardSizeX; ++x) {
        for (std::int32_t y = 0; y < map.boardSizeY; ++y) {
            const MapStatus kind = map.data(x, y);
            Paint(boardElement[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)],
                  kind == MapStatus::k_hasGround   ? filledColor
                  : kind == MapStatus::k_hasObject ? objectColor
                                                   : emptyColor);
        }
    }
}

void MapCreator::ShowElements() {
    StartElementChange(map.cubeStartPosition.state);
    EndElementChange(map.cubeFinalPosition.state);
    PlaceOnBoard(startElement, map.cubeStartPosition);
    PlaceOnBoard(endElement, map.cubeFinalPosition);
    // An unknown facing has no toggle to select, so the group then stays as it is.
    if (StartGroup != nullptr && map.cubeStartPosition.state >= 0 && map.cubeStartPosition.state <= 2)
        StartGroup->select(map.cubeStartPosition.state);
    if (EndGroup != nullptr && map.cubeFinalPosition.state >= 0 && map.cubeFinalPosition.state <= 2)
        EndGroup->select(map.cubeFinalPosition.state);
    // A replay keeps its block where the route has taken it; otherwise the test block goes back to
    // the start, which may have moved.
    if (!isReplaying()) ResetMove();
}

// The four numbers are rows or columns to add at a side; negative ones cut. Only left and bottom
// shift the cells, as (0, 0) is the lower left corner: on a 7 x 5 board, left 1 and bottom -1 give
// 8 x 4, and cell (2, 3) becomes (3, 2).
void MapCreator::ResizeBoard(std::int32_t top, std::int32_t bottom, std::int32_t left, std::int32_t right) {
    const std::int32_t W = map.boardSizeX + left + right;
    const std::int32_t H = map.boardSizeY + top + bottom;
    // Refused before anything is touched, so no undo step is made and a replay goes on.
    if (W < 1 || H < 1 || W > kMaxSide || H > kMaxSide) {
        Status("The board stays " + std::to_string(map.boardSizeX) + " x " + std::to_string(map.boardSizeY) +
               ": sides go from 1 to " + std::to_string(kMaxSide));
        return;
    }
    StopReplay();
    BeginEdit();
    // New cells start as holes; cells that were cut off fail the Contains test below and are
    // dropped.
    MapGrid grid(W, H, MapStatus::k_noGround);
    for (std::int32_t x = 0; x < map.boardSizeX; ++x) {
        for (std::int32_t y = 0; y < map.boardSizeY; ++y) {
            if (grid.Contains(x + left, y + bottom)) grid(x + left, y + bottom) = map.data(x, y);
        }
    }
    // Must run before map.data is replaced, since Contains has to ask the old grid. A placed
    // marker moves with its cell; when that cell is cut off, the marker ends off the board and
    // Warnings() says so.
    for (CubePosition* at : {&map.cubeStartPosition, &map.cubeFinalPosition}) {
        if (map.data.Contains(at->x, at->y)) {  // a marker not yet placed stays where it waits
            at->x += left;
            at->y += bottom;
        }
    }
    // The two sizes and the grid describe the same board and have to change together.
    map.boardSizeX = W;
    map.boardSizeY = H;
    map.data = std::move(grid);
    CommitEdit();
    AfterBoardChange();
    Status("Board now " + std::to_string(W) + " x " + std::to_string(H));
}

// ---------------------------------------------------------------------------------------------
// Search and replay

void MapCreator::FindSolutionButton() {
    if (solution == nullptr) return;
    // The search gets copies, so the author can go on editing while it runs. IsSearchCurrent later
    // tells whether the result still fits.
    solution->map = map;
    solution->cube = map.cubeStartPosition;
    solution->Find();
    Status("Searching ...");
}

void MapCreator::SearchFinished() {
    // Asked first, because after a failed search step still holds the result of an earlier one.
    if (solution->lastSearchFailed()) {
        Status("The start is off the board: place it on the board, then search");
    } else if (solution->step == 0) {
        Status("Search: no solution");
    } else {
        std::string line = "Search: " + std::to_string(solution->totalSolution) +
                           (solution->totalSolution == 1 ? " route" : " routes") + ", the best has " +
                           std::to_string(solution->step) + " moves";
        // Added only when the search missed the optimum: "Search: 31 routes, the best has 12
        // moves; the optimum has 9".
        if (solution->optimum.reachable && solution->optimum.length < solution->step)
            line += "; the optimum has " + std::to_string(solution->optimum.length);
        Status(line);
    }
}

bool MapCreator::IsSearchCurrent() const {
    // Changes to the stored route do not count, because SameBoard leaves them out.
    return solution != nullptr && solution->hasSearched() && SameBoard(solution->searchedMap(), map) &&
           solution->searchedStart() == map.cubeStartPosition;
}

void MapCreator::UpdateSolution() {
    if (solution == nullptr || solution->step == 0) {
        Status("No found solution to store: search first");
        return;
    }
    // The clamp keeps the copy below within the moves that path really holds.
    const auto count = static_cast<std::size_t>(
        std::clamp<std::int32_t>(solution->step, 0, static_cast<std::int32_t>(solution->path.size())));
    BeginEdit();
    map.step = solution->step;
    map.path.assign(solution->path.begin(), solution->path.begin() + static_cast<std::ptrdiff_t>(count));
    CommitEdit();
    // A route found for an earlier board is stored all the same, but the message says so. Storing
    // it does not itself change what IsSearchCurrent answers.
    Status(
        "Stored the found solution (" + std::to_string(map.step) + " moves) in the board" +
        (IsSearchCurrent() ? "; Save writes it" : ", but it was found for an earlier board: search again"));
}

void MapCreator::StoreOptimal() {
    // Stricter than UpdateSolution: a result for an earlier board is refused, since its route need
    // not be optimal, or even work, on this one.
    if (solution == nullptr || !solution->hasSearched() || !IsSearchCurrent()) {
        Status(solution != nullptr && solution->searching()
                   ? "The search is still running: store it when it ends"
                   : "Find first: the optimum is worked out by the search");
        return;
    }
    const ShortestRoute& best = solution->optimum;
    if (!best.reachable || best.length == 0) {
        Status("No optimal route to store: the goal cannot be reached");
        return;
    }
    // Replaces whatever route was stored; as an edit, it can be undone.
    BeginEdit();
    map.step = best.length;
    map.path = best.path;
    CommitEdit();
    Status("Stored the optimal route (" + Moves(best.length) + "); Save writes it");
}

void MapCreator::TestSavedSolution() {
    if (map.step == 0) {
        Say("No Saved Solution for testing ... ");
        return;
    }
    Say("Testing Saved ... ");
    StartReplay(map.step, map.path);
}

void MapCreator::TestSolution() {
    if (solution == nullptr || solution->step == 0) {
        Say("No Solution for testing ... ");
        return;
    }
    Say("Testing ... ");
    StartReplay(solution->step, solution->path);
}

void MapCreator::StartReplay(std::int32_t step, const std::vector<std::int32_t>& path) {
    // One replay at a time: a second one would move the same block with two routes at once.
    StopReplay();
    replay_ = StartRoutine(AutoMove(step, path));
}

void MapCreator::StopReplay() {
    // Noted before the handle is cleared, as isReplaying() would then say no.
    const bool was = isReplaying();
    if (replay_.valid()) StopRoutine(replay_);
    replay_ = {};
    // Needed without a replay too: a roll the author asked for may still be tipping when the board
    // is about to change.
    FinishRoll();
    if (was) Status("Replay stopped at " + Cell(cube));
}

bool MapCreator::isReplaying() const {
    // A valid handle is not enough: replay_ is not cleared when AutoMove ends by itself, so the
    // routine's state has to be asked as well.
    return replay_.valid() && RoutineStateOf(replay_) == platform::RoutineState::Running;
}

// path is taken by value, because the routine runs over many frames in which the board's stored
// route or the search result may be replaced.
platform::Routine MapCreator::AutoMove(std::int32_t step, std::vector<std::int32_t> path) {
    ResetMove();
    co_await platform::WaitSeconds{0.5f};
    for (std::int32_t i = 0; i < step; ++i) {
        // The count and the list are stored apart and may disagree; this ends the replay before it
        // reads past the list.
        if (static_cast<std::size_t>(i) >= path.size()) {
            Say("The solution says " + std::to_string(step) + " moves but lists only " +
                std::to_string(path.size()) + "; the replay stops here");
            co_return;
        }
        // A refused move does not end the replay: RollTestBlock says "No" and the next move is
        // tried from the same place.
        switch (path[static_cast<std::size_t>(i)]) {
            case kDirUp:
                moveUp();
                break;
            case kDirRight:
                moveRight();
                break;
            case kDirDown:
                moveDown();
                break;
            case kDirLeft:
                moveLeft();
                break;
            default:
                break;  // not a roll
        }
        // An unknown code takes its pause as well. A tip still under way after the pause is landed
        // by the next roll.
        co_await platform::WaitSeconds{0.4f};
    }
}

void MapCreator::TestPlayButton() {
    // The refusals come before anything is stopped or kept, so a refused test play leaves the
    // editor as it was.
    const auto onBoard = [&](const CubePosition& p) { return map.data.Contains(p.x, p.y); };
    if (!onBoard(map.cubeStartPosition) || !onBoard(map.cubeFinalPosition)) {
        Status("Test play needs the start and the goal on the board: place them first");
        return;
    }
    if (runtime().scenes().IndexOf("GameScene") < 0) {
        Status("Test play needs the play scene \"GameScene\", which this program does not have");
        return;
    }
    StopReplay();
    if (solution != nullptr) solution->Cancel();  // a search still running is not kept
    // Holds copies, not references, as this component does not outlast its scene. Start() puts
    // them back, so a new field that must survive a test play belongs here, in Kept and in
    // Start().
    auto kept = std::make_shared<Kept>();
    if (solution != nullptr) kept->search = solution->Keep();
    kept->map = map;
    kept->baseline = baseline_;
    kept->onFile = onFile_;
    kept->filename = filename;
    kept->type = type;
    kept->index = index;
    kept->sizeX = sizeX;
    kept->sizeY = sizeY;
    kept->bodySize = bodySize;
    kept->undo = undo_;
    kept->redo = redo_;
    // Must come before the scene change, so that the board and the kept state are in place when
    // the play scene starts.
    TestPlay::Begin(map, filename, runtime().activeSceneName(), std::move(kept));
    Say("Test play of " + filename);
    runtime().LoadScene("GameScene");
}

// ---------------------------------------------------------------------------------------------
// Validation

const ShortestRoute& MapCreator::Optimum() {
    // The call is made for its side effect: it works optimum_ out again if the board has changed.
    // The reference then shows this board's optimum until a later check of a changed board.
    Warnings();
    return optimum_;
}

const std::vector<std::string>& MapCreator::Warnings() {
    // Compares the whole board, so any edit, undo or load leads to a new check without having to
    // announce itself. The flag makes the first call do the work even if the board equals an empty
    // validated_.
    if (validatedOnce_ && validated_ == map) return warnings_;
    validated_ = map;
    validatedOnce_ = true;
    warnings_.clear();
    if (const auto p = GroundProblem(map, map.cubeStartPosition, "start")) warnings_.push_back(*p);
    if (const auto p = GroundProblem(map, map.cubeFinalPosition, "goal")) warnings_.push_back(*p);
    // Linear in the board's positions (3 x W x H): cheap enough for every edit.
    optimum_ = FindShortestRoute(map, map.cubeStartPosition);
    // At most one message about the route: it does not work, there is none, or it is longer than
    // needed, as in "stored 14 moves, optimum 11". A stored route as short as the optimum gives
    // none.
    if (const auto p = RouteProblem(map)) {
        warnings_.push_back(*p);
    } else if (map.step == 0) {
        warnings_.push_back(optimum_.reachable && optimum_.length > 0 ? "no stored route"
                                                                      : "goal unreachable");
    } else if (optimum_.reachable && optimum_.length < map.step) {
        warnings_.push_back("stored " + Moves(map.step) + ", optimum " + std::to_string(optimum_.length));
    }
    return warnings_;
}

// ---------------------------------------------------------------------------------------------
// The test block

void MapCreator::ResetMove() {
    // A tip still running would otherwise set the block down on its old target after it has been
    // put on the start.
    FinishRoll();
    cube = map.cubeStartPosition;
    MovingElementChange(cube.state);
    PlaceOnBoard(movingElement, cube);
}

void MapCreator::moveUp() {
    RollTestBlock(kDirUp);
}
void MapCreator::moveRight() {
    RollTestBlock(kDirRight);
}
void MapCreator::moveDown() {
    RollTestBlock(kDirDown);
}
void MapCreator::moveLeft() {
    RollTestBlock(kDirLeft);
}

void MapCreator::RollTestBlock(std::int32_t direction) {
    FinishRoll();  // a roll asked during the last one's tip lands that one first
    // The rules roll their own copy of the position; cube changes only after they have granted the
    // move, so a refusal leaves the block where it is.
    roll.map = &map;
    roll.cube = cube;
    bool allowed = false;
    try {
        allowed = roll.Roll(direction);
    } catch (const BoardRangeError&) {
        // The rules read the cell beside a block that is not on the board.
        Say("No: the test block at " + Cell(cube) +
            " is off the board; place the start on the board and Reset");
        return;
    }
    if (!allowed) {
        Say("No");
        return;
    }
    const CubePosition from = cube;
    cube = roll.cube;  // the block is there at once; the tip only shows it
    // AnimateRoll has no edge to tip over for an unknown facing or direction, and nothing to turn
    // without an element, so the block is set down directly.
    if (from.state < 0 || from.state > 2 || direction < 0 || direction > 3 || movingElement == nullptr) {
        MovingElementChange(cube.state);
        PlaceOnBoard(movingElement, cube);
        return;
    }
    // Set before the routine starts: AnimateRoll ends in FinishRoll, which does nothing unless
    // rolling_ is set and takes the landing place from rollTarget_.
    rolling_ = true;
    rollTarget_ = cube;
    rollAnimation_ = StartRoutine(AnimateRoll(from, direction, cube));
}

// The tip over the edge the block rolls across, as the game's block does it: 90 degrees in
// kRollSeconds. The element's pieces stand for the block's cells at heights 1 to n (standing) or
// 1 (lying), so its bottom lies at 0.5 and the pivot edge at that height.
platform::Routine MapCreator::AnimateRoll(CubePosition from, std::int32_t direction, CubePosition) {
    const std::int32_t n = std::clamp(map.cubeSize, 1, kMaxPieces);
    const float x0 = static_cast<float>(from.x), y0 = static_cast<float>(from.y);
    // The far end matters for rolls towards growing x or y. A block of 2 lying along x at (3, 2)
    // has x0 = 3 and x1 = 4, so it tips right over the edge at 4.5 and left over the one at 2.5.
    const float x1 = x0 + (from.state == kStateAlongX ? float(n - 1) : 0.0f);
    const float y1 = y0 + (from.state == kStateAlongY ? float(n - 1) : 0.0f);
    glm::vec3 pivot{0.0f, 0.5f, 0.0f};
    glm::vec3 axis{0.0f};
    // The axis signs make the block's top fall towards the roll: a positive turn about +x carries
    // up into +z, which is the board's up, and one about -z carries up into +x, which is right.
    switch (direction) {
        case kDirUp:
            pivot.x = x0, pivot.z = y1 + 0.5f, axis = {1.0f, 0.0f, 0.0f};
            break;
        case kDirDown:
            pivot.x = x0, pivot.z = y0 - 0.5f, axis = {-1.0f, 0.0f, 0.0f};
            break;
        case kDirRight:
            pivot.x = x1 + 0.5f, pivot.z = y0, axis = {0.0f, 0.0f, -1.0f};
            break;
        default:
            pivot.x = x0 - 0.5f, pivot.z = y0, axis = {0.0f, 0.0f, 1.0f};
            break;
    }
    platform::Transform& t = movingElement->transform();
    const glm::vec3 start{x0, 0.0f, y0};
    float elapsed = 0.0f;
    while (elapsed < kRollSeconds) {
        const float angle = glm::radians(90.0f * std::min(elapsed / kRollSeconds, 1.0f));
        const glm::quat turn = glm::angleAxis(angle, axis);
        // Turning the origin about the pivot and the element by the same angle moves the whole
        // block rigidly about that edge. Standing at (0, 0) and rolled right, the pivot is (0.5,
        // 0.5, 0); after 90 degrees the origin is at (0, 1, 0) and the pieces from heights 1 and 2
        // lie at x 1 and 2, height 1, just where FinishRoll puts them.
        t.SetLocalPosition(pivot + turn * (start - pivot));
        t.SetLocalRotation(turn);
        co_await platform::NextFrame{};
        elapsed += runtime().time().deltaTime();
    }
    // The loop may end short of 90 degrees, depending on the frame times; this sets the exact end
    // position.
    FinishRoll();
}

// Reached from AnimateRoll at its end, and in the middle of a tip from a new roll, a reset, a
// stopped replay or the removal of the board. In the latter cases the routine has to be stopped,
// or it would go on turning an element that has already landed.
void MapCreator::FinishRoll() {
    if (!rolling_) return;
    rolling_ = false;
    if (rollAnimation_.valid() && RoutineStateOf(rollAnimation_) == platform::RoutineState::Running)
        StopRoutine(rollAnimation_);
    rollAnimation_ = {};
    if (movingElement == nullptr) return;
    // The identity turn, w first. The new facing is shown by the pieces' positions alone, so a
    // turn left on the element would be added to it.
    movingElement->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    MovingElementChange(rollTarget_.state);
    PlaceOnBoard(movingElement, rollTarget_);
}

// ---------------------------------------------------------------------------------------------
// The board on screen

void MapCreator::RemoveBoardDisplay() {
    // Must come first, as a running tip moves movingElement, which is destroyed below.
    FinishRoll();
    // The pointers are cleared so that the element methods, which build an element when they find
    // null, make new ones with the pieces the new block length needs.
    for (SceneObject** obj : {&board, &startElement, &endElement, &movingElement}) {
        if (*obj != nullptr) (*obj)->Destroy();
        *obj = nullptr;
    }
    // The tiles hang under the destroyed board object, so their pointers must go with it.
    boardElement.clear();
}

// Builds the whole display from map. It overwrites board without destroying an old one, so except
// at the start RemoveBoardDisplay has to run first.
void MapCreator::InitialBoardDisplay() {
    roll.map = &map;
    const std::int32_t W = map.boardSizeX;
    const std::int32_t H = map.boardSizeY;
    runtime().SetQuitGuard([this] { return MayQuit(); });

    if (platform::Camera* camera = platform::Camera::main()) {
        // Cell centres lie on whole numbers, so the middle of 7 columns is 7 * 0.5 - 0.5 = 3, and
        // that of 8 is 3.5, between two cells. The height of 10 matches the depth CellUnderPointer
        // uses.
        camera->transform().SetPosition(
            {static_cast<float>(W) * 0.5f - 0.5f, 10.0f, static_cast<float>(H) * 0.5f - 0.5f});
        // Three and a half rows above and below the board (H / 2 is a whole number division: a
        // 7-row board gets 6.5); more only when the board would reach under the controls.
        float size = static_cast<float>(H / 2) + 3.5f;
        // With aspect 1.5 and controlsWidth 160, halfFree is 480 - 160 = 320. A board 20 wide then
        // needs (10 + 0.5) * 320 / 320 = 10.5, which wins over the 6.5 of its 7 rows. The limit of
        // 40 below keeps a small or negative divisor from blowing the view up.
        const float halfFree = 320.0f * camera->aspect() - controlsWidth;
        if (controlsWidth > 0.0f && halfFree > 40.0f)
            size = std::max(size, (static_cast<float>(W) * 0.5f + 0.5f) * 320.0f / halfFree);
        // Likewise a tall board and the strips above and below it.
        if (stripsHeight > 0.0f && stripsHeight < 280.0f)
            size = std::max(size, (static_cast<float>(H) * 0.5f + 0.5f) * 320.0f / (320.0f - stripsHeight));
        camera->orthographicSize = size;
    } else {
        platform::Log("Editor", "no main camera: the board is not framed and clicks find no cell");
    }

    platform::Runtime& rt = runtime();
    board = rt.CreateObject("Board", &transform());
    board->transform().SetLocalPosition({0.0f, -0.2f, 0.0f});
    // Indexed by x, then y, like map.data(x, y). A negative size counts as 0, since the cast would
    // turn it into a huge count.
    boardElement.assign(static_cast<std::size_t>(std::max(W, 0)), {});
    for (std::int32_t x = 0; x < W; ++x) {
        auto& column = boardElement[static_cast<std::size_t>(x)];
        column.assign(static_cast<std::size_t>(std::max(H, 0)), nullptr);
        for (std::int32_t y = 0; y < H; ++y) {
            SceneObject* tile = rt.Instantiate(boardPrefeb, &board->transform());
            tile->transform().SetLocalPosition({static_cast<float>(x), 0.0f, static_cast<float>(y)});
            const MapStatus kind = map.data(x, y);
            Paint(tile, kind == MapStatus::k_hasGround   ? filledColor
                        : kind == MapStatus::k_hasObject ? objectColor
                                                         : emptyColor);
            column[static_cast<std::size_t>(y)] = tile;
        }
    }

    // On a cleared display these calls also create the elements, since their pointers are null.
    StartElementChange(map.cubeStartPosition.state);
    EndElementChange(map.cubeFinalPosition.state);
    PlaceOnBoard(startElement, map.cubeStartPosition);
    PlaceOnBoard(endElement, map.cubeFinalPosition);

    // Puts the mode back to the first toggle. AfterBoardChange, which must not change the mode,
    // restores it afterwards.
    if (SelectGroup != nullptr) SelectGroup->select(0);
    if (StartGroup != nullptr) StartGroup->select(map.cubeStartPosition.state);
    if (EndGroup != nullptr) EndGroup->select(map.cubeFinalPosition.state);

    // Creates the test block if there is none and sets it on the start, so the start position must
    // be in place by now.
    ResetMove();
}

// The element's children are its pieces and nothing else. PlacePieces takes child i for cell i,
// and AfterBoardChange compares the number of children with the block length, so any other child
// would break the row and force a rebuild at each edit.
SceneObject* MapCreator::MakeElement(const char* name, glm::vec3 pieceScale,
                                     const std::shared_ptr<platform::Material>& material) {
    platform::Runtime& rt = runtime();
    SceneObject* element = rt.CreateObject(name, &transform());
    std::int32_t pieces = map.cubeSize;
    if (pieces > kMaxPieces) {
        platform::Log("Editor", "block length " + std::to_string(pieces) + " is longer than any board; \"" +
                                    name + "\" shows " + std::to_string(kMaxPieces) + " pieces");
        pieces = kMaxPieces;
    }
    for (std::int32_t i = 0; i < pieces; ++i) {
        SceneObject* piece = rt.Instantiate(boardPrefeb, &element->transform());
        piece->transform().SetLocalScale(pieceScale);
        Paint(piece, material);
    }
    return element;
}

void MapCreator::StartElementChange(std::int32_t state) {
    // Creates the element on first use, so callers need not care whether the display was just
    // cleared. The flat pieces of a standing marker lie 0.2 apart, at 0.2 and 0.4 for a block of
    // 2.
    if (startElement == nullptr) startElement = MakeElement("StartElement", {0.8f, 0.1f, 0.8f}, startColor);
    PlacePieces(startElement, state, 0.2f, 0.2f);
}

void MapCreator::EndElementChange(std::int32_t state) {
    if (endElement == nullptr) endElement = MakeElement("EndEement", {0.8f, 0.1f, 0.8f}, endColor);
    PlacePieces(endElement, state, 0.2f, 0.2f);
}

void MapCreator::MovingElementChange(std::int32_t state) {
    if (movingElement == nullptr)
        movingElement = MakeElement("MovingElement", {0.6f, 0.1f, 0.6f}, movingColor);
    // Full cell steps here, unlike the markers: AnimateRoll counts on pieces at heights 1 to n
    // when the block stands and 1 when it lies.
    PlacePieces(movingElement, state, 1.0f, 1.0f);
}

// ---------------------------------------------------------------------------------------------
// The pointer on the board

void MapCreator::Update() {
    if (!platform::Input::IsInstalled()) return;
    const platform::InputState& input = platform::Input::Current().state;
    if (question_) return;  // the question's panel has the pointer
    const bool primary = input.GetMouseButtonDown(platform::PointerButton::Primary);
    const bool secondary = input.GetMouseButtonDown(platform::PointerButton::Secondary);
    // "Fire1" wins when both buttons went down in the same frame.
    if (!stroking_ && (primary || secondary)) PointerPressed(primary);
    // A press need not begin a stroke: on a control, beside the board, or when placing a marker it
    // is finished by now.
    if (!stroking_) return;
    // The stroke follows the button that began it; the other one neither ends nor changes it.
    const platform::PointerButton button =
        strokePrimary_ ? platform::PointerButton::Primary : platform::PointerButton::Secondary;
    // Comes before the release test, so the cell under the pointer in the frame of the release
    // still belongs to the stroke.
    PointerDragged();
    if (!input.GetMouseButton(button) || input.GetMouseButtonUp(button)) PointerReleased();
}

std::optional<glm::ivec2> MapCreator::CellUnderPointer() const {
    const glm::vec2 pointer = platform::Input::Current().state.pointerPosition();
    const platform::Camera* camera = platform::Camera::main();
    if (camera == nullptr) return std::nullopt;
    const glm::vec3 at = camera->ScreenToWorldPoint({pointer.x, pointer.y, 10.0f});
    constexpr float kFar = 1.0e6f;  // no board is this large; keeps the conversion to int exact
    // Written as a negated "is near" test so that NaN, for which comparisons are false, counts as
    // no cell too.
    if (!(std::abs(at.x) < kFar && std::abs(at.z) < kFar)) return std::nullopt;
    // Nearest integer, halves to the even neighbour (the default rounding mode).
    const auto x = static_cast<std::int32_t>(std::nearbyint(at.x));
    // Cell centres lie on whole numbers, so cell 3 reaches from 2.5 to 3.5. On the borders 2.5
    // goes to cell 2 and 3.5 to cell 4.
    const auto y = static_cast<std::int32_t>(std::nearbyint(at.z));
    if (x < 0 || y < 0 || x >= map.boardSizeX || y >= map.boardSizeY || !map.data.Contains(x, y))
        return std::nullopt;
    return glm::ivec2{x, y};
}

void MapCreator::PointerPressed(bool primary) {
    const glm::vec2 pointer = platform::Input::Current().state.pointerPosition();
    // A press on the editor's controls is theirs, even where a control lies over the board.
    if (platform::UIInput::ButtonAt(pointer) != nullptr) return;
    const std::optional<glm::ivec2> cell = CellUnderPointer();
    if (!cell) return;
    const std::int32_t x = cell->x, y = cell->y;

    if (isBoardElement || isRectFill) {
        // The first cell decides what the whole stroke paints: the primary button toggles hole
        // and ground (an obstacle becomes a hole), the secondary obstacle and ground (a hole
        // becomes an obstacle).
        const MapStatus target = primary ? MapStatus::k_noGround : MapStatus::k_hasObject;
        strokeKind_ = map.data(x, y) == target ? MapStatus::k_hasGround : target;
        strokePrimary_ = primary;
        // strokeFrom_ stays as the rectangle's fixed corner, while strokeLast_ follows the
        // pointer.
        strokeFrom_ = strokeLast_ = *cell;
        // The cells before the stroke, which a rectangle is drawn over afresh each time it
        // changes.
        strokeBefore_ = map.data;
        stroking_ = true;
        StopReplay();
        // This edit stays open over the following frames until PointerReleased commits it, which
        // is what makes the stroke one undo step.
        BeginEdit();
        map.data(x, y) = strokeKind_;
        RepaintTiles();
        return;
    }
    // Placing a marker is a complete edit within one press. The facing stays as it was, and a
    // press on the marker's present cell is dropped again by CommitEdit.
    BeginEdit();
    if (isStartPoint) {
        map.cubeStartPosition.x = x;
        map.cubeStartPosition.y = y;
        PlaceOnBoard(startElement, map.cubeStartPosition);
        if (!isReplaying()) ResetMove();  // the test block waits on the start
    }
    if (isEndPoint) {
        map.cubeFinalPosition.x = x;
        map.cubeFinalPosition.y = y;
        PlaceOnBoard(endElement, map.cubeFinalPosition);
    }
    CommitEdit();
}

void MapCreator::PointerDragged() {
    const std::optional<glm::ivec2> cell = CellUnderPointer();
    if (!cell || *cell == strokeLast_) return;
    if (isRectFill) {
        strokeLast_ = *cell;
        // Starts from the cells before the stroke, so when the rectangle shrinks, the cells it
        // leaves get their old kind back.
        map.data = strokeBefore_;
        FillRectangle(strokeFrom_, *cell);
        RepaintTiles();
        return;
    }
    // Every cell on the line from the last one, so a fast drag leaves no gaps.
    const glm::ivec2 from = strokeLast_;
    const glm::ivec2 to = *cell;
    // One step per cell of the longer side, so neighbouring steps touch. From (2, 1) to (6, 3)
    // there are 4 steps: (3, 2), (4, 2), (5, 3) and (6, 3). At least one step is certain, as the
    // cells differ, so the division below has a divisor.
    const std::int32_t steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
    for (std::int32_t i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const auto x = static_cast<std::int32_t>(std::lround(from.x + (to.x - from.x) * t));
        const auto y = static_cast<std::int32_t>(std::lround(from.y + (to.y - from.y) * t));
        if (map.data.Contains(x, y)) map.data(x, y) = strokeKind_;
    }
    strokeLast_ = to;
    RepaintTiles();
}

void MapCreator::FillRectangle(glm::ivec2 a, glm::ivec2 b) {
    // The corners may come in any order and both are included: (5, 2) and (3, 4) fill 3 x 3 cells.
    for (std::int32_t x = std::min(a.x, b.x); x <= std::max(a.x, b.x); ++x)
        for (std::int32_t y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y)
            if (map.data.Contains(x, y)) map.data(x, y) = strokeKind_;
}

void MapCreator::PointerReleased() {
    stroking_ = false;
    // Closes the edit opened in PointerPressed and empties the redo list.
    CommitEdit();
}

// ---------------------------------------------------------------------------------------------

void MapCreator::Say(std::string line) {
    // Logged before the line is moved on. For messages that belong in the log as well; Status
    // alone only shows them in the editor.
    DebugLog(line);
    Status(std::move(line));
}

void MapCreator::Status(std::string line) {
    lastMessage_ = std::move(line);
    // Counts messages so that Start can tell whether something has been said already.
    ++messageCount_;
}

}  // namespace tumbrix::editor
