// The map editor as an author works with it, all through the input layer: painting by drags with
// either button and by rectangles, undo and redo of whole strokes, resizing on every side, the
// true optimum beside the search and storing it (the saved file passes the level check's
// optimality test), a 64 x 64 board searched while frames go on, the question before anything
// drops unsaved edits, the level check's warnings, stopping a replay, the animated test block,
// naming a level, and a test play in "GameScene" and back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "core/CanRoll.h"
#include "core/ShortestPath.h"
#include "editor/Toggle.h"
#include "levels/LevelControl.h"
#include "levels/MapName.h"
#include "levels/TestPlay.h"
#include "platform/input/Input.h"
#include "platform/store/PreferenceStore.h"
#include "play/CubeAction.h"
#include "play/FirstPlayGuide.h"
#include "play/GUI_Manager.h"
#include "play/GameManager.h"
#include "play/LevelIntro.h"
#include "play/RouteReplay.h"
#include "scenes/GameScenes.h"
#include "tests/app/tumbrix/RunProgram.h"
#include "tests/editor/AuthoringFixture.h"

namespace tumbrix::editor_test {
namespace {

using platform::PointerButton;

class AuthoringTest : public AuthoringFixture {
protected:
    // The board as rows of text, top row first: '#' ground, '.' water, 'o' obstacle.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (int y = editor->map.boardSizeY - 1; y >= 0; --y) {
            std::string row;
            for (int x = 0; x < editor->map.boardSizeX; ++x) {
                const MapStatus c = editor->map.data(x, y);
                row += c == MapStatus::k_hasGround ? '#' : c == MapStatus::k_hasObject ? 'o' : '.';
            }
            rows.push_back(row);
        }
        return rows;
    }
    // In the play scene: the arrow key that rolls the block in board direction d. The keys roll
    // in the board direction the camera looks along ("up") and clockwise from it; the camera may
    // turn as the block goes, so the key is chosen before each roll.
    static const char* PlayKeyFor(std::int32_t d) {
        const char* keys[] = {"up", "right", "down", "left"};
        const glm::vec3 f = platform::Camera::main()->transform().forward();
        const int up = std::abs(f.z) >= std::abs(f.x) ? (f.z >= 0.0f ? 0 : 2) : (f.x > 0.0f ? 1 : 3);
        return keys[(d - up + 4) % 4];
    }
    // Runs until the level-complete panel shows its control back to the menu (the editor here);
    // call it some frames after the last roll, once the panel's reveal has hidden its controls.
    bool WaitForCompletedPanel() {
        return backend().RunUntil(
            [&] {
                platform::SceneObject* root = runtime().FindObject("UI Root");
                platform::Transform* t =
                    root == nullptr ? nullptr : root->transform().Find("GameCompletedMenu/Panel/MainMenu");
                return t != nullptr && t->object().activeInHierarchy();
            },
            600);
    }
    // An open 7 x 6 board with the block standing at (0, 0) and the goal standing at (5, 4),
    // painted with three drags.
    void PaintOpenBoard() {
        DragCells({0, 0}, {6, 0});
        for (int y = 1; y < 6; ++y) DragCells({6, float(y)}, {0, float(y)});
        Place("StartToggle", 0, 0);
        Place("GoalToggle", 5, 4);
    }
};

