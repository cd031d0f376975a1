// The map editor played through the input layer: clicks on its buttons and toggles, clicks on
// board cells, keys. Covers opening a level or a new board, sizing a board, painting, placing the
// start and goal with their facings, searching and reading the result, storing it, replaying it,
// rolling the test block, saving (the file is what the level reader reads back) and loading.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/DebugLog.h"
#include "editor/EditorKeys.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIInput.h"
#include "tests/editor/EditorFixture.h"

namespace tumbrix::editor_test {
namespace {

using editor::MapCreator;
using platform::PointerButton;
using Type = MapName::MapType;

// Matches a whole line anywhere in the log, so the caller need not know what else was logged
// around it.
bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The example level of the level-file format: a 3 x 2 board whose cell [0, 1] carries an obstacle,
// a block of length 2 standing at (0, 0), the goal lying along x at (1, 1), solved by right, up.
const char* kExampleText =
    "{\"boardSizeX\":3,\"boardSizeY\":2,\"data\":[1,1,1,-1,1,1],\"cubeSize\":2,"
    "\"cubeStartPosition\":{\"x\":0,\"y\":0,\"state\":0},\"cubeFinalPosition\":{\"x\":1,\"y\":1,\"state\":1},"
    "\"step\":2,\"path\":[1,0]}";

// The helpers work through the editor's own controls, so a test calls OpenEditor before any of
// them.
class MapCreatorTest : public EditorFixture {
protected:
    // A new board of `w` x `h` with block `n`, sized with the New-board steppers.
    void NewBoardBySteppers(int w, int h, int n) {
        // Clicks the difference between the editor's present value and the wanted one, so the
        // result does not depend on the size before. Going from 7 to 3 is four clicks on Less; an
        // equal value asks for zero clicks.
        auto steps = [&](const char* row, int from, int to) {
            Click(std::string("LevelColumn/") + row + (to > from ? "/More" : "/Less"), std::abs(to - from));
        };
        steps("Width", editor->sizeX, w);
        steps("Height", editor->sizeY, h);
        steps("Block", editor->bodySize, n);
        // No question is answered here. New over unsaved edits asks one, so call this helper while
        // the board is still unedited.
        Click("LevelColumn/NewButton");
    }
    void PlaceStart(int x, int y) {
        Click("EditColumn/StartToggle");
        ClickCell(float(x), float(y));
        // Back to painting, because the modes stay on: without this the next ClickCell would move
        // the start again and leave the cell unpainted.
        Click("EditColumn/PaintToggle");
    }
    void PlaceGoal(int x, int y) {
        Click("EditColumn/GoalToggle");
        ClickCell(float(x), float(y));
        Click("EditColumn/PaintToggle");
    }
    // Every distinct test block position during `seconds`, with the game time it first showed.
    struct Seen {
        CubePosition at;
        double time;
    };
    // The first entry is the position at the time of the call, so three rolls give four entries
    // and a block that stays put gives one. Each position is compared with the last entry only, so
    // a block that comes back to an earlier place is listed again.
    std::vector<Seen> Watch(float seconds) {
        std::vector<Seen> seen{{editor->cube, runtime().time().timeAsDouble()}};
        // The conversion to int cuts off any part frame and the extra one makes up for it. With
        // steps of 0.25 s, 2 seconds would run 9 frames.
        const int frames = int(seconds / backend().fixedDeltaTime()) + 1;
        for (int i = 0; i < frames; ++i) {
            backend().RunFrames(1);
            if (!(editor->cube == seen.back().at))
                seen.push_back({editor->cube, runtime().time().timeAsDouble()});
        }
        return seen;
    }
};

TEST_F(MapCreatorTest, AnEmptyNameIsMadeFromSetAndIndexAndAMissingLevelGivesANewBoard) {
    // The function sets the editor's fields before it builds its first board. With the filename
    // cleared, the name comes from set and index: Easy and 4 give 1-Easy/EasyBoard-0004.
    OpenEditor("", [](MapCreator& e) {
        e.type = Type::Easy;
        e.index = 4;
        e.filename.clear();
        e.sizeX = 5;
        e.sizeY = 4;
        e.bodySize = 3;
    });
    EXPECT_EQ(LabelText("Top/Filename"), "1-Easy/EasyBoard-0004");
    EXPECT_EQ(LabelText("Bottom/Message"), "No level 1-Easy/EasyBoard-0004 yet: a new board");

    const MapData& map = editor->map;
    ASSERT_EQ(map.boardSizeX, 5);
    ASSERT_EQ(map.boardSizeY, 4);
    EXPECT_EQ(map.cubeSize, 3);
    EXPECT_EQ(map.cubeStartPosition, (CubePosition{-4, 0, 0}));
    // The goal waits at row 4 here on a board of 4 rows, and also on the 6 x 5 board of a later
    // test, so that row does not follow the height.
    EXPECT_EQ(map.cubeFinalPosition, (CubePosition{-4, 4, 0}));
    EXPECT_EQ(map.step, 0);
    EXPECT_TRUE(map.path.empty());
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 4; ++y) {
            EXPECT_EQ(map.data(x, y), MapStatus::k_noGround);
            EXPECT_EQ(Look(Tile(x, y)), "Hole") << x << "," << y;
            // The board's y runs along the world's z, and the world's y is height. Every expected
            // position in these tests swaps the two in this way.
            EXPECT_EQ(Tile(x, y)->transform().position(), glm::vec3(x, -0.2f, y));
        }
    }
    EXPECT_EQ(runtime().FindObject("Board")->transform().childCount(), 20u);

    // The start and goal markers and the test block stand four columns left of the board, the
    // block of length 3 as a stack of three pieces.
    EXPECT_EQ(ElementAt("StartElement"), glm::vec3(-4, 0, 0));
    EXPECT_EQ(ElementAt("EndEement"), glm::vec3(-4, 0, 4));
    EXPECT_EQ(ElementAt("MovingElement"), glm::vec3(-4, 0, 0));
    const std::vector<glm::vec3> stack = Pieces("StartElement");
    ASSERT_EQ(stack.size(), 3u);
    // The start marker's pieces lie flat on each other at 0.2, 0.4 and 0.6, whereas those of the
    // test block stand a whole unit apart. The sums of 0.2f are not exact, hence the tolerance.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(stack[std::size_t(i)].y, 0.2f * float(i + 1), 1e-6f);
    EXPECT_EQ(Pieces("MovingElement"), (std::vector<glm::vec3>{{0, 1, 0}, {0, 2, 0}, {0, 3, 0}}));
    EXPECT_EQ(Look(&runtime().FindObject("MovingElement")->transform().GetChild(0)->object()), "Test Block");
    EXPECT_EQ(runtime().FindObject("MovingElement")->transform().GetChild(0)->localScale(),
              glm::vec3(0.6f, 0.1f, 0.6f));

