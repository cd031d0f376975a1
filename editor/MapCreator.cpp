// The map editor: see MapCreator.h. Scene geometry: cell (x, y) at scene (x, ., y); the tiles
// hang under "Board" 0.2 below the block's plane, the elements stand on that plane, and the
// camera looks straight down from height 10, so a screen point taken at depth 10 lies on it.
#include "editor/MapCreator.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <string>
#include <utility>

#include "core/DebugLog.h"
#include "editor/FindSolution.h"
#include "editor/ToggleSelect.h"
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
    if (element == nullptr || state < 0 || state > 2) return;
    const auto& pieces = element->transform().children();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const float k = static_cast<float>(i);
        glm::vec3 at{0.0f};
        if (state == kStateStanding) at = {0.0f, rise * (k + 1.0f), 0.0f};
        if (state == kStateAlongX) at = {k, lift, 0.0f};
        if (state == kStateAlongY) at = {0.0f, lift, k};
        pieces[i]->SetLocalPosition(at);
    }
}

void PlaceOnBoard(SceneObject* element, const CubePosition& at) {
    if (element != nullptr)
        element->transform().SetLocalPosition({static_cast<float>(at.x), 0.0f, static_cast<float>(at.y)});
}

// The board without its stored solution: what a search result depends on.
bool SameBoard(const MapData& a, const MapData& b) {
    return a.boardSizeX == b.boardSizeX && a.boardSizeY == b.boardSizeY && a.data == b.data &&
           a.cubeSize == b.cubeSize && a.cubeStartPosition == b.cubeStartPosition &&
           a.cubeFinalPosition == b.cubeFinalPosition;
}

