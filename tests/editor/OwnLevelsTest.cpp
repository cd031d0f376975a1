// The editor never loses an author's level: a new board takes a free name, Save asks before it
// replaces a level file the board did not come from, and the installed editor keeps the author's
// own levels in the player's folder under their own names, lists them with the sets' levels in
// its Open list (newest first) and starts on the level edited last. Test play refuses a board no
// player could finish, with the reason on screen. All through clicks and keys.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/OpenPanel.h"
#include "levels/FileManager.h"
#include "levels/PlayerLevels.h"
#include "levels/ResourceText.h"
#include "tests/editor/AuthoringFixture.h"

namespace tumbrix::editor_test {
namespace {

namespace fs = std::filesystem;

class OwnLevelsTest : public AuthoringFixture {
protected:
    ~OwnLevelsTest() override {
        FileManager::SetAuthoringFolder("");
        FileManager::SetDocumentFolder("");
        SetResourceOverlay("");
    }
    // As the installed editor runs: the game's levels are packaged (read only), the author's own
    // go to the player's levels folder, which also wins over the package when a name is read.
    fs::path UseOwnLevels() {
        const fs::path data = resources().parent_path().parent_path() / "data";
        FileManager::SetDocumentFolder(data.string());
        FileManager::SetAuthoringFolder(PlayerLevelsFolder());
        SetResourceOverlay(PlayerLevelsFolder());
        fs::create_directories(PlayerLevelsFolder());
        return PlayerLevelsFolder();
    }
    static void WriteFile(const fs::path& file, const MapData& board) {
        fs::create_directories(file.parent_path());
        MapSavedData record;
        record.ConvertFrom(board);
        FileManager::Save(record, file.string(), false);
    }
    static MapData ReadFile(const fs::path& file) {
        return FileManager::Load(file.string(), false).ToMapData();
    }
    void TypeName(const std::string& text) {
        for (int i = 0; i < 30; ++i) backend().PressKey("backspace");
        backend().TypeText(text);
        backend().RunFrames(120);
        Key("return");
    }
    std::vector<std::string> OpenListNames() {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < editor::OpenPanel::kRows; ++i) {
            platform::SceneObject* row = Control("OpenList/Row" + std::to_string(i));
            if (row == nullptr || !row->activeInHierarchy()) break;
            names.push_back(LabelText("OpenList/Row" + std::to_string(i) + "/Name"));
        }
        return names;
    }
};

TEST_F(OwnLevelsTest, NewTakesAFreeNameAndSaveAsksBeforeItReplacesAnotherLevel) {
    fs::create_directories(resources() / "0-BeforeMap");
    OpenNewBoard(4, 3);
    DragCells({0, 0}, {3, 0});
    Ctrl("s");
    const std::string first = ReadText("0-BeforeMap/Board-0040");
    ASSERT_FALSE(first.empty());

    // New moves off the saved level's name; its Save leaves the saved level alone.
    Click("LevelColumn/NewButton");
    EXPECT_EQ(LabelText("Top/Filename"), "0-BeforeMap/Board-0041");
    DragCells({0, 1}, {3, 1});
    Ctrl("s");
    EXPECT_EQ(editor->question(), nullptr);
    EXPECT_EQ(ReadText("0-BeforeMap/Board-0040"), first);
    EXPECT_TRUE(fs::exists(LevelFile("0-BeforeMap/Board-0041")));

    // A level that appeared under this board's name meanwhile is not replaced unasked.
    Click("LevelColumn/NewButton");
    ASSERT_EQ(LabelText("Top/Filename"), "0-BeforeMap/Board-0042");
    DragCells({0, 2}, {3, 2});
    const MapData other = AsciiBoard({"##", "##"}, 2, {0, 0, 0}, {1, 1, 0});
    WriteLevel("0-BeforeMap/Board-0042", other);
    Ctrl("s");
    ASSERT_NE(editor->question(), nullptr);
    EXPECT_NE(FlatLabelText("Question/Text").find("already holds another level"), std::string::npos);
    Key("escape");
    EXPECT_EQ(ReadFile(LevelFile("0-BeforeMap/Board-0042")), other);
    Ctrl("s");
    Answer("Save as Board-0043");
    EXPECT_EQ(ReadFile(LevelFile("0-BeforeMap/Board-0042")), other);
    EXPECT_EQ(ReadFile(LevelFile("0-BeforeMap/Board-0043")), editor->map);
    EXPECT_EQ(LabelText("Top/Filename"), "0-BeforeMap/Board-0043");

    // Named with the keys onto a saved level: Save asks, and Replace replaces.
    Key("n");
    TypeName("Board-0040");
    ASSERT_EQ(LabelText("Top/Filename"), "0-BeforeMap/Board-0040");
    Ctrl("s");
    ASSERT_NE(editor->question(), nullptr);
    EXPECT_EQ(ReadText("0-BeforeMap/Board-0040"), first);
    Answer("Replace");
    EXPECT_EQ(ReadFile(LevelFile("0-BeforeMap/Board-0040")), editor->map);
    // Saved there once, it is this board's file: the next Save asks nothing.
    DragCells({0, 0}, {0, 0});
    Ctrl("s");
    EXPECT_EQ(editor->question(), nullptr);
    EXPECT_EQ(ReadFile(LevelFile("0-BeforeMap/Board-0040")), editor->map);
}

TEST_F(OwnLevelsTest, TheOpenListOpensOwnAndShippedLevelsAndAShippedOneIsSavedAsTheAuthorsOwn) {
    const fs::path own = UseOwnLevels();
    const MapData shipped = AsciiBoard({"####"}, 2, {0, 0, 0}, {3, 0, 0});
    const MapData crossing = AsciiBoard({"####", "#..#", "####"}, 2, {0, 0, 0}, {3, 2, 0});
    const MapData older = AsciiBoard({"##", "##"}, 2, {0, 0, 0}, {1, 1, 0});
    WriteLevel("2-Normal/NormalBoard-0000", shipped);
    WriteLevel("1-Easy/EasyBoard-0003", shipped);
    WriteFile(own / "Crossing.json", crossing);
    WriteFile(own / "MyLevel-0001.json", older);
    WriteFile(own / "1-Easy" / "EasyBoard-0003.json", older);  // saved by an older editor
    // Written in this order, an hour apart: the list shows the newest first.
    const auto now = fs::file_time_type::clock::now();
    const std::vector<fs::path> byAge = {
        LevelFile("2-Normal/NormalBoard-0000"), LevelFile("1-Easy/EasyBoard-0003"),
        own / "1-Easy" / "EasyBoard-0003.json", own / "MyLevel-0001.json", own / "Crossing.json"};
    for (std::size_t i = 0; i < byAge.size(); ++i)
        fs::last_write_time(byAge[i], now - std::chrono::hours(10 - static_cast<int>(i)));

    OpenNewBoard(4, 3);
    Ctrl("o");
    ASSERT_TRUE(Control("OpenList")->activeInHierarchy());
    EXPECT_EQ(OpenListNames(), (std::vector<std::string>{"Crossing", "MyLevel-0001", "1-Easy/EasyBoard-0003",
                                                         "2-Normal/NormalBoard-0000"}))
        << "the older own level of a set's name stands once, for that name";
    EXPECT_EQ(LabelText("OpenList/Row0/Where").rfind("My level", 0), 0u) << LabelText("OpenList/Row0/Where");
    EXPECT_EQ(LabelText("OpenList/Row3/Where").rfind("Normal", 0), 0u) << LabelText("OpenList/Row3/Where");

    Click("OpenList/Row0");
    EXPECT_FALSE(Control("OpenList")->activeInHierarchy());
    EXPECT_EQ(LabelText("Top/Filename"), "Crossing");
    EXPECT_EQ(editor->map, crossing);
    // Its own file: saved where it came from, nothing asked.
    ClickCell(1, 1);
    Ctrl("s");
    EXPECT_EQ(editor->question(), nullptr);
    EXPECT_EQ(ReadFile(own / "Crossing.json"), editor->map);

    // A shipped level, edited and saved, becomes an own level with a new name; the package and
    // the player's folder's set folders are left alone.
    Ctrl("o");
    const std::vector<std::string> names = OpenListNames();
    const auto at = std::find(names.begin(), names.end(), "2-Normal/NormalBoard-0000");
    ASSERT_NE(at, names.end());
    Click("OpenList/Row" + std::to_string(at - names.begin()));
    ASSERT_EQ(editor->map, shipped);
    Key("f");
    WaitForSearch();
    Key("o");  // the optimal route stored: an edit, and a level the game plays
    ASSERT_TRUE(editor->HasUnsavedChanges());
    Ctrl("s");
    EXPECT_EQ(editor->question(), nullptr);
    EXPECT_EQ(LabelText("Top/Filename"), "NormalBoard-0000-copy-0001");
    EXPECT_EQ(ReadFile(own / "NormalBoard-0000-copy-0001.json"), editor->map);
    EXPECT_EQ(ReadFile(LevelFile("2-Normal/NormalBoard-0000")), shipped);
    EXPECT_FALSE(fs::exists(own / "2-Normal"));
    bool listed = false;
    for (const PlayerLevel& level : ListPlayerLevels(own.string()))
        listed = listed || level.name == "NormalBoard-0000-copy-0001";
    EXPECT_TRUE(listed) << "the game's My levels lists it under its own name";

    // A new board takes a free own name, and the next start opens the level edited last.
    Click("LevelColumn/NewButton");
    EXPECT_EQ(LabelText("Top/Filename"), "MyLevel-0002");
    OpenEditor("");
    EXPECT_EQ(LabelText("Top/Filename"), "NormalBoard-0000-copy-0001");
    EXPECT_EQ(editor->map, ReadFile(own / "NormalBoard-0000-copy-0001.json"));
}

TEST_F(OwnLevelsTest, TestPlayRefusesABoardThatCannotBeFinishedWithTheReason) {
    struct Case {
        const char* what;
        MapData board;
        const char* reason;   // in the message on screen
        const char* warning;  // in the live check's line
    };
    const std::vector<Case> cases = {
        {"start on water", AsciiBoard({"###", ".##"}, 2, {0, 0, 0}, {2, 1, 0}),
         "the start (0, 0) is on water", "start (0, 0) is on water"},
        {"goal hanging over the edge", AsciiBoard({"###", "###"}, 2, {0, 0, 0}, {2, 1, 1}),
         "the goal's far end (3, 1) is off the board", "goal's far end (3, 1) is off the board"},
        {"goal on an island", AsciiBoard({"##.#", "##.#"}, 2, {0, 0, 0}, {3, 1, 0}),
         "the goal cannot be reached from the start", "goal unreachable"},
    };
    fs::create_directories(resources() / "0-BeforeMap");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteLevel("0-BeforeMap/Board-0040", c.board);
        OpenNewBoard(4, 3);
        ASSERT_EQ(editor->map, c.board);
        EXPECT_NE(FlatLabelText("Top/Warnings").find(c.warning), std::string::npos)
            << LabelText("Top/Warnings");
        Key("t");
        backend().RunFrames(2);
        EXPECT_EQ(runtime().activeSceneName(), "MapEditor");
        EXPECT_NE(FlatLabelText("Bottom/Message").find(c.reason), std::string::npos)
            << LabelText("Bottom/Message");
        // Saved anyway, it says the game will not play it.
        ClickCell(1, 1, PointerButton::Secondary);
        Ctrl("s");
        EXPECT_NE(FlatLabelText("Bottom/Message").find("will not play it until it is mended"),
                  std::string::npos)
            << LabelText("Bottom/Message");
    }
}

}  // namespace
}  // namespace tumbrix::editor_test