    // The painting mode and the start's and goal's facings are selected.
    EXPECT_TRUE(editor->isBoardElement);
    EXPECT_FALSE(editor->isStartPoint);
    EXPECT_FALSE(editor->isEndPoint);

    ClickCell(2, 2);
    ASSERT_EQ(editor->map.data(2, 2), MapStatus::k_hasGround);
    // Next-new moves the index from 4 to 5 and starts an empty board, keeping the size set in the
    // steppers.
    Click("LevelColumn/NextNewButton");
    Answer("Discard");  // the painted cell is an unsaved edit
    EXPECT_EQ(LabelText("Top/Filename"), "1-Easy/EasyBoard-0005");
    EXPECT_EQ(editor->index, 5);
    EXPECT_EQ(editor->map.data(2, 2), MapStatus::k_noGround) << "a new board";
    EXPECT_EQ(editor->map.boardSizeX, 5);
    EXPECT_EQ(editor->map.boardSizeY, 4);
}

TEST_F(MapCreatorTest, TheSteppersSizeTheNextNewBoardWithinTheirLimits) {
    OpenEditor();
    ASSERT_EQ(LabelText("LevelColumn/Width/Value"), "7");
    ASSERT_EQ(LabelText("LevelColumn/Height/Value"), "6");
    ASSERT_EQ(LabelText("LevelColumn/Block/Value"), "2");

    Click("LevelColumn/Width/More", 2);
    Click("LevelColumn/Height/Less");
    Click("LevelColumn/Block/More");
    EXPECT_EQ(LabelText("LevelColumn/Width/Value"), "9");
    EXPECT_EQ(LabelText("LevelColumn/Height/Value"), "5");
    EXPECT_EQ(LabelText("LevelColumn/Block/Value"), "3");
    EXPECT_EQ(editor->map.boardSizeX, 7) << "the board on screen waits for New";

    Click("LevelColumn/NewButton");
    EXPECT_EQ(editor->map.boardSizeX, 9);
    EXPECT_EQ(editor->map.boardSizeY, 5);
    EXPECT_EQ(editor->map.cubeSize, 3);
    EXPECT_EQ(runtime().FindObject("Board")->transform().childCount(), 45u);
    EXPECT_EQ(Pieces("StartElement").size(), 3u);
    EXPECT_EQ(LabelText("Top/BoardFacts"), "9 x 5 board, block 3  |  not saved yet");

    // Each run of clicks goes past a limit, and the surplus clicks have to do nothing: block 3 + 3
    // stops at 4, width 9 - 12 stops at 1 and height 5 + 62 stops at 64.
    Click("LevelColumn/Block/More", 3);
    EXPECT_EQ(editor->bodySize, 4);
    Click("LevelColumn/Width/Less", 12);
    EXPECT_EQ(editor->sizeX, 1);
    Click("LevelColumn/Height/More", 62);
    EXPECT_EQ(editor->sizeY, 64);
}

TEST_F(MapCreatorTest, TheCameraLooksDownOnTheBoardCentreWithThreeAndAHalfRowsToSpare) {
    OpenEditor();
    struct Case {
        int w, h;
        float size;
    };
    // The size is the height halved in whole numbers plus 3.5: 9 rows give 4 + 3.5 = 7.5, and 7
    // and 6 rows both give 6.5. The 4 x 9 board shows that it is the height that counts here,
    // since its width would give 5.5.
    for (const Case c :
         {Case{7, 7, 6.5f}, Case{7, 6, 6.5f}, Case{5, 4, 5.5f}, Case{4, 9, 7.5f}, Case{12, 12, 9.5f}}) {
        editor->sizeX = c.w;
        editor->sizeY = c.h;
        Click("LevelColumn/NewButton");
        // The first round has no question to answer, as nothing has been painted yet. Later rounds
        // find the cell that the round before painted at the end of this loop.
        if (editor->question() != nullptr) Answer("Discard");  // the last round's click
        const platform::Camera* camera = platform::Camera::main();
        // Cells are centred on whole numbers from 0 to w - 1, so the middle of 7 columns is 7 *
        // 0.5 - 0.5 = 3.
        EXPECT_EQ(camera->transform().position(), glm::vec3(c.w * 0.5f - 0.5f, 10.0f, c.h * 0.5f - 0.5f))
            << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(camera->orthographicSize, c.size) << c.w << "x" << c.h;
        // Straight down: a cell's centre shows where a click finds it.
        ClickCell(float(c.w - 1), float(c.h - 1));
        EXPECT_EQ(editor->map.data(c.w - 1, c.h - 1), MapStatus::k_hasGround) << c.w << "x" << c.h;
    }
}

TEST_F(MapCreatorTest, AWideFlatBoardIsFramedBetweenTheColumns) {
    OpenEditor();
    // From the column's position to the edge that faces the board: 98 units at a scale of 720 /
    // 640 are 110.25 pixels, and the right column's 125 units are 140.625. A change to a column's
    // width or to the screen size of these tests has to be carried over here.
    const float leftColumnEdge = ScreenOfControl("LevelColumn").x + 98.0f * 720.0f / 640.0f;
    const float rightColumnEdge = ScreenOfControl("EditColumn").x - 125.0f * 720.0f / 640.0f;
    for (const int w : {7, 14, 32}) {
        editor->sizeX = w;
        editor->sizeY = 1;
        Click("LevelColumn/NewButton");
        if (editor->question() != nullptr) Answer("Discard");  // the last round's click
        // By height alone a single row would get 0 + 3.5, so anything larger shows that the width
        // has pushed the view out.
        EXPECT_GT(platform::Camera::main()->orthographicSize, 3.5f) << w;
        // The outer edges of the first and last tiles lie half a cell beyond their centres, at
        // -0.5 and w - 0.5.
        EXPECT_GT(ScreenOfCell(-0.5f, 0).x, leftColumnEdge) << w;
        EXPECT_LT(ScreenOfCell(float(w) - 0.5f, 0).x, rightColumnEdge) << w;
        ClickCell(float(w - 1), 0);
        EXPECT_EQ(editor->map.data(w - 1, 0), MapStatus::k_hasGround) << w;
    }
}