std::string Cell(const CubePosition& at) {
    return "(" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")";
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Toggles

void MapCreator::SelectBoardElement(bool state) {
    isBoardElement = state;
}
void MapCreator::SelectStartPoint(bool state) {
    isStartPoint = state;
}
void MapCreator::SelectEndPOint(bool state) {
    isEndPoint = state;
}

void MapCreator::StartElementState0(bool state) {
    if (!state) return;
    map.cubeStartPosition.state = kStateStanding;
    StartElementChange(kStateStanding);
}
void MapCreator::StartElementState1(bool state) {
    if (!state) return;
    map.cubeStartPosition.state = kStateAlongX;
    StartElementChange(kStateAlongX);
}
void MapCreator::StartElementState2(bool state) {
    if (!state) return;
    map.cubeStartPosition.state = kStateAlongY;
    StartElementChange(kStateAlongY);
}
void MapCreator::EndElementState0(bool state) {
    if (!state) return;
    map.cubeFinalPosition.state = kStateStanding;
    EndElementChange(kStateStanding);
}
void MapCreator::EndElementState1(bool state) {
    if (!state) return;
    map.cubeFinalPosition.state = kStateAlongX;
    EndElementChange(kStateAlongX);
}
void MapCreator::EndElementState2(bool state) {
    if (!state) return;
    map.cubeFinalPosition.state = kStateAlongY;
    EndElementChange(kStateAlongY);
}

// ---------------------------------------------------------------------------------------------
// Files

void MapCreator::SetFilename() {
    filename = MapName::Filename(type, index);
    if (filenameLabel != nullptr) filenameLabel->SetText(filename);
}

void MapCreator::Start() {
    if (filename.empty()) {
        SetFilename();
    } else if (filenameLabel != nullptr) {
        filenameLabel->SetText(filename);
    }
    solution = GetComponent<FindSolution>();
    if (solution == nullptr)
        platform::Log("Editor", "no FindSolution on \"" + object().name() + "\": nothing to search with");

    std::optional<MapData> loaded;
    try {
        loaded = MapData::Load(filename);
    } catch (const std::exception& e) {
        Say(std::string(e.what()) + "; a new board instead");
    }
    if (loaded) {
        map = std::move(*loaded);
        storedMap_ = map;
        onFile_ = true;
        Status("Loaded " + filename);
    } else {
        map.CreateBoard(sizeX, sizeY);
        map.cubeSize = bodySize;
        onFile_ = false;
        if (messageCount_ == 0) Status("No level " + filename + " yet: a new board");
    }
    InitialBoardDisplay();
}

void MapCreator::LoadFile() {
    std::optional<MapData> loaded;
    bool broken = false;
    try {
        loaded = MapData::Load(filename);
    } catch (const std::exception& e) {
        // Like a missing level, but said: the file stays as it is until the author saves over it.
        Say(std::string(e.what()) + "; a new board instead");
        broken = true;
    }
    StopReplay();
    RemoveBoardDisplay();
    if (loaded) {
        map = std::move(*loaded);
        storedMap_ = map;
        onFile_ = true;
        Status("Loaded " + filename);
    } else {
        map = MapData{};
        map.CreateBoard(sizeX, sizeY);
        map.cubeSize = bodySize;
        onFile_ = false;
        if (!broken) Status("No level " + filename + " yet: a new board");
    }
    InitialBoardDisplay();
}

void MapCreator::LoadNextFile() {
    index += 1;
    SetFilename();
    LoadFile();
}

void MapCreator::ChooseLevel(MapName::MapType set, std::int32_t levelIndex) {
    type = set;
    index = std::max<std::int32_t>(levelIndex, 0);
    SetFilename();
    LoadFile();
}

void MapCreator::SaveFile() {
    const std::string path = "Assets/Resources/" + filename + ".json";
    try {
        MapData::Save(&map, filename);
    } catch (const std::exception& e) {
        std::error_code ec;
        const auto folder = std::filesystem::path(path).parent_path();
        const bool folderMissing = !std::filesystem::is_directory(folder, ec);
        Say("Save failed: " + std::string(e.what()) +
            (folderMissing
                 ? "; levels are saved below Assets/Resources/ of the folder the editor runs in, so "
                   "start it from the repository root"
                 : ""));
        return;
    }
    storedMap_ = map;
    onFile_ = true;
    Say("Saved " + path);
}

void MapCreator::NewFile() {
    StopReplay();
    RemoveBoardDisplay();
    map = MapData{};
    map.CreateBoard(sizeX, sizeY);
    map.cubeSize = bodySize;
    onFile_ = false;
    Status("New " + std::to_string(sizeX) + " x " + std::to_string(sizeY) + " board, block " +
           std::to_string(bodySize));
    InitialBoardDisplay();
}

void MapCreator::NextNewFile() {
    index += 1;
    SetFilename();
    NewFile();
}

bool MapCreator::HasUnsavedChanges() const {
    return !onFile_ || !(map == storedMap_);
}

// ---------------------------------------------------------------------------------------------
// Search and replay

void MapCreator::FindSolutionButton() {
    if (solution == nullptr) return;
    solution->map = map;
    solution->cube = map.cubeStartPosition;
    solution->Find();
    if (!IsSearchCurrent()) {
        Status("The start is off the board: place it on the board, then search");
    } else if (solution->step == 0) {
        Status("Search: no solution");
    } else {
        Status("Search: " + std::to_string(solution->totalSolution) +
               (solution->totalSolution == 1 ? " route" : " routes") + ", the best has " +
               std::to_string(solution->step) + " moves");
    }
}

bool MapCreator::IsSearchCurrent() const {
    return solution != nullptr && solution->hasSearched() && SameBoard(solution->searchedMap(), map) &&
           solution->searchedStart() == map.cubeStartPosition;
}

void MapCreator::UpdateSolution() {
    if (solution == nullptr || solution->step == 0) {
        Status("No found solution to store: search first");
        return;
    }
    const auto count = static_cast<std::size_t>(
        std::clamp<std::int32_t>(solution->step, 0, static_cast<std::int32_t>(solution->path.size())));
    map.step = solution->step;
    map.path.assign(solution->path.begin(), solution->path.begin() + static_cast<std::ptrdiff_t>(count));
    Status(
        "Stored the found solution (" + std::to_string(map.step) + " moves) in the board" +
        (IsSearchCurrent() ? "; Save writes it" : ", but it was found for an earlier board: search again"));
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
    if (replay_.valid()) StopRoutine(replay_);
    replay_ = {};
}

bool MapCreator::isReplaying() const {
    return replay_.valid() && RoutineStateOf(replay_) == platform::RoutineState::Running;
}

platform::Routine MapCreator::AutoMove(std::int32_t step, std::vector<std::int32_t> path) {
    ResetMove();
    co_await platform::WaitSeconds{0.5f};
    for (std::int32_t i = 0; i < step; ++i) {
        if (static_cast<std::size_t>(i) >= path.size()) {
            Say("The solution says " + std::to_string(step) + " moves but lists only " +
                std::to_string(path.size()) + "; the replay stops here");
            co_return;
        }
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
        co_await platform::WaitSeconds{0.4f};
    }
}

// ---------------------------------------------------------------------------------------------
// The test block

void MapCreator::ResetMove() {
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
    cube = roll.cube;
    MovingElementChange(cube.state);
    PlaceOnBoard(movingElement, cube);
}

// ---------------------------------------------------------------------------------------------
// The board on screen

void MapCreator::RemoveBoardDisplay() {
    for (SceneObject** obj : {&board, &startElement, &endElement, &movingElement}) {
        if (*obj != nullptr) (*obj)->Destroy();
        *obj = nullptr;
    }
    boardElement.clear();
}

void MapCreator::InitialBoardDisplay() {
    roll.map = &map;
    const std::int32_t W = map.boardSizeX;
    const std::int32_t H = map.boardSizeY;

    if (platform::Camera* camera = platform::Camera::main()) {
        camera->transform().SetPosition(
            {static_cast<float>(W) * 0.5f - 0.5f, 10.0f, static_cast<float>(H) * 0.5f - 0.5f});
        // Three and a half rows above and below the board (H / 2 is a whole number division: a
        // 7-row board gets 6.5); more only when the board would reach under the controls.
        float size = static_cast<float>(H / 2) + 3.5f;
        const float halfFree = 320.0f * camera->aspect() - controlsWidth;
        if (controlsWidth > 0.0f && halfFree > 40.0f)
            size = std::max(size, (static_cast<float>(W) * 0.5f + 0.5f) * 320.0f / halfFree);
        camera->orthographicSize = size;
    } else {
        platform::Log("Editor", "no main camera: the board is not framed and clicks find no cell");
    }

    platform::Runtime& rt = runtime();
    board = rt.CreateObject("Board", &transform());
    board->transform().SetLocalPosition({0.0f, -0.2f, 0.0f});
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

    StartElementChange(map.cubeStartPosition.state);
    EndElementChange(map.cubeFinalPosition.state);
    PlaceOnBoard(startElement, map.cubeStartPosition);
    PlaceOnBoard(endElement, map.cubeFinalPosition);

    if (SelectGroup != nullptr) SelectGroup->select(0);
    if (StartGroup != nullptr) StartGroup->select(map.cubeStartPosition.state);
    if (EndGroup != nullptr) EndGroup->select(map.cubeFinalPosition.state);

    ResetMove();
}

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
    PlacePieces(movingElement, state, 1.0f, 1.0f);
}