TEST_F(AuthoringTest, DragsPaintWithEitherButtonAndEachStrokeIsOneUndoStep) {
    OpenNewBoard(5, 4);
    ASSERT_EQ(Rows(), (std::vector<std::string>{".....", ".....", ".....", "....."}));

    // A primary drag from water paints ground along the whole drag; a slanted one leaves no gap
    // between the cells it passes (neighbours by side or corner).
    using Rows_ = std::vector<std::string>;
    DragCells({0, 0}, {4, 0});
    const Rows_ s1{".....", ".....", ".....", "#####"};
    EXPECT_EQ(Rows(), s1);
    DragCells({0, 1}, {3, 3});
    const Rows_ s2{"...#.", ".##..", "#....", "#####"};
    EXPECT_EQ(Rows(), s2);
    // The secondary button from ground paints obstacles.
    DragCells({0, 0}, {2, 0}, PointerButton::Secondary);
    const Rows_ s3{"...#.", ".##..", "#....", "ooo##"};
    EXPECT_EQ(Rows(), s3);
    // A primary drag that starts on ground makes water of everything it crosses.
    DragCells({0, 1}, {1, 0});
    const Rows_ s4{"...#.", ".##..", ".....", "..o##"};  // the drag crossed the corner of (0, 0)
    EXPECT_EQ(Rows(), s4);
    EXPECT_EQ(editor->undoSteps(), 4u) << "four strokes, four steps";

    // Undo with Ctrl+Z and the button takes back whole strokes; Ctrl+Y and Ctrl+Shift+Z redo.
    Ctrl("z");
    EXPECT_EQ(Rows(), s3);
    Click("LevelColumn/UndoButton");
    EXPECT_EQ(Rows(), s2);
    EXPECT_EQ(LabelText("LevelColumn/UndoButton/Caption"), "Undo 2");
    EXPECT_EQ(LabelText("LevelColumn/RedoButton/Caption"), "Redo 2");
    EXPECT_EQ(Look(Tile(0, 0)), "Ground") << "the tiles follow";
    Ctrl("y");
    EXPECT_EQ(Rows(), s3);
    EXPECT_EQ(Look(Tile(0, 0)), "Obstacle");
    Ctrl("z", true);
    EXPECT_EQ(Rows(), s4);
    Click("LevelColumn/RedoButton");
    EXPECT_EQ(editor->lastMessage(), "Nothing to redo");

    // A new stroke after an undo drops what could be redone.
    Ctrl("z");
    DragCells({4, 3}, {4, 3});
    EXPECT_FALSE(editor->canRedo());
    EXPECT_EQ(Rows()[0], "...##");
}

// The history keeps the newest kUndoDepth steps: past that the oldest go, so undoing everything
// ends on the board as it was after the first few strokes, not on the empty one, and not sooner.
TEST_F(AuthoringTest, UndoGoesBackAsManyStepsAsTheHistoryKeepsAndNoFurther) {
    OpenNewBoard(6, 5);
    constexpr int kExtra = 5;
    constexpr int kStrokes = static_cast<int>(editor::MapCreator::kUndoDepth) + kExtra;
    std::vector<std::string> afterOldestKept;
    for (int i = 0; i < kStrokes; ++i) {
        const glm::vec2 cell(float(i % 6), float((i / 6) % 5));  // one click, one toggled cell
        DragCells(cell, cell, PointerButton::Primary, 1);
        if (i == kExtra - 1) afterOldestKept = Rows();
    }
    EXPECT_EQ(editor->undoSteps(), editor::MapCreator::kUndoDepth);
    EXPECT_EQ(LabelText("LevelColumn/UndoButton/Caption"),
              "Undo " + std::to_string(editor::MapCreator::kUndoDepth));
    for (std::size_t i = 0; i < editor::MapCreator::kUndoDepth; ++i) {
        backend().KeyDown("left ctrl");
        backend().PressKey("z");
        backend().KeyUp("left ctrl");
    }
    backend().RunFrames(static_cast<int>(backend().scriptedFramesLeft()) + 6);
    EXPECT_FALSE(editor->canUndo());
    EXPECT_EQ(Rows(), afterOldestKept);
    Ctrl("z");
    EXPECT_EQ(editor->lastMessage(), "Nothing to undo");
    EXPECT_EQ(Rows(), afterOldestKept);
}

TEST_F(AuthoringTest, PlacingTheStartAndGoalTheirFacingsAndStoringARouteAreUndoSteps) {
    OpenNewBoard(5, 3);
    for (int y = 0; y < 3; ++y) DragCells({0, float(y)}, {4, float(y)});
    const MapData painted = editor->map;
    Place("StartToggle", 0, 0);
    Place("GoalToggle", 2, 1);
    Click("EditColumn/EndState1");
    Click("EditColumn/EndState1");  // the facing it has already: no step
    Click("EditColumn/StartState1");
    ASSERT_TRUE(FindShortestRoute(editor->map, editor->map.cubeStartPosition).reachable);
    Key("f");
    WaitForSearch();
    ASSERT_GT(search->step, 0);
    Click("EditColumn/StoreOptimalButton");
    const MapData done = editor->map;
    EXPECT_EQ(editor->undoSteps(), 8u) << "three strokes, start, goal, two facings, the route";

    Ctrl("z");
    EXPECT_EQ(editor->map.step, 0) << "the stored route";
    Ctrl("z");
    EXPECT_EQ(editor->map.cubeStartPosition.state, kStateStanding);
    EXPECT_EQ(editor->cube, editor->map.cubeStartPosition) << "the test block waits on the start";
    EXPECT_TRUE(Control("EditColumn/StartState0")->GetComponent<editor::Toggle>()->isOn())
        << "the toggles follow";
    Ctrl("z");
    EXPECT_EQ(editor->map.cubeFinalPosition.state, kStateStanding);
    Ctrl("z");
    EXPECT_EQ(editor->map.cubeFinalPosition, (CubePosition{-4, 4, 0}));
    EXPECT_EQ(ElementAt("EndEement"), glm::vec3(-4, 0, 4));
    Ctrl("z");
    EXPECT_EQ(editor->map, painted);
    for (int i = 0; i < 5; ++i) Ctrl("y");
    EXPECT_EQ(editor->map, done);
}