TEST_F(MapCreatorTest, ThePrimaryButtonTogglesHoleAndGroundTheSecondaryObstacleAndGround) {
    OpenEditor();
    NewBoardBySteppers(3, 3, 2);
    struct Step {
        PointerButton button;
        MapStatus cell;
        const char* look;
    };
    // All clicks go to one cell and each step starts from what the one before left, so the order
    // matters: moving a row changes what the later ones should expect. Together the six steps try
    // both buttons on each of the three states.
    const Step steps[] = {
        {PointerButton::Primary, MapStatus::k_hasGround, "Ground"},      // hole -> ground
        {PointerButton::Primary, MapStatus::k_noGround, "Hole"},         // ground -> hole
        {PointerButton::Secondary, MapStatus::k_hasObject, "Obstacle"},  // hole -> obstacle
        {PointerButton::Secondary, MapStatus::k_hasGround, "Ground"},    // obstacle -> ground
        {PointerButton::Secondary, MapStatus::k_hasObject, "Obstacle"},  // ground -> obstacle
        {PointerButton::Primary, MapStatus::k_noGround, "Hole"},         // obstacle -> hole
    };
    int n = 0;
    for (const Step& step : steps) {
        ClickCell(1, 1, step.button);
        EXPECT_EQ(editor->map.data(1, 1), step.cell) << "click " << n;
        EXPECT_EQ(Look(Tile(1, 1)), step.look) << "click " << n;
        ++n;
    }
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            if (x != 1 || y != 1) {
                EXPECT_EQ(editor->map.data(x, y), MapStatus::k_noGround) << "only the clicked cell";
            }
        }
    }

    // A point off the cell's centre belongs to the nearest cell.
    ClickCell(1.4f, 0.6f);
    EXPECT_EQ(editor->map.data(1, 1), MapStatus::k_hasGround);
    // Up to half a cell left of the first centre is still on the board: -0.3 rounds to 0 and 2.45
    // to 2.
    ClickCell(-0.3f, 2.45f);
    EXPECT_EQ(editor->map.data(0, 2), MapStatus::k_hasGround);
}

TEST_F(MapCreatorTest, AClickOutsideTheBoardChangesNothingInAnyMode) {
    OpenEditor();
    NewBoardBySteppers(3, 3, 2);
    PaintRows({"###", "###", "###"});
    PlaceStart(1, 1);
    PlaceGoal(2, 2);
    // A copy of the whole map, so that a change to any cell, to the start or to the goal shows up
    // in the comparison.
    const MapData before = editor->map;
    for (const char* mode : {"EditColumn/PaintToggle", "EditColumn/StartToggle", "EditColumn/GoalToggle"}) {
        Click(mode);
        // One point a single cell beyond each of the four sides, then the place where an unplaced
        // start waits, which is off the board as well.
        for (const glm::vec2 p :
             {glm::vec2(-1, 1), glm::vec2(3, 1), glm::vec2(1, 3), glm::vec2(1, -1), glm::vec2(-4, 0)}) {
            ClickCell(p.x, p.y);
            ClickCell(p.x, p.y, PointerButton::Secondary);
        }
        EXPECT_EQ(editor->map, before) << mode;
    }
    EXPECT_EQ(ElementAt("StartElement"), glm::vec3(1, 0, 1));
    EXPECT_EQ(ElementAt("EndEement"), glm::vec3(2, 0, 2));
}

TEST_F(MapCreatorTest, TheModeTogglesPlaceTheStartAndTheGoalAndTheFacingTogglesTurnThem) {
    OpenEditor();
    NewBoardBySteppers(6, 5, 2);
    Click("EditColumn/StartToggle");
    EXPECT_FALSE(editor->isBoardElement);
    EXPECT_TRUE(editor->isStartPoint);
    EXPECT_FALSE(editor->isEndPoint);
    ClickCell(2, 3);
    EXPECT_EQ(editor->map.cubeStartPosition, (CubePosition{2, 3, 0}));
    EXPECT_EQ(editor->map.data(2, 3), MapStatus::k_noGround) << "placing paints nothing";
    EXPECT_EQ(ElementAt("StartElement"), glm::vec3(2, 0, 3));
    // The goal has not been placed yet, so it still has its waiting position; placing the start
    // must not touch it.
    EXPECT_EQ(editor->map.cubeFinalPosition, (CubePosition{-4, 4, 0}));

    Click("EditColumn/StartToggle");
    EXPECT_TRUE(editor->isStartPoint) << "pressing the toggle that is on keeps it on";

    Click("EditColumn/GoalToggle");
    EXPECT_FALSE(editor->isStartPoint);
    EXPECT_TRUE(editor->isEndPoint);
    ClickCell(5, 1, PointerButton::Secondary);
    EXPECT_EQ(editor->map.cubeFinalPosition, (CubePosition{5, 1, 0}));
    EXPECT_EQ(ElementAt("EndEement"), glm::vec3(5, 0, 1));
    EXPECT_EQ(editor->map.cubeStartPosition, (CubePosition{2, 3, 0}));

    // Facings: lying along x is a row of pieces along x, lying along y one along y.
    Click("EditColumn/StartState1");
    EXPECT_EQ(editor->map.cubeStartPosition.state, 1);
    // Pieces are given relative to their marker. The first stays on the marker's own cell and the
    // rest go towards larger x, so a lying block's position names its low end. Facing 2 does the
    // same along the board's y, which is the world's z.
    EXPECT_EQ(Pieces("StartElement"), (std::vector<glm::vec3>{{0, 0.2f, 0}, {1, 0.2f, 0}}));
    Click("EditColumn/EndState2");
    EXPECT_EQ(editor->map.cubeFinalPosition.state, 2);
    EXPECT_EQ(Pieces("EndEement"), (std::vector<glm::vec3>{{0, 0.2f, 0}, {0, 0.2f, 1}}));
    Click("EditColumn/StartState0");
    EXPECT_EQ(editor->map.cubeStartPosition.state, 0);
    EXPECT_EQ(editor->map.cubeStartPosition.x, 2) << "turning keeps the place";
    EXPECT_EQ(Look(&runtime().FindObject("EndEement")->transform().GetChild(0)->object()), "Goal");

    // The test block shows the new start after Reset.
    Click("EditColumn/ResetButton");
    EXPECT_EQ(editor->cube, (CubePosition{2, 3, 0}));
    EXPECT_EQ(ElementAt("MovingElement"), glm::vec3(2, 0, 3));
}

