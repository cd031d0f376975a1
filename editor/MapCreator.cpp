// The map editor: see MapCreator.h. Edits: every change of the board goes through BeginEdit /
// CommitEdit, which keep the board as it was for Undo; a press-drag-release of the pointer is one
// edit. Files: a board reaches the editor only through OpenBoard, which notes the file Save may
// write without asking.
#include "editor/MapCreator.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <string>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "core/DebugLog.h"
#include "editor/EditorFiles.h"
#include "editor/FindSolution.h"
#include "editor/TestPlayTrip.h"
#include "editor/ToggleSelect.h"
#include "levels/FileManager.h"
#include "levels/LevelFileError.h"
#include "levels/LevelMembers.h"
#include "levels/ResourceText.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIInput.h"

namespace tumbrix::editor {
namespace {

using Element = BoardDisplay::Element;

std::string Cell(const CubePosition& at) {
    return "(" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")";
}

std::string Moves(std::int32_t n) {
    return std::to_string(n) + (n == 1 ? " move" : " moves");
}

// The board without its stored solution: what a search result depends on.
bool SameBoard(const MapData& a, const MapData& b) {
    // step and path are left out on purpose: storing a found route in the board must not make the
    // search that found it look out of date.
    return a.boardSizeX == b.boardSizeX && a.boardSizeY == b.boardSizeY && a.data == b.data &&
           a.cubeSize == b.cubeSize && a.cubeStartPosition == b.cubeStartPosition &&
           a.cubeFinalPosition == b.cubeFinalPosition;
}

constexpr const char* kNotPlayed = "The game will not play it until it is mended";

}  // namespace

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

bool MapCreator::savesOwnLevels() const {
    return SavesOwnLevels();
}

void MapCreator::Start() {
    solution = GetComponent<FindSolution>();
    if (solution == nullptr) {
        platform::Log("Editor", "no FindSolution on \"" + object().name() + "\": nothing to search with");
    } else {
        solution->onFinished = [this] { SearchFinished(); };
    }
    display_.Bind(
        runtime(), transform(),
        TileLooks{emptyColor, filledColor, objectColor, startColor, endColor, movingColor, &boardPrefeb});

    // Back from a test play: everything as it was when the author left.
    if (std::optional<EditorKept> kept = TakeBackFromTestPlay()) {
        static_cast<EditorWork&>(*this) = std::move(kept->work);
        history_ = std::move(kept->history);
        if (solution != nullptr && kept->search) solution->Restore(*kept->search);
        if (filenameLabel != nullptr) filenameLabel->SetText(filename);
        Status("Back from test play of " + filename);
        InitialBoardDisplay();
        return;
    }

    if (filename.empty()) {
        SetFilename();
    } else if (filenameLabel != nullptr) {
        filenameLabel->SetText(filename);
    }
    DoLoadFile();
}

void MapCreator::OnDestroy() {
    // The guard set in InitialBoardDisplay holds this object's pointer, so it must go before the
    // object does. The runtime may be gone already, hence the null test.
    if (platform::Runtime* rt = platform::Runtime::Current(); rt != nullptr) rt->SetQuitGuard({});
}

void MapCreator::OpenBoard(MapData board, bool fromFile, std::string ownFile, std::string message) {
    StopReplay();
    if (solution != nullptr) solution->Cancel();
    display_.Remove();
    rolling_ = false;
    map = std::move(board);
    history_ = EditorHistory{map, fromFile, std::move(ownFile), {}, {}};
    fileProblems_.clear();
    shownWarnings_.clear();
    if (filenameLabel != nullptr) filenameLabel->SetText(filename);
    if (!message.empty()) Status(std::move(message));
    InitialBoardDisplay();
}

void MapCreator::OpenNewBoard(std::string message) {
    MapData fresh;
    fresh.CreateBoard(sizeX, sizeY);
    fresh.cubeSize = bodySize;
    OpenBoard(std::move(fresh), false, {}, std::move(message));
}

void MapCreator::DoLoadFile() {
    std::optional<MapData> loaded;
    bool broken = false;
    try {
        loaded = MapData::Load(filename);
    } catch (const std::exception& e) {
        // Like a missing level, but said: the file stays as it is until the author saves over it.
        Say(std::string(e.what()) + "; a new board instead");
        broken = true;
    }
    if (loaded) {
        std::string own = OwnFileOf(filename, *loaded);
        RememberEditedLevel(filename);
        OpenBoard(std::move(*loaded), true, std::move(own), "Loaded " + filename);
        // The board reads a missing member as 0 and passes over a name it does not know; the
        // author hears of each in the check until a save writes the file whole.
        try {
            if (const std::optional<std::string> text = ReadResourceText(filename)) {
                for (const std::string& problem : LevelMemberProblems(*text)) {
                    DebugLog("Editor: " + filename + ": " + problem);
                    fileProblems_.push_back("file: " + problem);
                }
            }
        } catch (const std::exception&) {
            // Read a moment ago; a file that changed since has nothing to add here.
        }
        return;
    }
    OpenNewBoard(broken ? "" : "No level " + filename + " yet: a new board");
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

void MapCreator::OpenLevel(const std::string& name) {
    if (const auto problem = NameProblem(name)) {
        Status("Cannot open the level: " + *problem);
        return;
    }
    Guarded("open " + name, [this, name] {
        filename = name;
        if (const auto known = CatalogueLevelOf(name)) {
            type = known->first;
            index = known->second;
        }
        DoLoadFile();
    });
}

bool MapCreator::DoSave() {
    const std::string path = FileManager::AuthoringPath(filename);
    std::error_code ec;
    const auto folder = std::filesystem::path(path).parent_path();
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
        MapData::Save(&map, filename);
    } catch (const std::exception& e) {
        Say("Save failed: " + std::string(e.what()));
        return false;
    }
    history_.baseline = map;
    fileProblems_.clear();
    history_.onFile = true;
    history_.ownFile = path;
    RememberEditedLevel(filename);
    DebugLog("Saved " + path);
    std::string line = "Saved " + path;
    if (!copiedFrom_.empty()) line += " (your own copy of " + std::exchange(copiedFrom_, {}) + ")";
    if (const auto problem = NotPlayableProblem(map))
        line += ". " + std::string(kNotPlayed) + ": " + *problem;
    Status(std::move(line));
    return true;
}

void MapCreator::SaveFile() {
    SaveThen({});
}

void MapCreator::SaveThen(std::function<void()> after) {
    const auto saveAndGoOn = [this, after] { SaveToTarget(after); };
    if (const std::optional<std::string> problem = RouteProblem(map)) {
        EditorQuestion q;
        q.text = "The " + *problem + ". " + kNotPlayed + ". Save it anyway?";
        const ShortestRoute& best = Optimum();
        if (best.reachable && best.length > 0) {
            q.choices.push_back({"Store optimal, save", "o", [this, saveAndGoOn] {
                                     const ShortestRoute route = Optimum();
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

void MapCreator::SaveToTarget(std::function<void()> after) {
    const SaveTarget target = ChooseSaveTarget(filename, type, index, history_.ownFile, history_.onFile);
    const auto rename = [this](const std::string& name) {
        filename = name;
        if (filenameLabel != nullptr) filenameLabel->SetText(filename);
    };
    if (target.name != filename) rename(target.name);
    copiedFrom_ = target.copiedFrom;
    const auto save = [this, after] {
        if (DoSave() && after) after();
    };
    if (!target.asks) {
        save();
        return;
    }
    EditorQuestion q;
    q.text = filename + " already holds another level. Replace it with this board?";
    q.choices.push_back({"Save as " + target.freeName.substr(target.freeName.rfind('/') + 1), "n",
                         [this, target, rename, save] {
                             rename(target.freeName);
                             if (target.freeIndex >= 0) index = target.freeIndex;
                             save();
                         }});
    q.choices.push_back({"Replace", "r", save});
    q.choices.push_back({"Cancel", "escape", [this] { Status("Not saved"); }});
    Ask(std::move(q));
}

void MapCreator::DoNewFile() {
    // A new board never keeps the name of a level on file: the next Save would replace it.
    if (savesOwnLevels()) {
        if (!IsOwnLevelName(filename) || FileManager::isFileExit(FileManager::AuthoringPath(filename)))
            filename = FreeOwnName();
    } else {
        index = FreeSetIndex(type, index);
        SetFilename();
    }
    OpenNewBoard("New " + std::to_string(sizeX) + " x " + std::to_string(sizeY) + " board, block " +
                 std::to_string(bodySize) + ": " + filename);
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
    return !(map == history_.baseline);
}

bool MapCreator::NameLevel(const std::string& name) {
    if (const auto problem = NameProblem(name)) {
        Status("Cannot name the level: " + *problem);
        return false;
    }
    std::error_code ec;
    const std::filesystem::path file = FileManager::AuthoringPath(name);
    if (!FileManager::MakesAuthoringFolders() && !std::filesystem::is_directory(file.parent_path(), ec)) {
        Status("Cannot name the level " + name + ": there is no folder " + file.parent_path().string());
        return false;
    }
    filename = name;
    if (const auto known = CatalogueLevelOf(name)) {
        type = known->first;
        index = known->second;
    }
    if (filenameLabel != nullptr) filenameLabel->SetText(filename);
    history_.onFile = false;
    history_.baseline = MapData{};  // the board is not in that file yet
    Status(std::filesystem::exists(file, ec)
               ? "Named " + name + ": a level of that name exists, Save asks before it replaces it"
               : "Named " + name + ": Save writes it");
    return true;
}

std::string MapCreator::NextFreeName(MapName::MapType set) const {
    return NextFreeSetName(set);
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
    stroke_.End();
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
    history_.undo.push_back(map);
    if (history_.undo.size() > kUndoDepth) history_.undo.erase(history_.undo.begin());
}

void MapCreator::CommitEdit() {
    if (!history_.undo.empty() && history_.undo.back() == map) {
        history_.undo.pop_back();  // nothing changed: no step
        return;
    }
    history_.redo.clear();
}

void MapCreator::Undo() {
    if (history_.undo.empty()) {
        Status("Nothing to undo");
        return;
    }
    StopReplay();
    history_.redo.push_back(std::move(map));
    map = std::move(history_.undo.back());
    history_.undo.pop_back();
    AfterBoardChange();
    Status("Undone (" + std::to_string(history_.undo.size()) + " more to undo)");
}

void MapCreator::Redo() {
    if (history_.redo.empty()) {
        Status("Nothing to redo");
        return;
    }
    StopReplay();
    history_.undo.push_back(std::move(map));
    map = std::move(history_.redo.back());
    history_.redo.pop_back();
    AfterBoardChange();
    Status("Redone (" + std::to_string(history_.redo.size()) + " more to redo)");
}

void MapCreator::AfterBoardChange() {
    if (!display_.Fits(map)) {
        // The mode stays as the author chose it; only the board and its elements are built anew.
        const bool paint = isBoardElement, start = isStartPoint, end = isEndPoint, rect = isRectFill;
        FinishRoll();
        display_.Remove();
        InitialBoardDisplay();
        if (SelectGroup != nullptr) SelectGroup->select(rect ? 3 : end && !start ? 2 : start && !end ? 1 : 0);
        isBoardElement = paint;
        isStartPoint = start;
        isEndPoint = end;
        isRectFill = rect;
        return;
    }
    display_.Repaint(map);
    ShowElements();
}

void MapCreator::ShowElements() {
    StartElementChange(map.cubeStartPosition.state);
    EndElementChange(map.cubeFinalPosition.state);
    display_.Place(Element::Start, map.cubeStartPosition);
    display_.Place(Element::End, map.cubeFinalPosition);
    if (StartGroup != nullptr && map.cubeStartPosition.state >= 0 && map.cubeStartPosition.state <= 2)
        StartGroup->select(map.cubeStartPosition.state);
    if (EndGroup != nullptr && map.cubeFinalPosition.state >= 0 && map.cubeFinalPosition.state <= 2)
        EndGroup->select(map.cubeFinalPosition.state);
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
    if (const std::optional<std::string> problem = UnfinishableProblem(map)) {
        Status("Test play needs a board that can be finished: " + *problem);
        return;
    }
    if (runtime().scenes().IndexOf("GameScene") < 0) {
        Status("Test play needs the play scene \"GameScene\", which this program does not have");
        return;
    }
    StopReplay();
    if (solution != nullptr) solution->Cancel();  // a search still running is not kept
    EditorKept kept{*this, history_, std::nullopt};
    if (solution != nullptr) kept.search = solution->Keep();
    BeginTestPlay(std::move(kept), runtime().activeSceneName());
    Say("Test play of " + filename);
    runtime().LoadScene("GameScene");
}

// ---------------------------------------------------------------------------------------------
// Validation

const ShortestRoute& MapCreator::Optimum() {
    return warnings_.Optimum(map);
}

const std::vector<std::string>& MapCreator::Warnings() {
    const std::vector<std::string>& board = warnings_.For(map);
    if (fileProblems_.empty()) return board;
    // Made again only when the board's warnings changed (the file's change only at a load, which
    // empties the list, or a save, which ends them): the read-out asks every frame.
    if (shownWarnings_.size() != fileProblems_.size() + board.size() ||
        !std::equal(board.begin(), board.end(),
                    shownWarnings_.begin() + static_cast<std::ptrdiff_t>(fileProblems_.size()))) {
        shownWarnings_ = fileProblems_;
        shownWarnings_.insert(shownWarnings_.end(), board.begin(), board.end());
    }
    return shownWarnings_;
}

// ---------------------------------------------------------------------------------------------
// The test block

void MapCreator::ResetMove() {
    FinishRoll();
    cube = map.cubeStartPosition;
    MovingElementChange(cube.state);
    display_.Place(Element::Moving, cube);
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
    if (from.state < 0 || from.state > 2 || direction < 0 || direction > 3 ||
        display_.element(Element::Moving) == nullptr) {
        MovingElementChange(cube.state);
        display_.Place(Element::Moving, cube);
        return;
    }
    rolling_ = true;
    rollTarget_ = cube;
    rollAnimation_ = StartRoutine(AnimateRoll(from, direction, cube));
}

// The tip over the edge the block rolls across, as the game's block does it: 90 degrees in
// kRollSeconds.
platform::Routine MapCreator::AnimateRoll(CubePosition from, std::int32_t direction, CubePosition) {
    const std::int32_t n = map.cubeSize;
    platform::Transform& t = display_.element(Element::Moving)->transform();
    float elapsed = 0.0f;
    while (elapsed < kRollSeconds) {
        const BoardDisplay::Pose pose = BoardDisplay::TipPose(from, direction, n, elapsed / kRollSeconds);
        t.SetLocalPosition(pose.position);
        t.SetLocalRotation(pose.rotation);
        co_await platform::NextFrame{};
        elapsed += runtime().time().deltaTime();
    }
    FinishRoll();
}

void MapCreator::FinishRoll() {
    if (!rolling_) return;
    rolling_ = false;
    if (rollAnimation_.valid() && RoutineStateOf(rollAnimation_) == platform::RoutineState::Running)
        StopRoutine(rollAnimation_);
    rollAnimation_ = {};
    platform::SceneObject* moving = display_.element(Element::Moving);
    if (moving == nullptr) return;
    moving->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    MovingElementChange(rollTarget_.state);
    display_.Place(Element::Moving, rollTarget_);
}

// ---------------------------------------------------------------------------------------------
// The board on screen

void MapCreator::InitialBoardDisplay() {
    roll.map = &map;
    runtime().SetQuitGuard([this] { return MayQuit(); });
    BoardDisplay::Frame(map, controlsWidth, stripsHeight);
    display_.Show(map);
    if (SelectGroup != nullptr) SelectGroup->select(0);
    if (StartGroup != nullptr) StartGroup->select(map.cubeStartPosition.state);
    if (EndGroup != nullptr) EndGroup->select(map.cubeFinalPosition.state);
    ResetMove();
}

void MapCreator::StartElementChange(std::int32_t state) {
    display_.Shape(Element::Start, map, state);
}

void MapCreator::EndElementChange(std::int32_t state) {
    display_.Shape(Element::End, map, state);
}

void MapCreator::MovingElementChange(std::int32_t state) {
    display_.Shape(Element::Moving, map, state);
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
    if (!stroke_.active() && (primary || secondary)) PointerPressed(primary);
    if (!stroke_.active()) return;
    const platform::PointerButton button =
        stroke_.primary() ? platform::PointerButton::Primary : platform::PointerButton::Secondary;
    if (const std::optional<glm::ivec2> cell = CellUnderPointer(); cell && stroke_.Extend(map.data, *cell))
        display_.Repaint(map);
    if (!input.GetMouseButton(button) || input.GetMouseButtonUp(button)) {
        stroke_.End();
        CommitEdit();
    }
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

    if (isBoardElement || isRectFill) {
        StopReplay();
        BeginEdit();
        stroke_.Begin(map.data, *cell, primary, isRectFill);
        display_.Repaint(map);
        return;
    }
    BeginEdit();
    if (isStartPoint) {
        map.cubeStartPosition.x = cell->x;
        map.cubeStartPosition.y = cell->y;
        display_.Place(Element::Start, map.cubeStartPosition);
        if (!isReplaying()) ResetMove();  // the test block waits on the start
    }
    if (isEndPoint) {
        map.cubeFinalPosition.x = cell->x;
        map.cubeFinalPosition.y = cell->y;
        display_.Place(Element::End, map.cubeFinalPosition);
    }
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