TEST_F(AuthoringTest, ARectangleFillsFromCornerToCornerAsOneStep) {
    OpenNewBoard(6, 5);
    Key("4");  // rectangle mode
    ASSERT_TRUE(editor->isRectFill);
    DragCells({1, 1}, {4, 3});
    EXPECT_EQ(Rows(), (std::vector<std::string>{"......", ".####.", ".####.", ".####.", "......"}));
    // The rectangle follows the pointer while the button is held: going back shrinks it.
    backend().MouseDown(ScreenOfCell(0, 0), PointerButton::Secondary);
    backend().MouseMove(ScreenOfCell(5, 4));
    backend().MouseMove(ScreenOfCell(2, 1));
    backend().MouseUp(PointerButton::Secondary);
    backend().RunFrames(3);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"......", ".####.", ".####.", "ooo##.", "ooo..."}));
    Ctrl("z");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"......", ".####.", ".####.", ".####.", "......"}));
    Key("1");
    EXPECT_TRUE(editor->isBoardElement);
}

TEST_F(AuthoringTest, ResizingOnEachSideKeepsWhatIsPaintedAndTheMarkersWithIt) {
    OpenNewBoard(3, 2);
    DragCells({0, 0}, {2, 0});
    DragCells({1, 1}, {1, 1}, PointerButton::Secondary);
    Place("StartToggle", 0, 0);
    Place("GoalToggle", 2, 0);
    ASSERT_EQ(Rows(), (std::vector<std::string>{".o.", "###"}));

    Click("LevelColumn/Left/More");
    Click("LevelColumn/Top/More", 2);
    Click("LevelColumn/Bottom/More");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"....", "....", "..o.", ".###", "...."}));
    EXPECT_EQ(editor->map.cubeStartPosition, (CubePosition{1, 1, 0}));
    EXPECT_EQ(editor->map.cubeFinalPosition, (CubePosition{3, 1, 0}));
    EXPECT_EQ(runtime().FindObject("Board")->transform().childCount(), 20u);
    EXPECT_EQ(ElementAt("StartElement"), glm::vec3(1, 0, 1));

    Click("LevelColumn/Right/Less");
    Click("LevelColumn/Top/Less");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"...", "..o", ".##", "..."}));
    // Cut away under the goal: it stays where it was, now off the board, and the check says so.
    EXPECT_NE(FlatLabelText("Top/Warnings").find("goal (3, 1) is off the board"), std::string::npos)
        << LabelText("Top/Warnings");

    // Undo walks back through every resize.
    for (int i = 0; i < 6; ++i) Ctrl("z");
    EXPECT_EQ(Rows(), (std::vector<std::string>{".o.", "###"}));
    EXPECT_EQ(editor->map.cubeFinalPosition, (CubePosition{2, 0, 0}));

    // A side cannot go below one cell.
    Click("LevelColumn/Bottom/Less", 2);
    EXPECT_EQ(editor->map.boardSizeY, 1);
    EXPECT_NE(editor->lastMessage().find("sides go from 1 to 64"), std::string::npos)
        << editor->lastMessage();
}