TEST_F(MapCreatorTest, WithBothPlacingModesOnOneClickMovesStartAndGoal) {
    OpenEditor();
    NewBoardBySteppers(4, 4, 2);
    // The modes are set by direct calls because clicking the toggles leaves only one of them on.
    editor->SelectBoardElement(false);
    editor->SelectStartPoint(true);
    editor->SelectEndPOint(true);
    ClickCell(3, 2);
    EXPECT_EQ(editor->map.cubeStartPosition, (CubePosition{3, 2, 0}));
    EXPECT_EQ(editor->map.cubeFinalPosition, (CubePosition{3, 2, 0}));
    EXPECT_EQ(editor->map.data(3, 2), MapStatus::k_noGround);
}

TEST_F(MapCreatorTest, TheExampleLevelIsPaintedSearchedStoredAndSavedAsItsFile) {
    DebugLogCapture log;
    OpenEditor("", [](MapCreator& e) {
        e.type = Type::Easy;
        e.index = 7;
        e.filename.clear();
    });
    // Saving does not create the set's folder, so it has to be there before the Save click below.
    std::filesystem::create_directories(resources() / "1-Easy");
    NewBoardBySteppers(3, 2, 2);
    // The first string is the top row, so the "o" is cell [0, 1]. In the saved file the cells go
    // row by row from y = 0, which makes it the fourth number, the -1.
    PaintRows({"o##", "###"});
    PlaceStart(0, 0);
    PlaceGoal(1, 1);
    Click("EditColumn/EndState1");

    log.Clear();
    Click("EditColumn/FindButton");
    WaitForSearch();
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Start ....", "Total Solution : 1"}));
    // The block stands at (0, 0) and the obstacle above it rules out going up first. Right lays it
    // over (1, 0) and (2, 0), up moves it to (1, 1) and (2, 1), and that is the goal lying along
    // x. In the path 1 is right and 0 is up.
    EXPECT_EQ(search->step, 2);
    EXPECT_EQ(search->path, (std::vector<std::int32_t>{1, 0}));
    EXPECT_EQ(search->totalSolution, 1);
    EXPECT_EQ(LabelText("EditColumn/SearchResult"), "1 route, best 2 moves");
    EXPECT_EQ(LabelText("EditColumn/SearchPath"), "R U");
    // The result stays with the search until Update copies it into the map, so until then a Save
    // would not include it.
    EXPECT_EQ(editor->map.step, 0) << "found, not yet stored";
    EXPECT_EQ(LabelText("EditColumn/Stored"), "Stored: none");

    Click("EditColumn/UpdateButton");
    EXPECT_EQ(editor->map.step, 2);
    EXPECT_EQ(editor->map.path, (std::vector<std::int32_t>{1, 0}));
    EXPECT_EQ(LabelText("EditColumn/Stored"), "Stored: 2 moves");

    Click("LevelColumn/SaveButton");
    // Compared as text, so the order of the keys and the lack of spaces count as well as the
    // values.
    EXPECT_EQ(ReadText("1-Easy/EasyBoard-0007"), kExampleText);
    EXPECT_TRUE(Contains(log.Lines(), "Saved Assets/Resources/1-Easy/EasyBoard-0007.json"));
    const std::optional<MapData> back = MapData::Load("1-Easy/EasyBoard-0007");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, editor->map);
    EXPECT_NE(LabelText("Top/BoardFacts").find("|  saved"), std::string::npos) << LabelText("Top/BoardFacts");

    // One edit does two things: the board differs from its file again, and the route found earlier
    // no longer counts as belonging to it.
    ClickCell(2, 0, PointerButton::Secondary);
    EXPECT_NE(LabelText("Top/BoardFacts").find("unsaved changes"), std::string::npos);
    EXPECT_EQ(LabelText("EditColumn/SearchPath"), "board changed: search again");
    EXPECT_EQ(ReadText("1-Easy/EasyBoard-0007"), kExampleText) << "nothing is saved without Save";
}

TEST_F(MapCreatorTest, ASearchThatFindsNothingLeavesTheStoredSolution) {
    DebugLogCapture log;
    // A stored solution that the level file brings along.
    MapData level = AsciiBoard({"####", "####"}, 2, {0, 0, 0}, {3, 1, 0});
    level.step = 3;
    level.path = {1, 0, 3};
    WriteLevel("2-Normal/NormalBoard-0003", level);
    OpenEditor("2-Normal/NormalBoard-0003");
    ASSERT_EQ(editor->map.step, 3);

    // Cut the goal off: the column next to it becomes water.
    ClickCell(2, 0);
    ClickCell(2, 1);
    log.Clear();
    Click("EditColumn/FindButton");
    WaitForSearch();
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Start ....", "No Solution"}));
    EXPECT_EQ(search->step, 0);
    EXPECT_TRUE(search->path.empty());
    EXPECT_EQ(LabelText("EditColumn/SearchResult"), "No solution found");

    // An empty result must not replace a stored route, so Update leaves the three moves that came
    // with the file.
    Click("EditColumn/UpdateButton");
    EXPECT_EQ(editor->map.step, 3);
    EXPECT_EQ(editor->map.path, (std::vector<std::int32_t>{1, 0, 3}));

    log.Clear();
    // This button replays what the search found, not what is stored, so it has nothing to play
    // although the map still holds a route.
    Click("EditColumn/TestButton");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"No Solution for testing ... "}));
}

TEST_F(MapCreatorTest, SearchingFromTheStartOffTheBoardSaysSoAndKeepsTheLastResult) {
    DebugLogCapture log;
    OpenEditor();
    NewBoardBySteppers(3, 2, 2);
    PaintRows({"o##", "###"});
    PlaceStart(0, 0);
    PlaceGoal(1, 1);
    Click("EditColumn/EndState1");
    Click("EditColumn/FindButton");
    WaitForSearch();
    ASSERT_GT(search->step, 0);
    // A copy, because the second search has to be compared with the route as it was before.
    const std::vector<std::int32_t> found = search->path;

    // A new board puts the start back off the board.
    Click("LevelColumn/NewButton");
    Answer("Discard");
    log.Clear();
    Click("EditColumn/FindButton");
    WaitForSearch();
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0], "Start ....");
    EXPECT_EQ(log.Lines()[1],
              "Cannot search: the start (-4, 0) is off the board; place the start on the board first");
    // The refused search leaves the old route in place. It was found on a board that is gone,
    // which is why the label asks for a new search.
    EXPECT_EQ(search->path, found);
    EXPECT_EQ(LabelText("EditColumn/SearchPath"), "board changed: search again");
}

