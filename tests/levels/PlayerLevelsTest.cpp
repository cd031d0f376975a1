// The player's own levels: listing a folder (sorted, nested, broken files left out), share codes
// carried back to the same level file, and pasted codes that must be refused with nothing stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "levels/FileManager.h"
#include "levels/PlayerLevels.h"
#include "tests/levels/BoardRows.h"

namespace tumbrix {
namespace {

namespace fs = std::filesystem;

// Each test works in a new temporary folder, so listings and the Shared- numbering start from
// nothing. Levels get in either through Write, as raw text that may be broken, or through Record,
// which turns a board into the saved form used for files and codes.
class PlayerLevelsTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the pattern must be a writable
        // string, and it holds the real path afterwards.
        std::string pattern = (fs::path(testing::TempDir()) / "tumbrix-mine-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    void Write(const std::string& name, const std::string& text) {
        // Names may contain a folder, as in "1-Easy/EasyBoard-0004.json", and a file stream does
        // not create folders itself.
        fs::create_directories((folder_ / name).parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test reads the folder.
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }
    static MapSavedData Record(const MapData& board) {
        MapSavedData record;
        record.ConvertFrom(board);
        return record;
    }
    std::vector<std::string> FilesInFolder() {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(folder_))
            if (entry.is_regular_file()) names.push_back(entry.path().lexically_relative(folder_).string());
        // Directory iteration has no fixed order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder_;
};

TEST_F(PlayerLevelsTest, TheListIsSortedGoesIntoFoldersAndLeavesOutWhatCannotBePlayed) {
    Write("b-second.json", test::kExampleText);
    Write("1-Easy/EasyBoard-0004.json", test::kExampleText);
    Write("a-broken.json", "{\"boardSizeX\":");
    // Parses, but the goal lies over water.
    MapData offBoard = test::ExampleBoard();
    offBoard.cubeFinalPosition = {2, 1, 2};
    FileManager::Save(Record(offBoard), (folder_ / "c-goal-in-water.json").string(), false);
    Write("notes.txt", "not a level");

    const std::vector<PlayerLevel> levels = ListPlayerLevels(folder_.string());
    // Five files were written and two remain. Their names lose ".json" but keep the subfolder, and
    // "1-Easy" comes before "b-second" although it was written later.
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].name, "1-Easy/EasyBoard-0004");
    EXPECT_EQ(levels[1].name, "b-second");
    EXPECT_EQ(levels[1].file, (folder_ / "b-second.json").string());
    EXPECT_EQ(levels[1].width, 3);
    EXPECT_EQ(levels[1].height, 2);
    EXPECT_EQ(levels[1].cubeSize, 2);
    EXPECT_EQ(levels[1].optimum, 2);

    // A folder that does not exist counts as an empty list, not as an error.
    EXPECT_TRUE(ListPlayerLevels((folder_ / "missing").string()).empty());
}

TEST_F(PlayerLevelsTest, ACodeComesBackAsTheSameLevelFileOnceEvenWhenPastedTwice) {
    const MapSavedData record = Record(test::ExampleBoard());
    const std::string code = LevelCode(record);
    EXPECT_EQ(code.find_first_not_of("0123456789ABCDEF"), std::string::npos) << code;

    // Pasted with a line break and spaces around it, as mail and chat wrap long text.
    const std::string pasted = "  " + code.substr(0, 40) + "\n" + code.substr(40) + " \n";
    // The break after 40 digits falls between two bytes, since a byte takes two hex digits. The
    // target folder does not exist yet, so the import has to create it.
    const ImportedLevel first = ImportLevelCode(pasted, (folder_ / "levels").string());
    ASSERT_TRUE(first.ok) << first.message;
    EXPECT_EQ(first.name, "Shared-0001");
    EXPECT_EQ(FileManager::Load((folder_ / "levels/Shared-0001.json").string(), false), record);

    const ImportedLevel again = ImportLevelCode(code, (folder_ / "levels").string());
    ASSERT_TRUE(again.ok);
    // A level that is already stored is recognised by its content and keeps its name, even though
    // the text pasted this time had no spaces. The file list at the end shows that no second copy
    // was written.
    EXPECT_EQ(again.name, "Shared-0001");

    MapData other = test::ExampleBoard();
    // Goal, step count and path change together, because a route that does not fit the board makes
    // the import refuse the code.
    other.cubeFinalPosition = {1, 0, 1};
    other.step = 1;
    other.path = {1};
    const ImportedLevel second = ImportLevelCode(LevelCode(Record(other)), (folder_ / "levels").string());
    ASSERT_TRUE(second.ok) << second.message;
    EXPECT_EQ(second.name, "Shared-0002");
    EXPECT_EQ(FilesInFolder(),
              (std::vector<std::string>{"levels/Shared-0001.json", "levels/Shared-0002.json"}));
}

TEST_F(PlayerLevelsTest, BadCodesAreRefusedWithAReasonAndStoreNothing) {
    // Both boards become complete records, so they pass the hex and parsing stages and can be
    // refused only when the level is checked for play.
    MapData unreachable = test::BoardFromRows({"##.##", "##.##"});
    unreachable.cubeSize = 2;
    unreachable.cubeStartPosition = {0, 0, 0};
    unreachable.cubeFinalPosition = {4, 0, 0};
    MapData wrongRoute = test::ExampleBoard();
    wrongRoute.path = {3, 0};
    struct Case {
        std::string code;
        const char* says;
    };
    // The rows follow the stages of an import: blank text, wrong digits, text that is no level,
    // levels that fail the play check. A thousand open brackets must end in a refusal, not in
    // endless nesting. The last row has 8388610 digits, one byte more than 4 MiB once decoded; its
    // digits are valid hex, so the message shows that length is judged first.
    const std::vector<Case> cases = {
        {"", "no level code"},
        {"   \n", "no level code"},
        {"7B22hello", "hexadecimal"},
        {FileManager::ConvertTextToHex("[1, 2, 3]"), "not a level"},
        {FileManager::ConvertTextToHex("{\"boardSizeX\":3,"), "not a level"},
        {FileManager::ConvertTextToHex(std::string(1000, '[')), "not a level"},
        {LevelCode(Record(unreachable)), "cannot be played"},
        {LevelCode(Record(wrongRoute)), "cannot be played"},
        {std::string(2 * 4 * 1024 * 1024 + 2, 'A'), "too long"},
    };
    for (const Case& c : cases) {
        const ImportedLevel result = ImportLevelCode(c.code, folder_.string());
        EXPECT_FALSE(result.ok) << c.says;
        EXPECT_NE(result.message.find(c.says), std::string::npos) << result.message;
    }
    // The codes were imported straight into this folder, so a file left by any of the cases would
    // show up here.
    EXPECT_TRUE(FilesInFolder().empty());
}

}  // namespace
}  // namespace tumbrix