// ---------------------------------------------------------------------------------------------
// Clicks on the board

void MapCreator::Update() {
    if (!platform::Input::IsInstalled()) return;
    const platform::InputState& input = platform::Input::Current().state;
    const bool primary = input.GetMouseButtonDown(platform::PointerButton::Primary);
    const bool secondary = input.GetMouseButtonDown(platform::PointerButton::Secondary);
    // "Fire1" wins when both buttons went down in the same frame.
    if (primary || secondary) PointerClick(primary);
}

void MapCreator::PointerClick(bool primary) {
    const glm::vec2 pointer = platform::Input::Current().state.pointerPosition();
    // A press on the editor's controls is theirs, even where a control lies over the board.
    if (platform::UIInput::ButtonAt(pointer) != nullptr) return;
    const platform::Camera* camera = platform::Camera::main();
    if (camera == nullptr) return;
    const glm::vec3 at = camera->ScreenToWorldPoint({pointer.x, pointer.y, 10.0f});
    constexpr float kFar = 1.0e6f;  // no board is this large; keeps the conversion to int exact
    if (!(std::abs(at.x) < kFar && std::abs(at.z) < kFar)) return;
    // Nearest integer, halves to the even neighbour (the default rounding mode).
    const auto x = static_cast<std::int32_t>(std::nearbyint(at.x));
    const auto y = static_cast<std::int32_t>(std::nearbyint(at.z));
    if (x < 0 || y < 0 || x >= map.boardSizeX || y >= map.boardSizeY || !map.data.Contains(x, y)) return;

    if (isBoardElement) {
        PaintCell(x, y, primary);
        return;
    }
    if (isStartPoint) {
        map.cubeStartPosition.x = x;
        map.cubeStartPosition.y = y;
        PlaceOnBoard(startElement, map.cubeStartPosition);
    }
    if (isEndPoint) {
        map.cubeFinalPosition.x = x;
        map.cubeFinalPosition.y = y;
        PlaceOnBoard(endElement, map.cubeFinalPosition);
    }
}

void MapCreator::PaintCell(std::int32_t x, std::int32_t y, bool primary) {
    const MapStatus target = primary ? MapStatus::k_noGround : MapStatus::k_hasObject;
    MapStatus& cell = map.data(x, y);
    SceneObject* tile = nullptr;
    if (static_cast<std::size_t>(x) < boardElement.size() &&
        static_cast<std::size_t>(y) < boardElement[static_cast<std::size_t>(x)].size())
        tile = boardElement[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    if (cell == target) {
        cell = MapStatus::k_hasGround;
        Paint(tile, filledColor);
    } else {
        cell = target;
        Paint(tile, target == MapStatus::k_noGround ? emptyColor : objectColor);
    }
}

// ---------------------------------------------------------------------------------------------

void MapCreator::Say(std::string line) {
    DebugLog(line);
    Status(std::move(line));
}

void MapCreator::Status(std::string line) {
    lastMessage_ = std::move(line);
    ++messageCount_;
}

}  // namespace tumbrix::editor