TEST_F(MapCreatorTest, AReplayRollsTheTestBlockFromTheStartAfterHalfASecondThenEveryPointFourSeconds) {
    DebugLogCapture log;
    MapData level = AsciiBoard({"#####", "#####", "#####"}, 2, {0, 0, 0}, {3, 2, 0});
    level.step = 4;
    level.path = {1, 0, 1, 9};  // the last code is not a roll
    WriteLevel("0-BeforeMap/Board-0002", level);
    OpenEditor("0-BeforeMap/Board-0002");
    editor->moveUp();  // away from the start, so the reset shows
    ASSERT_EQ(editor->cube, (CubePosition{0, 1, 2}));

    log.Clear();
    // Times are only seen at the end of a frame, so the checks below allow for the length of one.
    const double frame = backend().fixedDeltaTime();
    // The press is one frame, the click comes with the release before the next: the replay
    // begins at the time the first of the two frames ended.
    const double began = runtime().time().timeAsDouble() + frame;
    Click("EditColumn/TestSavedButton");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Testing Saved ... "}));
    EXPECT_EQ(editor->cube, (CubePosition{0, 0, 0})) << "the replay starts from the start";
    EXPECT_EQ(ElementAt("MovingElement"), glm::vec3(0, 0, 0));
    EXPECT_TRUE(editor->isReplaying());

    const std::vector<Seen> seen = Watch(2.5f);
    // The start and three rolls: right lays the block at (1, 0), up takes it to (1, 1), and right
    // stands it up at (3, 1). Code 9 moves nothing and adds no entry. The route need not end on
    // the goal to be replayed.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[1].at, (CubePosition{1, 0, 1}));
    EXPECT_EQ(seen[2].at, (CubePosition{1, 1, 1}));
    EXPECT_EQ(seen[3].at, (CubePosition{3, 1, 0}));
    EXPECT_GE(seen[1].time - began, 0.5 - 1e-5);
    // The wait can run out between two frames, so the roll may show up to one frame late but not
    // early. The small extra term covers rounding.
    EXPECT_LE(seen[1].time - began, 0.5 + frame + 1e-5);
    EXPECT_NEAR(seen[2].time - seen[1].time, 0.4, 1.5 * frame);
    EXPECT_NEAR(seen[3].time - seen[2].time, 0.4, 1.5 * frame);
    EXPECT_FALSE(editor->isReplaying());
    EXPECT_EQ(ElementAt("MovingElement"), glm::vec3(3, 0, 1));
    EXPECT_EQ(Pieces("MovingElement"), (std::vector<glm::vec3>{{0, 1, 0}, {0, 2, 0}}));

    // A second replay during the first starts over: one route at a time.
    Click("EditColumn/TestSavedButton");
    // 0.7 s falls after the first roll at 0.5 s and before the second at 0.9 s, so the replay is
    // interrupted with exactly one roll done.
    backend().RunFrames(int(0.7 / frame));
    ASSERT_EQ(editor->cube, (CubePosition{1, 0, 1})) << "one roll in";
    Click("EditColumn/TestSavedButton");
    EXPECT_EQ(editor->cube, (CubePosition{0, 0, 0}));
    const std::vector<Seen> again = Watch(2.5f);
    ASSERT_EQ(again.size(), 4u);
    EXPECT_EQ(again[1].at, (CubePosition{1, 0, 1}));
    EXPECT_EQ(again[3].at, (CubePosition{3, 1, 0}));

    // Another board ends the replay: its route belongs to the board that went.
    Click("EditColumn/TestSavedButton");
    backend().RunFrames(int(0.7 / frame));
    Click("LevelColumn/LoadButton");
    EXPECT_FALSE(editor->isReplaying());
    // Two seconds would have been enough for the remaining rolls; the single entry is the position
    // at the start of the watch.
    EXPECT_EQ(Watch(2.0f).size(), 1u);
}

TEST_F(MapCreatorTest, AFoundRouteReplaysOntoTheGoal) {
    DebugLogCapture log;
    OpenEditor();
    NewBoardBySteppers(3, 2, 2);
    PaintRows({"o##", "###"});
    PlaceStart(0, 0);
    PlaceGoal(1, 1);
    Click("EditColumn/EndState1");
    Click("EditColumn/FindButton");
    WaitForSearch();
    ASSERT_EQ(search->step, 2);

    log.Clear();
    Click("EditColumn/TestButton");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Testing ... "}));
    // Two rolls are over after 0.5 + 0.4 = 0.9 s, so 2 s leaves time for a wrong third one to
    // show.
    const std::vector<Seen> seen = Watch(2.0f);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].at, (CubePosition{1, 0, 1}));
    EXPECT_EQ(seen.back().at, editor->map.cubeFinalPosition);
    EXPECT_EQ(FlatLabelText("EditColumn/TestPosition"), "(1, 1) lying along x: on the goal");
}

TEST_F(MapCreatorTest, WithNothingStoredOrFoundTheReplaysOnlySaySo) {
    DebugLogCapture log;
    OpenEditor();
    Click("EditColumn/TestSavedButton");
    Click("EditColumn/TestButton");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"No Saved Solution for testing ... ",
                                                     "No Solution for testing ... "}));
    EXPECT_FALSE(editor->isReplaying());
    EXPECT_EQ(editor->cube, editor->map.cubeStartPosition);
}

TEST_F(MapCreatorTest, TheTestBlockRollsByTheRulesWithButtonsAndKeys) {
    DebugLogCapture log;
    OpenEditor();
    NewBoardBySteppers(3, 3, 2);
    // The last string is row y = 0, so the obstacle is at [1, 0], right beside the start.
    PaintRows({"###", "###", "#o#"});
    PlaceStart(0, 0);
    Click("EditColumn/ResetButton");
    ASSERT_EQ(editor->cube, (CubePosition{0, 0, 0}));

    log.Clear();
    Click("EditColumn/RightButton");  // onto the obstacle at [1, 0]
    EXPECT_EQ(editor->cube, (CubePosition{0, 0, 0}));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"No"}));
    Click("EditColumn/LeftButton");  // off the board
    EXPECT_EQ(editor->cube, (CubePosition{0, 0, 0}));

    Click("EditColumn/UpButton");
    // From standing, the block tips over onto (0, 1) and (0, 2) and now lies along y; its position
    // names the lower of the two cells.
    EXPECT_EQ(editor->cube, (CubePosition{0, 1, 2}));
    // The logical position changes with the click and the pieces follow over the tip's time, so
    // their places can be checked only after these frames.
    backend().RunFrames(8);  // the tip takes 0.1 s
    EXPECT_EQ(ElementAt("MovingElement"), glm::vec3(0, 0, 1));
    EXPECT_EQ(Pieces("MovingElement"), (std::vector<glm::vec3>{{0, 1, 0}, {0, 1, 1}}));
    backend().PressKey("right");
    backend().RunFrames(2);
    // Rolled sideways, a lying block keeps its facing and moves one cell: from (0, 1) and (0, 2)
    // to (1, 1) and (1, 2).
    EXPECT_EQ(editor->cube, (CubePosition{1, 1, 2}));
    backend().PressKey("up");  // the far end would be past the top edge
    backend().RunFrames(2);
    EXPECT_EQ(editor->cube, (CubePosition{1, 1, 2}));
    EXPECT_EQ(log.Lines().back(), "No");
    Click("EditColumn/DownButton");  // would stand up on the obstacle
    EXPECT_EQ(editor->cube, (CubePosition{1, 1, 2}));
    backend().PressKey("left");
    backend().RunFrames(2);
    EXPECT_EQ(editor->cube, (CubePosition{0, 1, 2}));
    // From (0, 1) and (0, 2) the block turns over its lower end and stands on (0, 0).
    Click("EditColumn/DownButton");
    EXPECT_EQ(editor->cube, (CubePosition{0, 0, 0})) << "a lying block rolled along its length stands up";
    backend().RunFrames(8);
    EXPECT_EQ(Pieces("MovingElement"), (std::vector<glm::vec3>{{0, 1, 0}, {0, 2, 0}}));
    Click("EditColumn/UpButton");
    backend().PressKey("r");
    backend().RunFrames(2);
    EXPECT_EQ(editor->cube, (CubePosition{0, 0, 0}));
}

