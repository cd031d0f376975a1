// A level made in the editor from nothing (sized, painted, start and goal placed, searched, the
// route stored, saved) is one that `tumbrix-levels check` accepts, and that the level reader
// reads back as the board on screen; saved before its route is stored, the check refuses it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/tumbrix/RunProgram.h"
#include "tests/editor/EditorFixture.h"

namespace tumbrix::editor_test {
namespace {

class SavedLevelCheckTest : public EditorFixture {};

TEST_F(SavedLevelCheckTest, ALevelMadeInTheEditorPassesTheLevelCheck) {
    OpenEditor("", [](editor::MapCreator& e) {
        e.type = MapName::MapType::Normal;
        e.index = 30;
        e.filename.clear();
    });
    std::filesystem::create_directories(resources() / "2-Normal");
    Click("LevelColumn/Width/Less", 1);   // 6
    Click("LevelColumn/Height/Less", 2);  // 4
    Click("LevelColumn/NewButton");
    ASSERT_EQ(editor->map.boardSizeX, 6);
    ASSERT_EQ(editor->map.boardSizeY, 4);
    PaintRows({"######", "#o##.#", "##.###", "######"});
    Click("EditColumn/StartToggle");
    ClickCell(0, 0);
    Click("EditColumn/GoalToggle");
    ClickCell(3, 1);
    Click("EditColumn/PaintToggle");
    Click("EditColumn/FindButton");
    WaitForSearch();
    ASSERT_GT(search->step, 0) << "the board must have a route for this test";
    ASSERT_FALSE(search->Stop) << "fewer than 31 routes: the stored route is a shortest one";

    const std::string file = LevelFile("2-Normal/NormalBoard-0030").string();
    Click("LevelColumn/SaveButton");
    const testing::ProgramResult unsolved = testing::RunProgram(TUMBRIX_LEVELS_PROGRAM, {"check", file});
    EXPECT_EQ(unsolved.exitCode, 1) << "no stored route yet:\n" << unsolved.out << unsolved.err;

    Click("EditColumn/UpdateButton");
    Click("LevelColumn/SaveButton");
    const testing::ProgramResult checked =
        testing::RunProgram(TUMBRIX_LEVELS_PROGRAM, {"check", file, "--require-optimal"});
    EXPECT_EQ(checked.exitCode, 0) << checked.out << checked.err;

    const std::optional<MapData> back = MapData::Load("2-Normal/NormalBoard-0030");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, editor->map);
    EXPECT_EQ(back->step, search->step);
    EXPECT_EQ(back->path, search->path);
}

}  // namespace
}  // namespace tumbrix::editor_test
