// The map editor's layout and looks. Scene: cells one unit apart on the plane y = 0 under an
// orthographic camera looking straight down (framed by the editor per board), the water below.
// UI (640 high, origin at the centre): two columns at the screen's edges, narrow enough on 16:9
// to leave free the board and the start and goal markers a new board keeps four columns left of
// it. Depths: columns 10-13, top and bottom 10-13.
#include "scenes/MapEditor.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor/EditorKeys.h"
#include "editor/EditorReadout.h"
#include "editor/FindSolution.h"
#include "editor/MapCreator.h"
#include "editor/Toggle.h"
#include "editor/ToggleSelect.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRoot.h"
#include "scenes/BoardLooks.h"
#include "scenes/UIParts.h"

namespace tumbrix {
namespace {

using editor::MapCreator;
using editor::Toggle;
using editor::ToggleSelect;
using platform::Runtime;
using platform::SceneObject;
using namespace scenes;

std::string& StartLevel() {
    static std::string name;
    return name;
}

// ---------------------------------------------------------------------------------------------
// Looks

const glm::vec4 kDeepWater{0.10f, 0.28f, 0.42f, 1.0f};
const glm::vec4 kHole{0.85f, 0.95f, 1.0f, 0.28f};
const glm::vec4 kStart{0.22f, 0.42f, 0.95f, 1.0f};
const glm::vec4 kGoalSolid{0.30f, 0.92f, 0.55f, 1.0f};

const glm::vec4 kColumn{0.04f, 0.11f, 0.19f, 0.86f};
const glm::vec4 kStrip{0.04f, 0.11f, 0.19f, 0.62f};
const glm::vec4 kTitle{0.98f, 0.80f, 0.38f, 1.0f};
const glm::vec4 kText{0.88f, 0.92f, 0.97f, 1.0f};
const glm::vec4 kDimText{0.66f, 0.74f, 0.82f, 1.0f};
const glm::vec4 kFace{0.80f, 0.88f, 0.95f, 1.0f};
const glm::vec4 kAccent{0.98f, 0.72f, 0.30f, 1.0f};
const glm::vec4 kToggleOn{0.98f, 0.80f, 0.38f, 1.0f};
const glm::vec4 kToggleOff{0.46f, 0.55f, 0.64f, 1.0f};

constexpr int kColumnDepth = 10;

// ---------------------------------------------------------------------------------------------
// Controls

platform::Label* Text(Runtime& rt, SceneObject& parent, std::string name, glm::vec2 at, float width,
                      const std::string& text, int fontSize, glm::vec4 colour,
                      platform::TextAlignment align = platform::TextAlignment::Center) {
    platform::Label* label = AddLabel(rt, parent, std::move(name), at, {width, float(fontSize) * 1.4f}, "",
                                      fontSize, colour, kColumnDepth + 3);
    label->SetText(text);
    label->alignment = align;
    return label;
}

platform::Button* TextButton(Runtime& rt, SceneObject& parent, std::string name, glm::vec2 at, glm::vec2 size,
                             const std::string& caption, glm::vec4 face, std::function<void()> onClick,
                             int fontSize = 17) {
    platform::Button* button =
        AddButton(rt, parent, std::move(name), at, size, "", face, kColumnDepth + 1, std::move(onClick));
    AddLabel(rt, button->object(), "Caption", {0.0f, 0.0f}, size - glm::vec2(8.0f, 4.0f), "", fontSize,
             kButtonText, kColumnDepth + 2)
        ->SetText(caption);
    return button;
}

Toggle* MakeToggle(Runtime& rt, SceneObject& parent, std::string name, glm::vec2 at, glm::vec2 size,
                   const std::string& caption, ToggleSelect& group,
                   std::function<void(bool)> onValueChanged) {
    SceneObject* obj = Node(rt, parent, std::move(name), at);
    platform::Sprite* face = AddSprite(*obj, "button", size, kToggleOff, kColumnDepth + 1, 20.0f);
    auto* button = obj->AddComponent<platform::Button>();
    auto* toggle = obj->AddComponent<Toggle>();
    toggle->button = button;
    toggle->face = face;
    toggle->onColor = kToggleOn;
    toggle->offColor = kToggleOff;
    toggle->group = &group;
    toggle->onValueChanged = std::move(onValueChanged);
    group.groups.push_back(toggle);
    AddLabel(rt, *obj, "Caption", {0.0f, 0.0f}, size - glm::vec2(6.0f, 4.0f), "", 16, kButtonText,
             kColumnDepth + 2)
        ->SetText(caption);
    return toggle;
}

// A row "caption  <  value  >"; returns the value's label (the read-out fills it in).
platform::Label* Stepper(Runtime& rt, SceneObject& parent, const std::string& name, float y,
                         const std::string& caption, std::function<void()> less, std::function<void()> more) {
    SceneObject* row = Node(rt, parent, name, {0.0f, y});
    Text(rt, *row, "Caption", {-60.0f, 0.0f}, 54.0f, caption, 16, kDimText, platform::TextAlignment::Left);
    TextButton(rt, *row, "Less", {-16.0f, 0.0f}, {30.0f, 30.0f}, "<", kFace, std::move(less), 18);
    platform::Label* value = Text(rt, *row, "Value", {30.0f, 0.0f}, 58.0f, "", 18, kText);
    TextButton(rt, *row, "More", {76.0f, 0.0f}, {30.0f, 30.0f}, ">", kFace, std::move(more), 18);
    return value;
}

// A column hanging from a screen edge: its background takes presses (a button that does nothing),
// so a click on the column never reaches the board behind it.
SceneObject* Column(Runtime& rt, SceneObject& root, const char* name, platform::AnchorSide side,
                    float width) {
    SceneObject* column = Node(rt, root, name);
    const float inset = width * 0.5f + 4.0f;
    Anchored(*column, side, {side == platform::AnchorSide::Left ? inset : -inset, 0.0f});
    AddSprite(*column, "panel", {width, 628.0f}, kColumn, kColumnDepth, 24.0f);
    column->AddComponent<platform::Button>();
    return column;
}

platform::Label* Title(Runtime& rt, SceneObject& column, const char* name, float y, const std::string& text,
                       float width) {
    return Text(rt, column, name, {0.0f, y}, width, text, 18, kTitle);
}

// ---------------------------------------------------------------------------------------------

constexpr std::int32_t kMinSide = 1;
constexpr std::int32_t kMaxSide = 32;  // the cells of larger boards get too small to click
constexpr std::int32_t kMinBlock = 1;
constexpr std::int32_t kMaxBlock = 4;

void Step(std::int32_t& value, std::int32_t delta, std::int32_t low, std::int32_t high) {
    value = std::clamp(value + delta, low, high);
}

void BuildLevelColumn(Runtime& rt, SceneObject& root, MapCreator* e, editor::EditorReadout* readout) {
    constexpr float kWidth = 196.0f;
    SceneObject* c = Column(rt, root, "LevelColumn", platform::AnchorSide::Left, kWidth);
    const glm::vec2 wide{172.0f, 32.0f};

    Title(rt, *c, "LevelTitle", 286.0f, "LEVEL", kWidth);
    readout->setLabel = Stepper(
        rt, *c, "Set", 252.0f, "Set",
        [e] { e->ChooseLevel(static_cast<MapName::MapType>((static_cast<int>(e->type) + 4) % 5), e->index); },
        [e] {
            e->ChooseLevel(static_cast<MapName::MapType>((static_cast<int>(e->type) + 1) % 5), e->index);
        });
    readout->indexLabel = Stepper(
        rt, *c, "Index", 216.0f, "Index", [e] { e->ChooseLevel(e->type, e->index - 1); },
        [e] { e->ChooseLevel(e->type, e->index + 1); });
    TextButton(rt, *c, "LoadButton", {0.0f, 176.0f}, wide, "Load again", kFace, [e] { e->LoadFile(); });
    TextButton(rt, *c, "LoadNextButton", {0.0f, 138.0f}, wide, "Load next", kFace,
               [e] { e->LoadNextFile(); });
    TextButton(rt, *c, "SaveButton", {0.0f, 100.0f}, wide, "Save", kAccent, [e] { e->SaveFile(); });

    Title(rt, *c, "NewTitle", 52.0f, "NEW BOARD", kWidth);
    readout->sizeXLabel = Stepper(
        rt, *c, "Width", 18.0f, "Width", [e] { Step(e->sizeX, -1, kMinSide, kMaxSide); },
        [e] { Step(e->sizeX, 1, kMinSide, kMaxSide); });
    readout->sizeYLabel = Stepper(
        rt, *c, "Height", -18.0f, "Height", [e] { Step(e->sizeY, -1, kMinSide, kMaxSide); },
        [e] { Step(e->sizeY, 1, kMinSide, kMaxSide); });
    readout->bodySizeLabel = Stepper(
        rt, *c, "Block", -54.0f, "Block", [e] { Step(e->bodySize, -1, kMinBlock, kMaxBlock); },
        [e] { Step(e->bodySize, 1, kMinBlock, kMaxBlock); });
    TextButton(rt, *c, "NewButton", {0.0f, -94.0f}, wide, "New", kFace, [e] { e->NewFile(); });
    TextButton(rt, *c, "NextNewButton", {0.0f, -132.0f}, wide, "Next new", kFace, [e] { e->NextNewFile(); });

    Title(rt, *c, "HelpTitle", -184.0f, "ON THE BOARD", kWidth);
    const char* help[] = {"Left click: hole / ground", "Right click: box / ground",
                          "Arrows: roll the test block", "R: test block to start", "Ctrl+S: save"};
    float y = -210.0f;
    for (const char* line : help) {
        Text(rt, *c, "Help", {0.0f, y}, kWidth - 16.0f, line, 14, kDimText);
        y -= 21.0f;
    }
}

void BuildEditColumn(Runtime& rt, SceneObject& root, MapCreator* e, editor::EditorReadout* readout) {
    constexpr float kWidth = 250.0f;
    SceneObject* c = Column(rt, root, "EditColumn", platform::AnchorSide::Right, kWidth);
    const glm::vec2 third{74.0f, 32.0f};

    Title(rt, *c, "ModeTitle", 286.0f, "CLICKS ON THE BOARD", kWidth);
    auto* modes = Node(rt, *c, "SelectGroup")->AddComponent<ToggleSelect>();
    MakeToggle(rt, *c, "PaintToggle", {-80.0f, 254.0f}, third, "Paint", *modes,
               [e](bool on) { e->SelectBoardElement(on); });
    MakeToggle(rt, *c, "StartToggle", {0.0f, 254.0f}, third, "Start", *modes,
               [e](bool on) { e->SelectStartPoint(on); });
    MakeToggle(rt, *c, "GoalToggle", {80.0f, 254.0f}, third, "Goal", *modes,
               [e](bool on) { e->SelectEndPOint(on); });
    e->SelectGroup = modes;

    const char* facings[] = {"Stand", "Along x", "Along y"};
    Title(rt, *c, "StartTitle", 214.0f, "START FACING", kWidth);
    auto* starts = Node(rt, *c, "StartGroup")->AddComponent<ToggleSelect>();
    MakeToggle(rt, *c, "StartState0", {-80.0f, 182.0f}, third, facings[0], *starts,
               [e](bool on) { e->StartElementState0(on); });
    MakeToggle(rt, *c, "StartState1", {0.0f, 182.0f}, third, facings[1], *starts,
               [e](bool on) { e->StartElementState1(on); });
    MakeToggle(rt, *c, "StartState2", {80.0f, 182.0f}, third, facings[2], *starts,
               [e](bool on) { e->StartElementState2(on); });
    e->StartGroup = starts;

    Title(rt, *c, "GoalTitle", 142.0f, "GOAL FACING", kWidth);
    auto* goals = Node(rt, *c, "EndGroup")->AddComponent<ToggleSelect>();
    MakeToggle(rt, *c, "EndState0", {-80.0f, 110.0f}, third, facings[0], *goals,
               [e](bool on) { e->EndElementState0(on); });
    MakeToggle(rt, *c, "EndState1", {0.0f, 110.0f}, third, facings[1], *goals,
               [e](bool on) { e->EndElementState1(on); });
    MakeToggle(rt, *c, "EndState2", {80.0f, 110.0f}, third, facings[2], *goals,
               [e](bool on) { e->EndElementState2(on); });
    e->EndGroup = goals;

    Title(rt, *c, "SolutionTitle", 68.0f, "SOLUTION", kWidth);
    TextButton(rt, *c, "FindButton", {0.0f, 36.0f}, {232.0f, 32.0f}, "Find solution", kAccent,
               [e] { e->FindSolutionButton(); });
    readout->searchLabel = Text(rt, *c, "SearchResult", {0.0f, 6.0f}, kWidth - 12.0f, "", 15, kText);
    readout->pathLabel = Text(rt, *c, "SearchPath", {0.0f, -15.0f}, kWidth - 12.0f, "", 14, kDimText);
    TextButton(
        rt, *c, "TestButton", {-59.0f, -44.0f}, {114.0f, 32.0f}, "Replay found", kFace,
        [e] { e->TestSolution(); }, 16);
    TextButton(
        rt, *c, "UpdateButton", {59.0f, -44.0f}, {114.0f, 32.0f}, "Store found", kFace,
        [e] { e->UpdateSolution(); }, 16);
    readout->savedLabel = Text(rt, *c, "Stored", {0.0f, -74.0f}, kWidth - 12.0f, "", 14, kText);
    TextButton(rt, *c, "TestSavedButton", {0.0f, -102.0f}, {232.0f, 30.0f}, "Replay stored", kFace,
               [e] { e->TestSavedSolution(); });

    Title(rt, *c, "TestTitle", -144.0f, "TEST BLOCK", kWidth);
    const glm::vec2 arrow{58.0f, 30.0f};
    TextButton(rt, *c, "UpButton", {0.0f, -176.0f}, arrow, "Up", kFace, [e] { e->moveUp(); });
    TextButton(rt, *c, "LeftButton", {-64.0f, -210.0f}, arrow, "Left", kFace, [e] { e->moveLeft(); });
    TextButton(rt, *c, "ResetButton", {0.0f, -210.0f}, arrow, "Reset", kAccent, [e] { e->ResetMove(); });
    TextButton(rt, *c, "RightButton", {64.0f, -210.0f}, arrow, "Right", kFace, [e] { e->moveRight(); });
    TextButton(rt, *c, "DownButton", {0.0f, -244.0f}, arrow, "Down", kFace, [e] { e->moveDown(); });
    readout->testLabel = Text(rt, *c, "TestPosition", {0.0f, -280.0f}, kWidth - 12.0f, "", 15, kText);
}

void BuildTopAndBottom(Runtime& rt, SceneObject& root, MapCreator* e, editor::EditorReadout* readout) {
    SceneObject* top = Node(rt, root, "Top");
    Anchored(*top, platform::AnchorSide::Top, {0.0f, -40.0f});
    AddSprite(*top, "panel", {620.0f, 72.0f}, kStrip, kColumnDepth, 24.0f);
    e->filenameLabel = Text(rt, *top, "Filename", {0.0f, 12.0f}, 600.0f, "", 28, kText);
    readout->boardLabel = Text(rt, *top, "BoardFacts", {0.0f, -18.0f}, 600.0f, "", 14, kDimText);

    SceneObject* bottom = Node(rt, root, "Bottom");
    Anchored(*bottom, platform::AnchorSide::Bottom, {0.0f, 20.0f});
    AddSprite(*bottom, "", {620.0f, 30.0f}, kStrip, kColumnDepth);
    readout->messageLabel = Text(rt, *bottom, "Message", {0.0f, 0.0f}, 600.0f, "", 15, kText);
}

}  // namespace

void SetMapEditorLevel(std::string name) {
    StartLevel() = std::move(name);
}
const std::string& MapEditorLevel() {
    return StartLevel();
}

std::optional<std::pair<MapName::MapType, std::int32_t>> CatalogueLevelOf(std::string_view name) {
    for (int set = 0; set <= 4; ++set) {
        const auto type = static_cast<MapName::MapType>(set);
        std::string stem = MapName::Filename(type, 0);
        stem.resize(stem.size() - 4);  // the four zeros of index 0
        if (name.size() < stem.size() + 4 || name.substr(0, stem.size()) != stem) continue;
        const std::string_view digits = name.substr(stem.size());
        std::int32_t index = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        if (ec != std::errc{} || end != digits.data() + digits.size() || index < 0) continue;
        if (MapName::Filename(type, index) == name) return std::make_pair(type, index);
    }
    return std::nullopt;
}

void BuildMapEditor(Runtime& runtime) {
    runtime.Build([&] {
        SceneObject* cameraObject = runtime.CreateObject("Main Camera");
        cameraObject->transform().SetEulerAngles(
            {90.0f, 0.0f, 0.0f});  // straight down, board +y up the screen
        auto* camera = cameraObject->AddComponent<platform::Camera>();
        camera->taggedMain = true;
        camera->orthographic = true;
        camera->nearClipPlane = 0.1f;
        camera->farClipPlane = 100.0f;
        camera->clearFlags = platform::CameraClearFlags::SolidColor;
        camera->backgroundColor = kDeepWater;
        cameraObject->transform().SetPosition({3.0f, 10.0f, 3.0f});  // the editor frames each board

        BuildWater(runtime);

        SceneObject* editorObject = runtime.CreateObject("MapCreator");
        editorObject->AddComponent<editor::FindSolution>();  // the editor finds it on its own object
        auto* e = editorObject->AddComponent<MapCreator>();
        const auto ground = Solid("Ground", kGround);
        e->emptyColor = Translucent("Hole", kHole);
        e->filledColor = ground;
        e->objectColor = Solid("Obstacle", kObstacle);
        e->startColor = Solid("Start", kStart);
        e->endColor = Solid("Goal", kGoalSolid);
        e->movingColor = Solid("Test Block", kBlock);
        e->boardPrefeb = {"Tile", [ground](SceneObject& copy) {
                              copy.transform().SetLocalScale({0.94f, 0.2f, 0.94f});
                              AddBox(copy, ground);
                          }};
        e->type = MapName::MapType::Before;
        e->index = 0;
        e->controlsWidth = 262.0f;  // the wider column and its margin
        e->sizeX = 7;
        e->sizeY = 6;
        e->bodySize = 2;
        if (const std::string& level = StartLevel(); !level.empty()) {
            e->filename = level;
            if (const auto known = CatalogueLevelOf(level)) {
                e->type = known->first;
                e->index = known->second;
            }
        }
        auto* keys = editorObject->AddComponent<editor::EditorKeys>();
        keys->editor = e;
        auto* readout = editorObject->AddComponent<editor::EditorReadout>();
        readout->editor = e;

        SceneObject* root = runtime.CreateObject("UI Root");
        root->AddComponent<platform::UIRoot>();
        BuildTopAndBottom(runtime, *root, e, readout);
        BuildLevelColumn(runtime, *root, e, readout);
        BuildEditColumn(runtime, *root, e, readout);
    });
}

}  // namespace tumbrix