TEST_F(MapCreatorTest, TheTestBlockOffTheBoardStaysWhereItIs) {
    DebugLogCapture log;
    OpenEditor();
    ASSERT_EQ(editor->cube, (CubePosition{-4, 0, 0}));
    // Up and right read the cells beside a block that is not on the board; down and left are
    // refused before any cell is read.
    const std::string offBoard =
        "No: the test block at (-4, 0) is off the board; place the start on the board and Reset";
    for (const char* button : {"EditColumn/UpButton", "EditColumn/RightButton", "EditColumn/DownButton",
                               "EditColumn/LeftButton"}) {
        log.Clear();
        Click(button);
        EXPECT_EQ(editor->cube, (CubePosition{-4, 0, 0})) << button;
        ASSERT_EQ(log.Lines().size(), 1u) << button;
        const bool readsCells =
            std::string(button) == "EditColumn/UpButton" || std::string(button) == "EditColumn/RightButton";
        EXPECT_EQ(log.Lines()[0], readsCells ? offBoard : "No") << button;
    }
    EXPECT_EQ(ElementAt("MovingElement"), glm::vec3(-4, 0, 0));

    // A replay of a stored route from there goes the same way and ends.
    editor->map.step = 2;
    editor->map.path = {0, 1};
    Click("EditColumn/TestSavedButton");
    // Enough frames for the half-second wait and for the second move 0.4 s later. Both moves are
    // refused, and the replay still has to come to its end.
    backend().RunFrames(90);
    EXPECT_FALSE(editor->isReplaying());
    EXPECT_EQ(editor->cube, (CubePosition{-4, 0, 0}));
}

TEST_F(MapCreatorTest, ALevelOpensWithItsBoardAndTheNextOneLoadsOrStartsNew) {
    DebugLogCapture log;
    // The top row comes first, so the obstacle is [1, 1] and the hole [3, 1]. The goal, three
    // cells long and lying along y from (3, 0), reaches past the two rows; the level opens all the
    // same.
    WriteLevel("1-Easy/EasyBoard-0011", AsciiBoard({"#o#.", "####"}, 3, {0, 0, 1}, {3, 0, 2}));
    MapData next = AsciiBoard({"##", "##", "##"}, 2, {1, 2, 0}, {0, 0, 0});
    next.step = 1;
    next.path = {2};
    WriteLevel("1-Easy/EasyBoard-0012", next);

    OpenEditor("1-Easy/EasyBoard-0011");
    EXPECT_EQ(LabelText("Top/Filename"), "1-Easy/EasyBoard-0011");
    EXPECT_EQ(editor->type, Type::Easy);
    EXPECT_EQ(editor->index, 11);
    EXPECT_EQ(LabelText("LevelColumn/Set/Value"), "Easy");
    EXPECT_EQ(LabelText("LevelColumn/Index/Value"), "11");
    EXPECT_EQ(editor->map, AsciiBoard({"#o#.", "####"}, 3, {0, 0, 1}, {3, 0, 2}));
    EXPECT_EQ(Look(Tile(1, 1)), "Obstacle");
    EXPECT_EQ(Look(Tile(3, 1)), "Hole");
    EXPECT_EQ(Look(Tile(3, 0)), "Ground");
    EXPECT_EQ(ElementAt("StartElement"), glm::vec3(0, 0, 0));
    EXPECT_EQ(Pieces("StartElement"), (std::vector<glm::vec3>{{0, 0.2f, 0}, {1, 0.2f, 0}, {2, 0.2f, 0}}));
    EXPECT_EQ(Pieces("EndEement"), (std::vector<glm::vec3>{{0, 0.2f, 0}, {0, 0.2f, 1}, {0, 0.2f, 2}}));
    EXPECT_EQ(editor->cube, (CubePosition{0, 0, 1}));
    EXPECT_EQ(LabelText("Top/BoardFacts"), "4 x 2 board, block 3  |  saved");

    Click("LevelColumn/LoadNextButton");
    EXPECT_EQ(LabelText("Top/Filename"), "1-Easy/EasyBoard-0012");
    EXPECT_EQ(editor->map, next);
    EXPECT_EQ(runtime().FindObject("Board")->transform().childCount(), 6u);
    EXPECT_EQ(Pieces("StartElement").size(), 2u) << "the elements are rebuilt for the new block length";
    EXPECT_EQ(LabelText("EditColumn/Stored"), "Stored: 1 move");

    Click("LevelColumn/LoadNextButton");
    EXPECT_EQ(LabelText("Top/Filename"), "1-Easy/EasyBoard-0013");
    // There is no file for index 13, so the board takes its size from the steppers and not from
    // the level shown before.
    EXPECT_EQ(editor->map.boardSizeX, editor->sizeX);
    EXPECT_EQ(editor->map.boardSizeY, editor->sizeY);
    EXPECT_EQ(editor->map.cubeStartPosition, (CubePosition{-4, 0, 0}));

    // The set and index choosers load what they name.
    Click("LevelColumn/Index/Less", 2);
    EXPECT_EQ(editor->map, AsciiBoard({"#o#.", "####"}, 3, {0, 0, 1}, {3, 0, 2}));
    Click("LevelColumn/Set/Less");
    EXPECT_EQ(LabelText("Top/Filename"), "0-BeforeMap/Board-0011");
    Click("LevelColumn/Set/Less");
    EXPECT_EQ(LabelText("Top/Filename"), "4-VeryHard/VeryHardBoard-0011") << "the sets go round";

    // Load again brings the file back over unsaved edits.
    Click("LevelColumn/Set/More", 2);
    // The primary button turns this ground cell into a hole, an edit that Load would lose, so it
    // asks first.
    ClickCell(0, 0);
    ASSERT_EQ(editor->map.data(0, 0), MapStatus::k_noGround);
    Click("LevelColumn/LoadButton");
    Answer("Discard");
    EXPECT_EQ(editor->map.data(0, 0), MapStatus::k_hasGround);
}