TEST_F(AuthoringTest, FindShowsTheOptimumBesideTheSearchAndStoreOptimalPassesTheStrictCheck) {
    std::filesystem::create_directories(resources() / "0-BeforeMap");
    OpenNewBoard(7, 6);
    PaintOpenBoard();
    backend().PressKey("f");
    backend().RunFrames(1);  // the frame in which F went down, and the search started
    EXPECT_TRUE(search->searching()) << "the result comes in a later frame";
    WaitForSearch();
    const ShortestRoute optimum = FindShortestRoute(editor->map, editor->map.cubeStartPosition);
    ASSERT_TRUE(optimum.reachable);
    ASSERT_GT(search->step, optimum.length) << "this board must be one the depth-first search gets wrong";
    EXPECT_EQ(FlatLabelText("EditColumn/SearchResult"),
              "31 routes, best " + std::to_string(search->step) + " moves (of the first 31)");
    EXPECT_EQ(FlatLabelText("EditColumn/Optimum"), "! Optimum " + std::to_string(optimum.length) +
                                                       " moves, not the search's " +
                                                       std::to_string(search->step));
    EXPECT_EQ(search->optimum.path, optimum.path);

    // Storing the found route leaves a warning; saving it gives a file the strict check refuses.
    const std::string file = LevelFile("0-BeforeMap/Board-0040").string();
    Click("EditColumn/UpdateButton");
    EXPECT_NE(LabelText("Top/Warnings").find("optimum " + std::to_string(optimum.length)), std::string::npos)
        << LabelText("Top/Warnings");
    Ctrl("s");
    EXPECT_EQ(testing::RunProgram(TUMBRIX_LEVELS_PROGRAM, {"check", file, "--require-optimal"}).exitCode, 1);

    // Store optimal (button, then the key after an undo) stores the optimum; the file passes.
    Click("EditColumn/StoreOptimalButton");
    EXPECT_EQ(editor->map.step, optimum.length);
    EXPECT_EQ(editor->map.path, optimum.path);
    Ctrl("z");
    EXPECT_EQ(editor->map.step, search->step);
    Key("o");
    EXPECT_EQ(editor->map.step, optimum.length);
    EXPECT_EQ(LabelText("Top/Warnings"), "Level check: nothing to warn about");
    Click("LevelColumn/SaveButton");
    const testing::ProgramResult checked =
        testing::RunProgram(TUMBRIX_LEVELS_PROGRAM, {"check", file, "--require-optimal"});
    EXPECT_EQ(checked.exitCode, 0) << checked.out << checked.err;
}

TEST_F(AuthoringTest, ABigBoardIsSearchedWhileFramesAndInputGoOn) {
    OpenNewBoard(64, 64);
    Key("4");
    DragCells({0, 0}, {63, 63});
    Key("1");
    Place("StartToggle", 0, 0);
    Place("GoalToggle", 63, 63);
    ASSERT_EQ(editor->map.boardSizeX, 64);

    DebugLogCapture log;
    Click("EditColumn/FindButton");
    // The frame loop goes on while the search runs: the author can roll the test block, and the
    // read-out shows the search's progress.
    const int framesBefore = backend().framesRun();
    Key("up");
    EXPECT_EQ(editor->cube, (CubePosition{0, 1, 2}));
    if (search->searching()) {
        EXPECT_EQ(LabelText("EditColumn/SearchResult").rfind("Searching ... ", 0), 0u)
            << LabelText("EditColumn/SearchResult");
        EXPECT_EQ(editor->lastMessage(), "Searching ...");
    }
    WaitForSearch();
    EXPECT_GT(backend().framesRun(), framesBefore);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().front(), "Start ....");
    EXPECT_GT(search->step, 0);
    EXPECT_TRUE(search->optimum.reachable);
    EXPECT_EQ(search->optimum.length, FindShortestRoute(editor->map, editor->map.cubeStartPosition).length);

    // An edit during a search, then a new search: the old one is abandoned, the new one counts.
    Click("EditColumn/FindButton");
    DragCells({10, 10}, {10, 10});
    Click("EditColumn/FindButton");
    WaitForSearch();
    EXPECT_TRUE(editor->IsSearchCurrent());
}

