// The map editor's layout and looks. Scene: cells one unit apart on the plane y = 0 under an
// orthographic camera looking straight down (framed by the editor per board), the water below.
// UI (640 high, origin at the centre): two columns at the screen's edges, narrow enough on 16:9
// to leave free the board and the start and goal markers a new board keeps four columns left of
// it. Depths: columns 10-13, top and bottom 10-13.
#include "scenes/MapEditor.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor/EditorFiles.h"
#include "editor/EditorKeys.h"
#include "editor/EditorReadout.h"
#include "editor/FindSolution.h"
#include "editor/MapCreator.h"
#include "editor/NamePanel.h"
#include "editor/OpenPanel.h"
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

// Builds the whole editor scene in one call, then leaves it to the components it wired together.
// Button and toggle handlers capture a MapCreator or NamePanel pointer and call straight into it,
// while most labels made here are handed to the EditorReadout to fill. BuildMapEditor therefore
// creates those components first and runs the UI builders after them. The level name to open sits
// in a function-local static: SetMapEditorLevel writes it before a build, and each build reads it
// afresh, so it lasts until it is replaced.
std::string& StartLevel() {
    static std::string name;
    return name;
}

// ---------------------------------------------------------------------------------------------
// Looks

const glm::vec4 kDeepWater{0.10f, 0.28f, 0.42f, 1.0f};
// The low alpha lets the water show through an empty cell, which is why this colour goes into a
// Translucent material while the other board colours use Solid.
const glm::vec4 kHole{0.85f, 0.95f, 1.0f, 0.28f};
const glm::vec4 kStart{0.22f, 0.42f, 0.95f, 1.0f};
const glm::vec4 kGoalSolid{0.30f, 0.92f, 0.55f, 1.0f};

const glm::vec4 kColumn{0.04f, 0.11f, 0.19f, 0.86f};
// More see-through than the columns (0.62 against 0.86).
const glm::vec4 kStrip{0.04f, 0.11f, 0.19f, 0.62f};
const glm::vec4 kTitle{0.98f, 0.80f, 0.38f, 1.0f};
const glm::vec4 kText{0.88f, 0.92f, 0.97f, 1.0f};
const glm::vec4 kDimText{0.66f, 0.74f, 0.82f, 1.0f};
const glm::vec4 kFace{0.80f, 0.88f, 0.95f, 1.0f};
const glm::vec4 kAccent{0.98f, 0.72f, 0.30f, 1.0f};
const glm::vec4 kToggleOn{0.98f, 0.80f, 0.38f, 1.0f};
// MakeToggle also paints a new face in this colour, so a toggle looks off until its Toggle changes
// it.
const glm::vec4 kToggleOff{0.46f, 0.55f, 0.64f, 1.0f};

// Backgrounds use this depth, button faces +1, button captions +2 and free text +3, so 10 to 13
// are taken. Anything meant to lie over the columns has to start above 13, as the modal panels do
// at 30.
constexpr int kColumnDepth = 10;

// ---------------------------------------------------------------------------------------------
// Controls

platform::Label* Text(Runtime& rt, SceneObject& parent, std::string name, glm::vec2 at, float width,
                      const std::string& text, int fontSize, glm::vec4 colour,
                      platform::TextAlignment align = platform::TextAlignment::Center) {
    // The box is 1.4 times the font size high, which is one line: size 13 gives 18.2. Callers that
    // expect two lines raise size.y on the returned label.
    platform::Label* label = AddLabel(rt, parent, std::move(name), at, {width, float(fontSize) * 1.4f}, "",
                                      fontSize, colour, kColumnDepth + 3);
    label->SetText(text);
    label->alignment = align;
    return label;
}

// The caption is a child of the button's object, and Caption() finds it as child 0, so nothing may
// be added to the object ahead of it. Its box is 8 narrower and 4 lower than the face: a face of
// 84 x 28 leaves 76 x 24 for the text.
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