TEST_F(MapCreatorTest, ABrokenLevelFileIsNamedAndGivesANewBoard) {
    DebugLogCapture log;
    WriteLevel("1-Easy/EasyBoard-0000", OpenBoard(4, 4, 2, {1, 1, 0}, {2, 2, 0}));
    // Cut off in the middle of the cell list, so it is not complete JSON.
    WriteText("1-Easy/EasyBoard-0001", "{\"boardSizeX\":4,\"boardSizeY\":4,\"data\":[1,1");
    OpenEditor("1-Easy/EasyBoard-0000");

    ASSERT_EQ(editor->map.boardSizeX, 4);

    // Like a missing level, with a line that names the file and its fault; the file stays.
    Click("LevelColumn/LoadNextButton");
    EXPECT_EQ(LabelText("Top/Filename"), "1-Easy/EasyBoard-0001");
    EXPECT_EQ(editor->map.boardSizeX, editor->sizeX);
    EXPECT_EQ(editor->map.boardSizeY, editor->sizeY);
    EXPECT_EQ(editor->map.cubeStartPosition, (CubePosition{-4, 0, 0}));
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines().back().find("1-Easy/EasyBoard-0001"), std::string::npos) << log.Lines().back();
    EXPECT_NE(log.Lines().back().find("; a new board instead"), std::string::npos) << log.Lines().back();
    EXPECT_EQ(editor->lastMessage(), log.Lines().back());
    // Only the first 20 characters are compared, so a message that the label breaks or shortens
    // further on still matches.
    EXPECT_EQ(LabelText("Bottom/Message").substr(0, 20), log.Lines().back().substr(0, 20));
    // Falling back to a new board must leave the broken file exactly as it was, so that its author
    // can still repair it.
    EXPECT_EQ(ReadText("1-Easy/EasyBoard-0001"), "{\"boardSizeX\":4,\"boardSizeY\":4,\"data\":[1,1");

    // The same when the editor opens on it.
    log.Clear();
    OpenEditor("1-Easy/EasyBoard-0001");
    EXPECT_EQ(editor->map.boardSizeX, editor->sizeX);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines().back().find("; a new board instead"), std::string::npos) << log.Lines().back();
}

TEST_F(MapCreatorTest, TheCheckNamesMembersTheFileLacksOrMisspellsUntilASaveWritesItWhole) {
    // The 3 x 2 example, its start's "state" misspelt and a member of no level: it reads, as
    // standing, and the check says why.
    WriteText("1-Easy/EasyBoard-0000",
              R"({"boardSizeX":3,"boardSizeY":2,"data":[1,1,1,-1,1,1],"cubeSize":2,)"
              R"("cubeStartPosition":{"x":0,"y":0,"sate":0},"cubeFinalPosition":{"x":1,"y":1,"state":1},)"
              R"("step":2,"path":[1,0],"note":""})");
    OpenEditor("1-Easy/EasyBoard-0000");
    ASSERT_EQ(editor->map.boardSizeX, 3);
    EXPECT_EQ(editor->Warnings(),
              (std::vector<std::string>{
                  "file: member \"cubeStartPosition.sate\" is not a level member; the game ignores it (is "
                  "it a misspelt \"state\"?)",
                  "file: member \"cubeStartPosition.state\" is missing; the game reads it as 0",
                  "file: member \"note\" is not a level member; the game ignores it"}));
    EXPECT_NE(FlatLabelText("Top/Warnings").find("cubeStartPosition.sate"), std::string::npos)
        << LabelText("Top/Warnings");

    Click("LevelColumn/SaveButton");
    EXPECT_EQ(editor->Warnings(), std::vector<std::string>{});
    EXPECT_EQ(LabelText("Top/Warnings"), "Level check: nothing to warn about");
    EXPECT_NE(ReadText("1-Easy/EasyBoard-0000").find(R"("cubeStartPosition":{"x":0,"y":0,"state":0})"),
              std::string::npos);
}

TEST_F(MapCreatorTest, SavingIntoAMissingSetFolderFailsWithALineAndWritesNothing) {
    DebugLogCapture log;
    OpenEditor("", [](MapCreator& e) {
        e.type = Type::Hard;
        e.index = 2;
        e.filename.clear();
    });
    Click("LevelColumn/SaveButton");
    EXPECT_FALSE(std::filesystem::exists(resources() / "3-Hard"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].rfind("Save failed: ", 0), 0u) << log.Lines()[0];
    // It names the folder that is missing, not the program's start folder, which is right.
    EXPECT_NE(log.Lines()[0].find("there is no folder Assets/Resources/3-Hard in "), std::string::npos)
        << log.Lines()[0];
    EXPECT_EQ(log.Lines()[0].find("run the editor from"), std::string::npos) << log.Lines()[0];
    // A failed save must not count as one: the board still has no file behind it.
    EXPECT_FALSE(editor->isOnFile());

    // Ctrl+S saves once the folder is there.
    std::filesystem::create_directories(resources() / "3-Hard");
    // The modifier is held down across the press of S and released afterwards, since the shortcut
    // needs both at once.
    backend().KeyDown("left ctrl");
    backend().PressKey("s");
    backend().KeyUp("left ctrl");
    backend().RunFrames(4);
    EXPECT_TRUE(std::filesystem::exists(LevelFile("3-Hard/HardBoard-0002")));
    EXPECT_EQ(log.Lines().back(), "Saved Assets/Resources/3-Hard/HardBoard-0002.json");
    EXPECT_TRUE(editor->isOnFile());
    EXPECT_FALSE(editor->HasUnsavedChanges());
}