// Everything that would drop unsaved edits asks first; Cancel keeps them, Discard goes on, Save
// writes the level and goes on. Answered by clicks and by keys.
TEST_F(AuthoringTest, EveryWayOfDroppingUnsavedEditsAsksFirst) {
    std::filesystem::create_directories(resources() / "0-BeforeMap");
    struct Way {
        const char* name;
        std::function<void()> act;
        std::string nameAfter;  // the level shown once it went on
    };
    const std::vector<Way> ways = {
        {"Reload", [&] { Click("LevelColumn/LoadButton"); }, "0-BeforeMap/Board-0040"},
        {"Load next", [&] { Click("LevelColumn/LoadNextButton"); }, "0-BeforeMap/Board-0041"},
        {"New", [&] { Click("LevelColumn/NewButton"); }, "0-BeforeMap/Board-0040"},
        {"Next new", [&] { Click("LevelColumn/NextNewButton"); }, "0-BeforeMap/Board-0041"},
        {"Index <", [&] { Click("LevelColumn/Index/Less"); }, "0-BeforeMap/Board-0039"},
        {"Index >", [&] { Click("LevelColumn/Index/More"); }, "0-BeforeMap/Board-0041"},
        {"Set >", [&] { Click("LevelColumn/Set/More"); }, "1-Easy/EasyBoard-0040"},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        OpenNewBoard(4, 3);
        DragCells({0, 0}, {3, 0});
        const MapData edited = editor->map;

        way.act();
        ASSERT_NE(editor->question(), nullptr);
        EXPECT_TRUE(
            runtime().FindObject("UI Root")->transform().Find("Question")->object().activeInHierarchy());
        EXPECT_NE(LabelText("Question/Text").find("unsaved changes"), std::string::npos);
        DragCells({0, 2}, {3, 2});  // the board takes no paint while asked
        EXPECT_EQ(editor->map, edited);
        Key("escape");  // Cancel
        EXPECT_EQ(editor->question(), nullptr);
        EXPECT_EQ(editor->map, edited);
        EXPECT_EQ(LabelText("Top/Filename"), "0-BeforeMap/Board-0040");

        way.act();
        Answer("Discard");
        EXPECT_EQ(LabelText("Top/Filename"), way.nameAfter);
        EXPECT_NE(editor->map.data, edited.data);
    }

    // Save, by its key: the level is written, then the editor goes on.
    OpenNewBoard(4, 3);
    DragCells({0, 0}, {3, 0});
    Click("LevelColumn/NextNewButton");
    Key("s");
    EXPECT_TRUE(std::filesystem::exists(LevelFile("0-BeforeMap/Board-0040")));
    EXPECT_EQ(LabelText("Top/Filename"), "0-BeforeMap/Board-0041");

    // Closing the window: held off and asked; Discard ends the program.
    DragCells({0, 0}, {3, 0});
    EXPECT_FALSE(backend().CloseWindow());
    ASSERT_NE(editor->question(), nullptr);
    Key("escape");
    EXPECT_FALSE(backend().quitRequested());
    EXPECT_FALSE(backend().CloseWindow());
    Key("d");
    EXPECT_TRUE(backend().quitRequested());

    // Nothing unsaved: nothing asked.
    OpenNewBoard(4, 3);
    Click("LevelColumn/NewButton");
    EXPECT_EQ(editor->question(), nullptr);
    EXPECT_TRUE(backend().CloseWindow());
}

TEST_F(AuthoringTest, TheChecksWarningsNameWhatIsWrongAndABrokenStoredRouteAsksBeforeSaving) {
    std::filesystem::create_directories(resources() / "0-BeforeMap");
    OpenNewBoard(5, 3);
    for (int y = 0; y < 3; ++y) DragCells({0, float(y)}, {4, float(y)});
    DragCells({4, 2}, {4, 2});  // water at the top right
    Place("StartToggle", 0, 0);
    Place("GoalToggle", 4, 1);
    Click("EditColumn/EndState1");  // lying along x from (4, 1): its far end is off the board
    EXPECT_NE(FlatLabelText("Top/Warnings").find("goal's far end (5, 1) is off the board"), std::string::npos)
        << LabelText("Top/Warnings");
    Click("EditColumn/EndState2");  // along y: its far end (4, 2) is water
    EXPECT_NE(FlatLabelText("Top/Warnings").find("goal's far end (4, 2) is on water"), std::string::npos)
        << LabelText("Top/Warnings");
    Place("GoalToggle", 2, 1);
    Click("EditColumn/EndState1");
    ASSERT_TRUE(FindShortestRoute(editor->map, editor->map.cubeStartPosition).reachable);
    EXPECT_EQ(FlatLabelText("Top/Warnings"), "! no stored route");

    Key("f");
    WaitForSearch();
    Key("o");
    EXPECT_EQ(LabelText("Top/Warnings"), "Level check: nothing to warn about");

    // Water where the stored route's first roll lands: warned at once, and Save asks.
    CanRoll rules;
    rules.map = &editor->map;
    rules.cube = editor->map.cubeStartPosition;
    ASSERT_TRUE(rules.Roll(editor->map.path.front()));
    ClickCell(float(rules.cube.x), float(rules.cube.y));
    EXPECT_NE(FlatLabelText("Top/Warnings").find("stored route is refused at move 1"), std::string::npos)
        << LabelText("Top/Warnings");
    Ctrl("s");
    ASSERT_NE(editor->question(), nullptr);
    EXPECT_NE(FlatLabelText("Question/Text").find("Save it anyway?"), std::string::npos);
    Answer("Cancel");
    EXPECT_FALSE(std::filesystem::exists(LevelFile("0-BeforeMap/Board-0040")));
    // "Store optimal, save" stores the new board's optimum first: the file passes the check.
    Ctrl("s");
    Answer("Store optimal, save");
    const testing::ProgramResult checked = testing::RunProgram(
        TUMBRIX_LEVELS_PROGRAM, {"check", LevelFile("0-BeforeMap/Board-0040").string(), "--require-optimal"});
    EXPECT_EQ(checked.exitCode, 0) << checked.out << checked.err;
    // Undone twice (the stored route, the water): the first stored route solves the board again
    // and Save asks nothing.
    Ctrl("z");
    Ctrl("z");
    Ctrl("s");
    EXPECT_EQ(editor->question(), nullptr);
    EXPECT_EQ(editor->lastMessage(), "Saved Assets/Resources/0-BeforeMap/Board-0040.json");
}