// Face, button and toggle share one object, and the toggle is given pointers to the other two. The
// toggle keeps the group's address and the group keeps the toggle's, so neither may outlive the
// other; here both hang under the same column.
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
    // The list keeps the order of the MakeToggle calls, so reordering the calls renumbers the
    // toggles in their group.
    group.groups.push_back(toggle);
    AddLabel(rt, *obj, "Caption", {0.0f, 0.0f}, size - glm::vec2(6.0f, 4.0f), "", 16, kButtonText,
             kColumnDepth + 2)
        ->SetText(caption);
    return toggle;
}

// The caption label of a TextButton.
platform::Label* Caption(platform::Button* button) {
    // Needs a button made by TextButton, since that is what puts a label at child 0.
    return button->object().transform().GetChild(0)->object().GetComponent<platform::Label>();
}

// A row "caption  <  value  >"; returns the value's label (the read-out fills it in).
platform::Label* Stepper(Runtime& rt, SceneObject& parent, const std::string& name, float y,
                         const std::string& caption, std::function<void()> less, std::function<void()> more) {
    // The parts are placed relative to the row, so one y moves them together. "Less" covers x -31
    // to -1 and "More" 61 to 91, which leaves exactly 1 to 59 for the value's 58 units.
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
    // Half the width plus a gap of 4 brings the column's outer edge just inside the screen: 196
    // wide gives 102 for the left column, 250 wide gives -129 for the right one, where the sign
    // turns the offset inward.
    const float inset = width * 0.5f + 4.0f;
    Anchored(*column, side, {side == platform::AnchorSide::Left ? inset : -inset, 0.0f});
    // 628 of the UI's 640 units leaves 6 free above and below. Rows are placed from the column's
    // centre, so they have to stay between +314 and -314.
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
// Taken from the MapCreator, so the steppers cannot offer a side longer than the editor's own
// limit.
constexpr std::int32_t kMaxSide = MapCreator::kMaxSide;
constexpr std::int32_t kMinBlock = 1;
constexpr std::int32_t kMaxBlock = 4;
// The modal parts take 30 to 33: veil, face, then buttons and labels, then button captions.
constexpr int kModalDepth = 30;  // the question and naming panels, over everything

// Works on the caller's field in place and stops at the ends instead of wrapping: a block size of
// 4 stepped by +1 becomes 5 and is clamped back to 4, so further clicks change nothing.
void Step(std::int32_t& value, std::int32_t delta, std::int32_t low, std::int32_t high) {
    value = std::clamp(value + delta, low, high);
}

// "Top  -  +": a caption and two small buttons that shrink and grow one side of the board.
void SideRow(Runtime& rt, SceneObject& parent, const std::string& name, glm::vec2 at, const char* caption,
             std::function<void()> less, std::function<void()> more) {
    // The parts are smaller than a Stepper's because two of these rows share one line of the
    // column. There is no value label to return, as the row shows no number.
    SceneObject* row = Node(rt, parent, name, at);
    Text(rt, *row, "Caption", {-24.0f, 0.0f}, 44.0f, caption, 13, kDimText, platform::TextAlignment::Left);
    TextButton(rt, *row, "Less", {20.0f, 0.0f}, {22.0f, 22.0f}, "-", kFace, std::move(less), 16);
    TextButton(rt, *row, "More", {44.0f, 0.0f}, {22.0f, 22.0f}, "+", kFace, std::move(more), 16);
}

void BuildLevelColumn(Runtime& rt, SceneObject& root, MapCreator* e, editor::EditorReadout* readout,
                      editor::NamePanel* naming, editor::OpenPanel* openList) {
    constexpr float kWidth = 196.0f;
    SceneObject* c = Column(rt, root, "LevelColumn", platform::AnchorSide::Left, kWidth);
    const glm::vec2 half{84.0f, 28.0f};

    Title(rt, *c, "LevelTitle", 292.0f, "LEVEL", kWidth);
    readout->setLabel = Stepper(
        rt, *c, "Set", 262.0f, "Set",
        [e] { e->ChooseLevel(static_cast<MapName::MapType>((static_cast<int>(e->type) + 4) % 5), e->index); },
        [e] {
            e->ChooseLevel(static_cast<MapName::MapType>((static_cast<int>(e->type) + 1) % 5), e->index);
        });
    readout->indexLabel = Stepper(
        rt, *c, "Index", 230.0f, "Index", [e] { e->ChooseLevel(e->type, e->index - 1); },
        [e] { e->ChooseLevel(e->type, e->index + 1); });
    TextButton(
        rt, *c, "NameButton", {-44.0f, 198.0f}, half, "Name ...", kFace, [naming] { naming->Open(); }, 15);
    TextButton(
        rt, *c, "OpenButton", {44.0f, 198.0f}, half, "Open ...", kFace, [openList] { openList->Open(); }, 15);
    TextButton(
        rt, *c, "LoadButton", {-44.0f, 166.0f}, half, "Reload", kFace, [e] { e->LoadFile(); }, 15);
    TextButton(
        rt, *c, "LoadNextButton", {44.0f, 166.0f}, half, "Load next", kFace, [e] { e->LoadNextFile(); }, 14);
    TextButton(
        rt, *c, "SaveButton", {-44.0f, 134.0f}, half, "Save", kAccent, [e] { e->SaveFile(); }, 16);
    TextButton(
        rt, *c, "TestPlayButton", {44.0f, 134.0f}, half, "Test play", kAccent, [e] { e->TestPlayButton(); },
        16);

    Title(rt, *c, "NewTitle", 100.0f, "NEW BOARD", kWidth);
    readout->sizeXLabel = Stepper(
        rt, *c, "Width", 70.0f, "Width", [e] { Step(e->sizeX, -1, kMinSide, kMaxSide); },
        [e] { Step(e->sizeX, 1, kMinSide, kMaxSide); });
    readout->sizeYLabel = Stepper(
        rt, *c, "Height", 38.0f, "Height", [e] { Step(e->sizeY, -1, kMinSide, kMaxSide); },
        [e] { Step(e->sizeY, 1, kMinSide, kMaxSide); });
    readout->bodySizeLabel = Stepper(
        rt, *c, "Block", 6.0f, "Block", [e] { Step(e->bodySize, -1, kMinBlock, kMaxBlock); },
        [e] { Step(e->bodySize, 1, kMinBlock, kMaxBlock); });
    TextButton(
        rt, *c, "NewButton", {-44.0f, -28.0f}, half, "New", kFace, [e] { e->NewFile(); }, 16);
    TextButton(
        rt, *c, "NextNewButton", {44.0f, -28.0f}, half, "Next new", kFace, [e] { e->NextNewFile(); }, 15);

    Title(rt, *c, "ResizeTitle", -62.0f, "RESIZE THIS BOARD", kWidth);
    SideRow(
        rt, *c, "Top", {-50.0f, -90.0f}, "Top", [e] { e->ResizeBoard(-1, 0, 0, 0); },
        [e] { e->ResizeBoard(1, 0, 0, 0); });
    SideRow(
        rt, *c, "Bottom", {48.0f, -90.0f}, "Bottom", [e] { e->ResizeBoard(0, -1, 0, 0); },
        [e] { e->ResizeBoard(0, 1, 0, 0); });
    SideRow(
        rt, *c, "Left", {-50.0f, -118.0f}, "Left", [e] { e->ResizeBoard(0, 0, -1, 0); },
        [e] { e->ResizeBoard(0, 0, 1, 0); });
    SideRow(
        rt, *c, "Right", {48.0f, -118.0f}, "Right", [e] { e->ResizeBoard(0, 0, 0, -1); },
        [e] { e->ResizeBoard(0, 0, 0, 1); });

    // The captions show how many steps there are to undo and redo.
    readout->undoLabel = Caption(TextButton(
        rt, *c, "UndoButton", {-44.0f, -150.0f}, half, "Undo", kFace, [e] { e->Undo(); }, 16));
    readout->redoLabel = Caption(TextButton(
        rt, *c, "RedoButton", {44.0f, -150.0f}, half, "Redo", kFace, [e] { e->Redo(); }, 16));

    Title(rt, *c, "HelpTitle", -177.0f, "KEYS", kWidth);
    // The lines come from the editor's key table, the one EditorKeys acts on.
    // Nine lines fit between the title and the column's foot (-314).
    float y = -194.0f;
    for (const std::string& line : editor::EditorHelpLines()) {
        Text(rt, *c, "Help", {0.0f, y}, kWidth - 12.0f, line, 13, kDimText);
        y -= 13.5f;
    }
}

// Works like the level column, but also gives the MapCreator its three toggle groups.
void BuildEditColumn(Runtime& rt, SceneObject& root, MapCreator* e, editor::EditorReadout* readout) {
    constexpr float kWidth = 250.0f;
    SceneObject* c = Column(rt, root, "EditColumn", platform::AnchorSide::Right, kWidth);
    const glm::vec2 third{74.0f, 28.0f};
    const glm::vec2 quarter{56.0f, 28.0f};
    const glm::vec2 half{114.0f, 28.0f};

    Title(rt, *c, "ModeTitle", 292.0f, "CLICKS ON THE BOARD", kWidth);
    // The group must exist before its toggles, since MakeToggle registers each one with it.
    auto* modes = Node(rt, *c, "SelectGroup")->AddComponent<ToggleSelect>();
    // The bool is passed on as it comes, in this and the other toggles, so telling "switched on"
    // from "switched off" is left to the MapCreator's method.
    MakeToggle(rt, *c, "PaintToggle", {-90.0f, 262.0f}, quarter, "Paint", *modes,
               [e](bool on) { e->SelectBoardElement(on); });
    MakeToggle(rt, *c, "StartToggle", {-30.0f, 262.0f}, quarter, "Start", *modes,
               [e](bool on) { e->SelectStartPoint(on); });
    MakeToggle(rt, *c, "GoalToggle", {30.0f, 262.0f}, quarter, "Goal", *modes,
               [e](bool on) { e->SelectEndPOint(on); });
    MakeToggle(rt, *c, "RectToggle", {90.0f, 262.0f}, quarter, "Rect", *modes,
               [e](bool on) { e->SelectRectFill(on); });
    // Handed over once it is filled, in the order Paint, Start, Goal, Rect. Code that picks a
    // toggle by its position depends on that order.
    e->SelectGroup = modes;

    // Shared by start and goal. The position in the array is the state number: entry 1, "Along x",
    // goes with StartElementState1 and EndElementState1.
    const char* facings[] = {"Stand", "Along x", "Along y"};
    Title(rt, *c, "StartTitle", 228.0f, "START FACING", kWidth);
    auto* starts = Node(rt, *c, "StartGroup")->AddComponent<ToggleSelect>();
    MakeToggle(rt, *c, "StartState0", {-80.0f, 200.0f}, third, facings[0], *starts,
               [e](bool on) { e->StartElementState0(on); });
    MakeToggle(rt, *c, "StartState1", {0.0f, 200.0f}, third, facings[1], *starts,
               [e](bool on) { e->StartElementState1(on); });
    MakeToggle(rt, *c, "StartState2", {80.0f, 200.0f}, third, facings[2], *starts,
               [e](bool on) { e->StartElementState2(on); });
    e->StartGroup = starts;

    Title(rt, *c, "GoalTitle", 166.0f, "GOAL FACING", kWidth);
    // A group of its own, so the goal's facing is a separate choice from the start's, with the
    // states again in the order 0, 1, 2.
    auto* goals = Node(rt, *c, "EndGroup")->AddComponent<ToggleSelect>();
    MakeToggle(rt, *c, "EndState0", {-80.0f, 138.0f}, third, facings[0], *goals,
               [e](bool on) { e->EndElementState0(on); });
    MakeToggle(rt, *c, "EndState1", {0.0f, 138.0f}, third, facings[1], *goals,
               [e](bool on) { e->EndElementState1(on); });
    MakeToggle(rt, *c, "EndState2", {80.0f, 138.0f}, third, facings[2], *goals,
               [e](bool on) { e->EndElementState2(on); });
    e->EndGroup = goals;

    Title(rt, *c, "SolutionTitle", 104.0f, "SOLUTION", kWidth);
    TextButton(rt, *c, "FindButton", {0.0f, 80.0f}, {232.0f, 28.0f}, "Find solution", kAccent,
               [e] { e->FindSolutionButton(); });
    readout->searchLabel = Text(rt, *c, "SearchResult", {0.0f, 52.0f}, kWidth - 12.0f, "", 13, kText);
    // Makes room for a second line of size 13, which the 18.2 units from Text would not hold.
    readout->searchLabel->size.y = 34.0f;
    readout->pathLabel = Text(rt, *c, "SearchPath", {0.0f, 29.0f}, kWidth - 12.0f, "", 13, kDimText);
    readout->optimumLabel = Text(rt, *c, "Optimum", {0.0f, 6.0f}, kWidth - 12.0f, "", 13, kText);
    readout->optimumLabel->size.y = 34.0f;
    TextButton(
        rt, *c, "TestButton", {-59.0f, -22.0f}, half, "Replay found", kFace, [e] { e->TestSolution(); }, 15);
    TextButton(
        rt, *c, "UpdateButton", {59.0f, -22.0f}, half, "Store found", kFace, [e] { e->UpdateSolution(); },
        15);
    TextButton(
        rt, *c, "StoreOptimalButton", {-59.0f, -52.0f}, half, "Store optimal", kAccent,
        [e] { e->StoreOptimal(); }, 15);
    TextButton(
        rt, *c, "TestSavedButton", {59.0f, -52.0f}, half, "Replay stored", kFace,
        [e] { e->TestSavedSolution(); }, 15);
    // Shares its row with the stop button: the label covers x -116 to -2 and the button 2 to 116,
    // within the column's half width of 125.
    readout->savedLabel = Text(rt, *c, "Stored", {-59.0f, -81.0f}, 114.0f, "", 13, kText);
    TextButton(
        rt, *c, "StopButton", {59.0f, -81.0f}, {114.0f, 26.0f}, "Stop replay", kFace,
        [e] { e->StopReplay(); }, 15);

    Title(rt, *c, "TestTitle", -114.0f, "TEST BLOCK", kWidth);
    const glm::vec2 arrow{58.0f, 26.0f};
    // The arrows form a cross around Reset. Steps of 64 across and 30 down leave gaps of 6 and 4
    // between faces of 58 x 26.
    TextButton(rt, *c, "UpButton", {0.0f, -140.0f}, arrow, "Up", kFace, [e] { e->moveUp(); });
    TextButton(rt, *c, "LeftButton", {-64.0f, -170.0f}, arrow, "Left", kFace, [e] { e->moveLeft(); });
    TextButton(rt, *c, "ResetButton", {0.0f, -170.0f}, arrow, "Reset", kAccent, [e] { e->ResetMove(); });
    TextButton(rt, *c, "RightButton", {64.0f, -170.0f}, arrow, "Right", kFace, [e] { e->moveRight(); });
    TextButton(rt, *c, "DownButton", {0.0f, -200.0f}, arrow, "Down", kFace, [e] { e->moveDown(); });
    readout->testLabel = Text(rt, *c, "TestPosition", {0.0f, -234.0f}, kWidth - 12.0f, "", 14, kText);
    // Room for two lines of size 14, where Text allows 19.6.
    readout->testLabel->size.y = 38.0f;
}

void BuildTopAndBottom(Runtime& rt, SceneObject& root, MapCreator* e, editor::EditorReadout* readout) {
    SceneObject* top = Node(rt, root, "Top");
    // The strip is 90 high and centred 48 below the screen's top edge, so it covers 3 to 93.
    // BuildMapEditor's stripsHeight of 96 is this plus 3 below; change them together.
    Anchored(*top, platform::AnchorSide::Top, {0.0f, -48.0f});
    // The read-out gets the sprite itself, not just the labels on it, along with columnsWidth
    // further down.
    readout->topStrip = AddSprite(*top, "panel", {620.0f, 90.0f}, kStrip, kColumnDepth, 24.0f);
    top->AddComponent<platform::Button>();  // a click on the strip is not one on the board under it
    // This label goes to the MapCreator, not to the read-out like the others on the strips.
    e->filenameLabel = Text(rt, *top, "Filename", {0.0f, 24.0f}, 600.0f, "", 26, kText);
    readout->boardLabel = Text(rt, *top, "BoardFacts", {0.0f, 1.0f}, 600.0f, "", 14, kDimText);
    readout->warningLabel = Text(rt, *top, "Warnings", {0.0f, -26.0f}, 600.0f, "", 13, kAccent);
    readout->warningLabel->size.y = 36.0f;

    SceneObject* bottom = Node(rt, root, "Bottom");
    Anchored(*bottom, platform::AnchorSide::Bottom, {0.0f, 26.0f});
    readout->bottomStrip = AddSprite(*bottom, "", {620.0f, 44.0f}, kStrip, kColumnDepth);
    // Stops presses here as on the top strip, so a click on the message does not reach the board.
    bottom->AddComponent<platform::Button>();
    readout->messageLabel = Text(rt, *bottom, "Message", {0.0f, 0.0f}, 600.0f, "", 14, kText);
    readout->messageLabel->size.y = 40.0f;
    // 250 for the wider column, 4 to the screen's edge and 8 on the board's side. The same number
    // is written to the MapCreator's controlsWidth, so the two have to be changed together.
    readout->columnsWidth = 262.0f;
}

// A panel over everything, with a veil behind it that takes every press outside the panel.
SceneObject* Modal(Runtime& rt, SceneObject& root, const char* name, glm::vec2 size) {
    // The returned object is the parent of veil and face alike, so switching it off removes both
    // at once. Callers hang their controls on it, not on the face, and give them depths from
    // kModalDepth + 2 up.
    SceneObject* modal = Node(rt, root, name);
    SceneObject* veil = Node(rt, *modal, "Veil");
    // Far larger than the UI on purpose: at 640 high, a width of 4000 still covers a screen more
    // than six times as wide as it is high.
    AddSprite(*veil, "", {4000.0f, 4000.0f}, {0.0f, 0.0f, 0.0f, 0.45f}, kModalDepth);
    veil->AddComponent<platform::Button>();
    SceneObject* face = Node(rt, *modal, "Face");
    AddSprite(*face, "panel", size, kColumn, kModalDepth + 1, 24.0f);
    // Takes presses on the bare parts of the panel, so they go neither to the veil nor to what
    // lies below.
    face->AddComponent<platform::Button>();
    return modal;
}

// The counterpart of TextButton at modal depths; one made by TextButton would lie at 11 and 12,
// under the veil. captionOut is optional and receives the caption's label when the text has to
// change later.
platform::Button* ModalButton(Runtime& rt, SceneObject& parent, std::string name, glm::vec2 at,
                              glm::vec2 size, const std::string& caption, glm::vec4 face,
                              std::function<void()> onClick, platform::Label** captionOut = nullptr) {
    platform::Button* button =
        AddButton(rt, parent, std::move(name), at, size, "", face, kModalDepth + 2, std::move(onClick));
    platform::Label* label = AddLabel(rt, button->object(), "Caption", {0.0f, 0.0f},
                                      size - glm::vec2(8.0f, 4.0f), "", 15, kButtonText, kModalDepth + 3);
    label->SetText(caption);
    if (captionOut != nullptr) *captionOut = label;
    return button;
}

// Text and captions are left empty because the read-out holds pointers to all of them. The order
// of the buttons is the number that Answer receives.
void BuildQuestion(Runtime& rt, SceneObject& root, MapCreator* e, editor::EditorReadout* readout) {
    SceneObject* modal = Modal(rt, root, "Question", {470.0f, 210.0f});
    readout->questionPanel = modal;
    readout->questionLabel =
        AddLabel(rt, *modal, "Text", {0.0f, 36.0f}, {430.0f, 100.0f}, "", 16, kText, kModalDepth + 2);
    for (std::size_t i = 0; i < 3; ++i) {
        // Gives -150, 0 and 150. With buttons 142 wide that leaves gaps of 8, and the outer edges
        // at 221 stay inside the panel's half width of 235.
        const float x = (static_cast<float>(i) - 1.0f) * 150.0f;
        // i is captured by value, since the loop is long over when a button is clicked. The
        // read-out keeps the button's object, so a choice can be switched on or off as a whole,
        // and its label separately for the text.
        readout->choiceButtons[i] =
            &ModalButton(
                 rt, *modal, "Choice" + std::to_string(i), {x, -62.0f}, {142.0f, 36.0f}, "",
                 i == 0 ? kAccent : kFace, [e, i] { e->Answer(i); }, &readout->choiceLabels[i])
                 ->object();
    }
    // Hides the veil along with the panel; left active, it would take every press meant for the
    // editor.
    modal->SetActive(false);
}

void BuildNaming(Runtime& rt, SceneObject& root, editor::NamePanel* naming) {
    SceneObject* modal = Modal(rt, root, "Naming", {470.0f, 230.0f});
    naming->panel = modal;
    Text(rt, *modal, "Title", {0.0f, 86.0f}, 440.0f, "NAME THE LEVEL", 18, kTitle)->depth = kModalDepth + 2;
    ModalButton(rt, *modal, "FolderLess", {-200.0f, 44.0f}, {30.0f, 30.0f}, "<", kFace,
                [naming] { naming->NextFolder(-1); });
    naming->folderLabel =
        AddLabel(rt, *modal, "Folder", {-112.0f, 44.0f}, {140.0f, 26.0f}, "", 17, kText, kModalDepth + 2);
    ModalButton(rt, *modal, "FolderMore", {-24.0f, 44.0f}, {30.0f, 30.0f}, ">", kFace,
                [naming] { naming->NextFolder(1); });
    naming->nameLabel =
        AddLabel(rt, *modal, "Name", {98.0f, 44.0f}, {200.0f, 26.0f}, "", 17, kText, kModalDepth + 2);
    naming->nameLabel->alignment = platform::TextAlignment::Left;
    naming->hintLabel =
        AddLabel(rt, *modal, "Hint", {0.0f, 2.0f}, {440.0f, 40.0f}, "", 14, kDimText, kModalDepth + 2);
    ModalButton(rt, *modal, "NextFree", {-150.0f, -66.0f}, {142.0f, 36.0f}, "Next free name", kFace,
                [naming] { naming->UseNextFreeName(); });
    ModalButton(rt, *modal, "Accept", {0.0f, -66.0f}, {142.0f, 36.0f}, "OK (Return)", kAccent,
                [naming] { naming->Accept(); });
    ModalButton(rt, *modal, "Cancel", {150.0f, -66.0f}, {142.0f, 36.0f}, "Cancel (Esc)", kFace,
                [naming] { naming->Close(); });
}

// The Open list: a page of rows (name at the left, where and when at the right), the page's
// number and the page arrows below.
void BuildOpenList(Runtime& rt, SceneObject& root, editor::OpenPanel* list) {
    constexpr float kRowHeight = 34.0f;
    constexpr float kWidth = 520.0f;
    SceneObject* modal = Modal(rt, root, "OpenList", {kWidth + 30.0f, 520.0f});
    list->panel = modal;
    Text(rt, *modal, "Title", {0.0f, 232.0f}, kWidth, "OPEN A LEVEL  (newest first)", 18, kTitle)->depth =
        kModalDepth + 2;
    for (std::size_t i = 0; i < editor::OpenPanel::kRows; ++i) {
        const float y = 190.0f - static_cast<float>(i) * kRowHeight;
        platform::Button* row =
            AddButton(rt, *modal, "Row" + std::to_string(i), {0.0f, y}, {kWidth, kRowHeight - 4.0f}, "",
                      kFace, kModalDepth + 2, [list, i] { list->Choose(i); });
        list->rows[i] = &row->object();
        list->rowFaces[i] = row->object().GetComponent<platform::Sprite>();
        list->nameLabels[i] = AddLabel(rt, row->object(), "Name", {-110.0f, 0.0f}, {280.0f, 24.0f}, "", 15,
                                       kButtonText, kModalDepth + 3);
        list->nameLabels[i]->alignment = platform::TextAlignment::Left;
        list->whereLabels[i] = AddLabel(rt, row->object(), "Where", {140.0f, 0.0f}, {220.0f, 24.0f}, "", 13,
                                        kButtonText, kModalDepth + 3);
        list->whereLabels[i]->alignment = platform::TextAlignment::Right;
    }
    list->rowColour = kFace;
    list->chosenColour = kAccent;
    list->pageLabel =
        AddLabel(rt, *modal, "Page", {0.0f, -168.0f}, {kWidth, 24.0f}, "", 14, kDimText, kModalDepth + 2);
    ModalButton(rt, *modal, "PageLess", {-170.0f, -214.0f}, {142.0f, 36.0f}, "< Newer (PgUp)", kFace,
                [list] { list->Page(-1); });
    ModalButton(rt, *modal, "PageMore", {0.0f, -214.0f}, {142.0f, 36.0f}, "Older > (PgDn)", kFace,
                [list] { list->Page(1); });
    ModalButton(rt, *modal, "Cancel", {170.0f, -214.0f}, {142.0f, 36.0f}, "Cancel (Esc)", kFace,
                [list] { list->Close(); });
    modal->SetActive(false);
}

}  // namespace