TEST_F(MapCreatorTest, AClickOnAControlOverTheBoardIsTheControlsAlone) {
    // A narrow portrait window: the columns lie over the board.
    settings.screenSize = {540, 960};
    DebugLogCapture log;
    OpenEditor();
    NewBoardBySteppers(7, 7, 2);
    const glm::vec2 button = ScreenOfControl("EditColumn/FindButton");
    // The camera looks straight down from a height of 10, so a depth of 10 gives the point on the
    // plane at height 0. Its x and z, rounded to whole numbers, name the cell under the button.
    const glm::vec3 under = platform::Camera::main()->ScreenToWorldPoint({button.x, button.y, 10.0f});
    const int x = int(std::nearbyint(under.x)), y = int(std::nearbyint(under.z));
    ASSERT_TRUE(editor->map.data.Contains(x, y)) << "the button must lie over a cell for this test";

    backend().Tap(button, platform::ScriptPointer::Mouse);
    backend().RunFrames(2);
    WaitForSearch();
    // Every cell of the new board is a hole, so a click that got through to the board would have
    // left ground here.
    EXPECT_EQ(editor->map.data(x, y), MapStatus::k_noGround) << "the cell under the button is not painted";
    ASSERT_FALSE(log.Lines().empty()) << "the button was pressed";
    EXPECT_EQ(log.Lines().front(), "Start ....");

    // The column's own background takes presses too.
    const platform::SceneObject* column = Control("EditColumn");
    const platform::UIRoot* root = platform::UIRoot::Of(column->transform());
    const glm::vec3 local = root->transform().InverseTransformPoint(column->transform().position());
    // A spot inside the column where none of its controls lies. The next check confirms this by
    // asking which button is there: if the layout changes and another control covers the spot, the
    // offset has to move.
    const glm::vec2 bare = root->RootToScreen(glm::vec2(local) + glm::vec2(110.0f, -128.0f));
    ASSERT_EQ(platform::UIInput::ButtonAt(bare), column->GetComponent<platform::Button>());
    const glm::vec3 behind = platform::Camera::main()->ScreenToWorldPoint({bare.x, bare.y, 10.0f});
    const int bx = int(std::nearbyint(behind.x)), by = int(std::nearbyint(behind.z));
    ASSERT_TRUE(editor->map.data.Contains(bx, by));
    // The secondary button would turn a hole into an obstacle, so a press that passed through the
    // column would show in the map.
    backend().MouseDown(bare, PointerButton::Secondary);
    backend().MouseUp(PointerButton::Secondary);
    backend().RunFrames(2);
    EXPECT_EQ(editor->map.data(bx, by), MapStatus::k_noGround);
}

TEST_F(MapCreatorTest, ALevelWithAnOddFacingOrAnOverlongBlockIsABrokenFile) {
    DebugLogCapture log;
    // Facings run from 0 to 2, so 5 makes the file invalid although its text is well formed. The
    // next level breaks the limit on the block's length instead.
    WriteLevel("0-BeforeMap/Board-0005", OpenBoard(3, 3, 2, {1, 1, 5}, {2, 2, 0}));
    WriteLevel("0-BeforeMap/Board-0006", OpenBoard(3, 3, 5000, {1, 1, 0}, {2, 2, 0}));
    const std::string overlong = ReadText("0-BeforeMap/Board-0006");
    OpenEditor("0-BeforeMap/Board-0005");
    EXPECT_EQ(editor->map.cubeStartPosition.state, 0) << "a new board";
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines().back().find("cubeStartPosition.state is 5"), std::string::npos)
        << log.Lines().back();
    EXPECT_NE(log.Lines().back().find("; a new board instead"), std::string::npos) << log.Lines().back();

    Click("LevelColumn/LoadNextButton");
    // The block length comes from the stepper, so nothing of the refused 5000 reaches the new
    // board or the number of pieces built for it.
    EXPECT_EQ(editor->map.cubeSize, editor->bodySize) << "a new board";
    EXPECT_EQ(Pieces("StartElement").size(), static_cast<std::size_t>(editor->bodySize));
    EXPECT_NE(log.Lines().back().find("cubeSize is 5000; a block is 1 to 256 cells long"), std::string::npos)
        << log.Lines().back();
    EXPECT_EQ(ReadText("0-BeforeMap/Board-0006"), overlong) << "the file stays until the author saves";
}

TEST_F(MapCreatorTest, TheKeyHelpListsEveryKeyTheEditorActsOn) {
    OpenEditor();
    std::vector<std::string> shown;
    platform::SceneObject* column = Control("LevelColumn");
    ASSERT_NE(column, nullptr);
    for (std::size_t i = 0; i < column->transform().childCount(); ++i) {
        const platform::Transform* child = column->transform().GetChild(i);
        // Several children share this name, one for each line of help. They are gathered in child
        // order, so the comparison below checks their order too.
        if (child->object().name() != "Help") continue;
        if (const auto* label = child->object().GetComponent<platform::Label>())
            shown.push_back(label->text());
    }
    EXPECT_EQ(shown, editor::EditorHelpLines()) << "the column shows the table's lines";
    for (const editor::EditorKeyBinding& b : editor::EditorKeyBindings()) {
        // A binding's text only has to occur within a line, so several keys may share one.
        const bool listed = std::any_of(shown.begin(), shown.end(), [&](const std::string& line) {
            return line.find(b.help) != std::string::npos;
        });
        EXPECT_TRUE(listed) << b.key << ": " << b.help;
    }
    // A row's own key acts: Ctrl+Shift+Z redoes what Ctrl+Z undid, plain Z does nothing.
    NewBoardBySteppers(5, 4, 2);
    const MapData before = editor->map;
    ClickCell(2, 2);
    // Makes sure the click did change the board; otherwise the undo check below would pass without
    // any undo.
    ASSERT_FALSE(editor->map.data == before.data);
    backend().KeyDown("left ctrl");
    backend().PressKey("z");
    backend().KeyUp("left ctrl");
    backend().RunFrames(4);
    EXPECT_TRUE(editor->map.data == before.data) << "undone";
    // Pressed while a redo is waiting: it must neither act on the board nor use up that redo,
    // which the next keys need.
    backend().PressKey("z");
    backend().RunFrames(3);
    EXPECT_TRUE(editor->map.data == before.data) << "Z alone is no key of the editor";
    // Both modifiers are down before Z is pressed. With Ctrl alone the same key would undo.
    backend().KeyDown("left ctrl");
    backend().KeyDown("left shift");
    backend().PressKey("z");
    backend().KeyUp("left shift");
    backend().KeyUp("left ctrl");
    backend().RunFrames(6);
    EXPECT_FALSE(editor->map.data == before.data) << "redone";
}

}  // namespace
}  // namespace tumbrix::editor_test