TEST_F(AuthoringTest, AReplayStopsByKeyAndByButtonAndTheTestBlockTipsOverItsEdge) {
    OpenNewBoard(7, 6);
    PaintOpenBoard();
    Key("f");
    WaitForSearch();
    Click("EditColumn/UpdateButton");  // the long depth-first route
    ASSERT_GT(editor->map.step, 10);

    Click("EditColumn/TestSavedButton");
    backend().RunFrames(int(1.4f / backend().fixedDeltaTime()));  // half a second, then three rolls
    ASSERT_TRUE(editor->isReplaying());
    Key("space");
    EXPECT_FALSE(editor->isReplaying());
    const CubePosition stopped = editor->cube;
    backend().RunFrames(60);
    EXPECT_EQ(editor->cube, stopped) << "a stopped replay rolls no more";
    EXPECT_NE(editor->lastMessage().find("Replay stopped"), std::string::npos);

    Click("EditColumn/TestButton");
    backend().RunFrames(40);
    ASSERT_TRUE(editor->isReplaying());
    Click("EditColumn/StopButton");
    EXPECT_FALSE(editor->isReplaying());

    // One roll: the block is there at once; its element tips over the edge for 0.1 s, then lies
    // exactly in the resting layout.
    Click("EditColumn/ResetButton");
    backend().PressKey("right");
    backend().RunFrames(2);
    EXPECT_EQ(editor->cube, (CubePosition{1, 0, 1}));
    platform::Transform& block = runtime().FindObject("MovingElement")->transform();
    const float tilt = glm::degrees(glm::angle(block.localRotation()));
    EXPECT_GT(tilt, 5.0f);
    EXPECT_LT(tilt, 85.0f);
    EXPECT_GT(block.GetChild(1)->position().x, 0.3f) << "the top of the stack leans towards the roll";
    backend().RunFrames(8);
    EXPECT_NEAR(glm::degrees(glm::angle(block.localRotation())), 0.0f, 1e-3f);
    EXPECT_EQ(block.localPosition(), glm::vec3(1, 0, 0));
    EXPECT_EQ(Pieces("MovingElement"), (std::vector<glm::vec3>{{0, 1, 0}, {1, 1, 0}}));
}

TEST_F(AuthoringTest, ANewLevelIsNamedWithoutARestart) {
    std::filesystem::create_directories(resources() / "2-Normal");
    WriteLevel("2-Normal/NormalBoard-0000", OpenBoard(3, 3, 2, {0, 0, 0}, {2, 2, 0}));
    OpenNewBoard(4, 3);
    DragCells({0, 0}, {3, 0});
    Key("n");
    ASSERT_TRUE(runtime().FindObject("UI Root")->transform().Find("Naming")->object().activeInHierarchy());
    Click("Naming/FolderMore", 2);  // 0-BeforeMap -> 2-Normal
    EXPECT_EQ(LabelText("Naming/Folder"), "2-Normal/");
    Click("Naming/NextFree");
    EXPECT_EQ(LabelText("Naming/Name"), "NormalBoard-0001_");
    for (int i = 0; i < 16; ++i) backend().PressKey("backspace");
    backend().TypeText("mY_7");
    backend().RunFrames(60);
    EXPECT_EQ(LabelText("Naming/Name"), "mY_7_");
    Key("return");
    EXPECT_FALSE(runtime().FindObject("UI Root")->transform().Find("Naming")->object().activeInHierarchy());
    EXPECT_EQ(LabelText("Top/Filename"), "2-Normal/mY_7");
    EXPECT_EQ(editor->map.data(3, 0), MapStatus::k_hasGround) << "the board stays";
    Ctrl("s");
    EXPECT_TRUE(std::filesystem::exists(LevelFile("2-Normal/mY_7")));

    // A name whose folder does not exist is refused with the folder named; the panel stays.
    Key("n");
    Click("Naming/FolderMore");  // 3-Hard, which this folder does not have
    Key("return");
    EXPECT_TRUE(runtime().FindObject("UI Root")->transform().Find("Naming")->object().activeInHierarchy());
    EXPECT_NE(FlatLabelText("Naming/Hint").find("no folder Assets/Resources/3-Hard"), std::string::npos)
        << LabelText("Naming/Hint");
    Key("escape");
    EXPECT_EQ(LabelText("Top/Filename"), "2-Normal/mY_7");
    // The names My levels gives (spaces inside) are names here too, so a level renamed there
    // opens and saves under its name; what a file system or a hidden file would make of it is not.
    for (const char* refused : {"2-Normal/../x", "2-Normal/ a", "2-Normal/a ", "2-Normal/a:b", "2-Normal/.a"})
        EXPECT_FALSE(editor->NameLevel(refused)) << refused;
    EXPECT_TRUE(editor->NameLevel("2-Normal/a b"));
    EXPECT_EQ(LabelText("Top/Filename"), "2-Normal/a b");
}