// Only stores the name. A scene that is already built keeps the level it has.
void SetMapEditorLevel(std::string name) {
    StartLevel() = std::move(name);
}
// Returns a reference to the stored string itself, so a later SetMapEditorLevel changes what the
// caller sees through it.
const std::string& MapEditorLevel() {
    return StartLevel();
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
        e->stripsHeight = 96.0f;    // the top strip and its margin
        e->sizeX = 7;
        e->sizeY = 6;
        e->bodySize = 2;
        // The level asked for on the command line, else the one edited last.
        if (const std::string level = StartLevel().empty() ? editor::LastEditedLevel() : StartLevel();
            !level.empty()) {
            e->filename = level;
            if (const auto known = CatalogueLevelOf(level)) {
                e->type = known->first;
                e->index = known->second;
            }
        }
        auto* naming = editorObject->AddComponent<editor::NamePanel>();
        naming->editor = e;
        auto* openList = editorObject->AddComponent<editor::OpenPanel>();
        openList->editor = e;
        auto* keys = editorObject->AddComponent<editor::EditorKeys>();
        keys->editor = e;
        keys->naming = naming;
        keys->openList = openList;
        auto* readout = editorObject->AddComponent<editor::EditorReadout>();
        readout->editor = e;
        readout->plainColour = kText;

        SceneObject* root = runtime.CreateObject("UI Root");
        root->AddComponent<platform::UIRoot>();
        BuildTopAndBottom(runtime, *root, e, readout);
        BuildLevelColumn(runtime, *root, e, readout, naming, openList);
        BuildEditColumn(runtime, *root, e, readout);
        BuildQuestion(runtime, *root, e, readout);
        BuildNaming(runtime, *root, naming);
        BuildOpenList(runtime, *root, openList);
    });
}

}  // namespace tumbrix