// Keys come faster than frames on a big board (a 64 x 64 board's frames are slow) or from a fast
// typist: the name field takes the frame's keys and text in the order they came.
TEST_F(AuthoringTest, TheNameFieldKeepsTheOrderOfKeysTypedWithinOneFrame) {
    OpenNewBoard(64, 64);
    const struct {
        const char* text;
        int perFrame;
    } cases[] = {{"zyxwvuts", 8}, {"zyxwvuts", 3}, {"my level", 8}, {"my level", 3}, {"my level", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + ", " + std::to_string(c.perFrame) + " a frame");
        Key("n");
        ASSERT_TRUE(Control("Naming")->activeInHierarchy());
        std::vector<platform::InputEvent> clear;  // the name it opened with goes, in one frame
        for (int i = 0; i < 48; ++i) {
            clear.push_back(platform::KeyDownEvent{"backspace"});
            clear.push_back(platform::KeyUpEvent{"backspace"});
        }
        backend().Events(clear);
        backend().TypeText(c.text, c.perFrame);
        backend().RunFrames(int(backend().scriptedFramesLeft()) + 1);
        EXPECT_EQ(LabelText("Naming/Name"), std::string(c.text) + "_");
        Key("escape");
        ASSERT_FALSE(Control("Naming")->activeInHierarchy());
    }

    // A key among the text of the same frame acts where it came: "ab", Backspace, "c" is "ac".
    Key("n");
    std::vector<platform::InputEvent> frame(96, platform::InputEvent{platform::KeyDownEvent{"backspace"}});
    for (std::size_t i = 1; i < frame.size(); i += 2) frame[i] = platform::KeyUpEvent{"backspace"};
    for (const char* text : {"a", "b"}) frame.push_back(platform::TextInputEvent{text});
    frame.push_back(platform::KeyDownEvent{"backspace"});
    frame.push_back(platform::KeyUpEvent{"backspace"});
    frame.push_back(platform::TextInputEvent{"c"});
    backend().Events(frame);
    backend().RunFrames(2);
    EXPECT_EQ(LabelText("Naming/Name"), "ac_");
}

TEST_F(AuthoringTest, TestPlayOpensTheBoardInThePlaySceneAndComesBackWithEverythingIntact) {
    OpenNewBoard(5, 3);
    for (int y = 0; y < 3; ++y) DragCells({0, float(y)}, {4, float(y)});
    Place("StartToggle", 0, 1);
    Place("GoalToggle", 4, 1);
    DragCells({2, 2}, {2, 2}, PointerButton::Secondary);  // an obstacle, as one more undo step
    Key("f");
    WaitForSearch();
    const std::vector<std::int32_t> found = search->path;
    const MapData board = editor->map;
    const std::size_t undoSteps = editor->undoSteps();
    ASSERT_GT(undoSteps, 0u);
    const std::int32_t unlockedBefore = LevelControl::Instance()->nextLevel();

    Key("t");
    backend().RunFrames(2);
    ASSERT_EQ(runtime().activeSceneName(), "GameScene");
    ASSERT_NE(TestPlay::Current(), nullptr);
    auto* game = runtime().FindComponent<GameManager>();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->hasBoard());
    EXPECT_EQ(game->map, board);

    // Play it with the keys to the goal, the shortest way.
    const ShortestRoute route = FindShortestRoute(board, board.cubeStartPosition);
    ASSERT_TRUE(route.reachable);
    for (const std::int32_t d : route.path) {
        backend().PressKey(PlayKeyFor(d));
        backend().RunFrames(20);
    }
    EXPECT_EQ(game->stepCount, route.length);
    // The level-complete panel shows its controls; its main-menu control goes back to the editor.
    ASSERT_TRUE(WaitForCompletedPanel());
    EXPECT_EQ(LevelControl::Instance()->nextLevel(), unlockedBefore) << "a test play unlocks nothing";
    Click("GameCompletedMenu/Panel/MainMenu");
    backend().RunFrames(2);
    ASSERT_EQ(runtime().activeSceneName(), "MapEditor");
    EXPECT_EQ(TestPlay::Current(), nullptr);

    editor = runtime().FindComponent<editor::MapCreator>();
    search = runtime().FindComponent<editor::FindSolution>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->map, board);
    EXPECT_EQ(editor->filename, "0-BeforeMap/Board-0040");
    EXPECT_EQ(editor->undoSteps(), undoSteps);
    EXPECT_TRUE(editor->HasUnsavedChanges());
    EXPECT_TRUE(editor->IsSearchCurrent()) << "the search's result came back too";
    EXPECT_EQ(search->path, found);
    Ctrl("z");
    EXPECT_EQ(editor->map.data(2, 2), MapStatus::k_hasGround) << "the history came back with the board";

    // The options' main-menu control comes back too.
    Key("t");
    backend().RunFrames(2);
    ASSERT_EQ(runtime().activeSceneName(), "GameScene");
    backend().PressKey("escape");
    backend().RunFrames(4);
    Click("OptionMenu/MainMenu");
    backend().RunFrames(2);
    EXPECT_EQ(runtime().activeSceneName(), "MapEditor");
}

// The editor started without --prefs uses the game's own preference file: a test play of a board
// loaded from Before's first level must leave the player's records of that level as they were,
// and the first-play guidance neither shows over it nor counts as seen.
TEST_F(AuthoringTest, ATestPlayLeavesThePlayersRecordsAndTheFirstPlayGuidanceAlone) {
    MapData board = OpenBoard(3, 1, 2, {0, 0, 0}, {1, 0, 1});
    board.path = {kDirRight};
    board.step = 1;
    const std::string first = MapName::Filename(MapName::MapType::Before, 0);
    WriteLevel(first, board);
    platform::PreferenceStore& store = backend().preferences();
    store.SetInt("Score-0", 2);  // the player finished Before level 1 in 7 moves: two stars
    store.SetInt("Best-0", 7);
    store.Flush();
    RegisterGameScenes(runtime());
    OpenEditor(first);
    ASSERT_EQ(editor->map, board);

    Key("t");
    backend().RunFrames(2);
    ASSERT_EQ(runtime().activeSceneName(), "GameScene");
    const GUI_Manager* gui = runtime().FindComponent<GUI_Manager>();
    ASSERT_NE(gui, nullptr);
    ASSERT_NE(gui->guide, nullptr);
    EXPECT_FALSE(gui->guide->shown()) << "no first-play guidance over a test play";
    EXPECT_FALSE(gui->guide->panel->activeInHierarchy());
    // The board's lying goal and refused rolls are not told over a test play either.
    ASSERT_NE(gui->intro, nullptr);
    EXPECT_FALSE(gui->intro->shown()) << "no introduction over a test play";
    EXPECT_FALSE(gui->intro->panel->activeInHierarchy());
    backend().PressKey(PlayKeyFor(kDirRight));
    backend().RunFrames(20);
    ASSERT_TRUE(WaitForCompletedPanel());
    EXPECT_EQ(runtime().FindComponent<GameManager>()->stepCount, 1);
    const RouteReplay* route = runtime().FindComponent<RouteReplay>();
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(route->bestLabel->key(), "k_testPlayNotKept") << "the panel says nothing is recorded";

    LevelControl* progress = LevelControl::Instance();
    ASSERT_EQ(progress->difficultType, MapName::MapType::Before);
    EXPECT_EQ(progress->BestMovesOfLevel(0), 7) << "the one-roll test play is not the player's best";
    EXPECT_EQ(progress->ScoreOfLevel(0), 2);
    EXPECT_EQ(progress->nextLevel(), 0) << "and unlocks nothing";
    EXPECT_EQ(store.GetInt(FirstPlayGuide::kShownKey), 0);
    Click("GameCompletedMenu/Panel/MainMenu");
    backend().RunFrames(2);
    ASSERT_EQ(runtime().activeSceneName(), "MapEditor");
    std::ifstream saved(settings.preferenceFolder / "prefs.json");
    std::stringstream text;
    text << saved.rdbuf();
    EXPECT_EQ(text.str().find("GuidanceShown"), std::string::npos) << text.str();
    EXPECT_EQ(text.str().find("IntroShown"), std::string::npos) << text.str();
}

}  // namespace
}  // namespace tumbrix::editor_test
