// The level-file text: the exact compact form, conversions between board and record, what the
// reader accepts (any member order, missing members, unknown members) and the bad-input table.
// Works on text only; files and resources are in LevelFilesTest.cpp.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "levels/LevelFileError.h"
#include "levels/LevelText.h"
#include "levels/MapSavedData.h"
#include "tests/levels/BoardRows.h"

namespace tumbrix {
namespace {

using test::BoardFromRows;
using test::ExampleBoard;
using test::kExampleText;

// Goes from board to record to text, so a test using it covers the conversion as well as the
// writer.
std::string TextOf(const MapData& board) {
    MapSavedData record;
    record.ConvertFrom(board);
    return WriteLevelText(record);
}

// Checks board to text, text to board, and text to record to text. The last one has no board in
// between, so a mismatch there points at the parser or writer and not at the conversion.
TEST(LevelText, ExampleBoardIsWrittenByteForByteAndReadBack) {
    EXPECT_EQ(TextOf(ExampleBoard()), kExampleText);
    EXPECT_EQ(ReadLevelText(kExampleText, "example"), ExampleBoard());
    EXPECT_EQ(WriteLevelText(ParseLevelText(kExampleText, "example")), kExampleText);
}

// The index is y * width + x: on this 3 x 2 board cell [0, 1] is entry 1 * 3 + 0 = 3 and cell [2,
// 0] is entry 2. The board is not square on purpose of the check: column after column would give 1
// and 4 instead.
TEST(LevelText, EntryIndexIsRowAfterRow) {
    MapData board;
    board.CreateBoard(3, 2);
    board.data(0, 1) = MapStatus::k_hasObject;
    board.data(2, 0) = MapStatus::k_hasGround;
    MapSavedData record;
    record.ConvertFrom(board);
    ASSERT_EQ(record.data.size(), 6u);
    EXPECT_EQ(record.data[3], MapStatus::k_hasObject);  // cell [0, 1]
    EXPECT_EQ(record.data[2], MapStatus::k_hasGround);  // cell [2, 0]
    // Cells that were not set keep the water value that CreateBoard gives them.
    for (std::size_t i : {0u, 1u, 4u, 5u}) EXPECT_EQ(record.data[i], MapStatus::k_noGround) << i;

    const MapData back = record.ToMapData();
    EXPECT_EQ(back.data(0, 1), MapStatus::k_hasObject);
    EXPECT_EQ(back.data(2, 0), MapStatus::k_hasGround);
    EXPECT_EQ(back, board);
}

// Save-then-load equality over boards of many shapes, including the largest allowed one.
TEST(LevelText, RoundTripGivesAnEqualBoard) {
    std::vector<MapData> boards;
    boards.push_back(ExampleBoard());
    MapData empty;  // 0 x 0, no grid, no path
    // The smallest block length the reader takes. Even a board without cells needs one, because a
    // text with cubeSize 0 is refused.
    empty.cubeSize = 1;
    boards.push_back(empty);
    MapData fresh;
    fresh.CreateBoard(5, 4);  // start and goal off the board, negative x
    // The largest block length allowed. It need not fit the board, which is only 5 x 4 here.
    fresh.cubeSize = 256;
    boards.push_back(fresh);

    // A fixed seed gives the same boards on every run, because the standard defines the output of
    // mt19937 exactly. A failure can therefore be repeated.
    std::mt19937 random(7);
    for (const auto& [w, h] :
         std::vector<std::pair<int, int>>{{1, 1}, {7, 3}, {2, 9}, {16, 16}, {256, 256}, {256, 1}}) {
        MapData board;
        board.CreateBoard(w, h);
        // Each cell gets -1, 0 or 1. The remainder is cast to int before 1 is subtracted, because
        // the generator returns an unsigned type in which 0 - 1 would wrap to a huge value.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                board.data(x, y) = static_cast<MapStatus>(static_cast<int>(random() % 3) - 1);
        board.cubeSize = 2 + static_cast<int>(random() % 2);
        // x runs from -20 to 279 and y from 0 to 299, so many starts lie off the board.
        // Coordinates are kept as they are; the orientation has to stay within 0 to 2 for the
        // reader to accept it.
        board.cubeStartPosition = {static_cast<int>(random() % 300) - 20, static_cast<int>(random() % 300),
                                   2};
        // The two ends of the 32-bit range. The lower one is written as a subtraction because
        // 2147483648 does not fit an int, so negating it would not give an int constant.
        board.cubeFinalPosition = {-2147483647 - 1, 2147483647, 1};
        // Between 0 and 39 codes, so an empty path can occur too.
        board.path.resize(random() % 40);
        for (auto& code : board.path)
            code = static_cast<int>(random() % 6) - 1;  // codes outside 0..3 are kept too
        board.step = static_cast<int>(board.path.size());
        boards.push_back(board);
    }
    for (const MapData& board : boards) {
        const std::string text = TextOf(board);
        const MapData back = ReadLevelText(text, "round trip");
        // The message is cut to 200 characters because the text of a 256 x 256 board has 65536
        // entries.
        EXPECT_EQ(back, board) << text.substr(0, 200);
        // Writing the board that was read must give the same text again, so repeated saves do not
        // change a file.
        EXPECT_EQ(TextOf(back), text);
    }
}

TEST(LevelText, AbsentPathIsWrittenAsEmptyArray) {
    MapData board = BoardFromRows({"##"});
    board.cubeSize = 2;
    const std::string text = TextOf(board);
    // The closing brace is part of the search, so this also fixes path as the last member and the
    // array as present even when there is nothing to store.
    EXPECT_NE(text.find(R"("step":0,"path":[]})"), std::string::npos) << text;
    EXPECT_TRUE(ReadLevelText(text, "t").path.empty());
}

TEST(LevelText, MembersAreMatchedByNameInAnyOrder) {
    // Besides the top-level members, those inside the two positions are shuffled too, with state
    // first or y after x.
    const std::string shuffled =
        R"({"path":[1,0],"cubeFinalPosition":{"state":1,"y":1,"x":1},"step":2,"cubeSize":2,)"
        R"("data":[1,1,1,-1,1,1],"boardSizeY":2,"cubeStartPosition":{"state":0,"x":0,"y":0},"boardSizeX":3})";
    EXPECT_EQ(ReadLevelText(shuffled, "shuffled"), ExampleBoard());

    // Covers spaces, tabs and both kinds of line end, before, between and after the tokens.
    // Whitespace after the closing brace is fine, while any other trailing text is an error, as
    // the "trailing garbage" case below shows.
    const std::string spaced =
        "\n{ \"boardSizeX\" : 3,\t\"boardSizeY\": 2, \"data\": [1, 1, 1, -1, 1, 1],\r\n"
        " \"cubeSize\": 2, \"cubeStartPosition\": {\"x\": 0, \"y\": 0, \"state\": 0},"
        " \"cubeFinalPosition\": {\"x\": 1, \"y\": 1, \"state\": 1}, \"step\": 2, \"path\": [1, 0] }\n";
    EXPECT_EQ(ReadLevelText(spaced, "spaced"), ExampleBoard());
}

TEST(LevelText, MissingMembersDefaultAndUnknownOnesAreIgnored) {
    // cubeSize is the one member that cannot be left out, because its default of 0 is refused. The
    // data array can be missing here only because a 0 x 0 board needs no entries.
    const MapData empty = ReadLevelText(R"({"cubeSize":2})", "empty");
    EXPECT_EQ(empty.boardSizeX, 0);
    EXPECT_EQ(empty.boardSizeY, 0);
    EXPECT_EQ(empty.data.SizeX(), 0);
    EXPECT_EQ(empty.cubeSize, 2);
    EXPECT_EQ(empty.cubeStartPosition, (CubePosition{0, 0, 0}));
    EXPECT_EQ(empty.step, 0);
    EXPECT_TRUE(empty.path.empty());

    // No step and no path, a position missing a member, unknown members of every shape.
    const MapData board = ReadLevelText(
        R"({"boardSizeX":2,"boardSizeY":1,"data":[1,-1],"cubeSize":3,"cubeStartPosition":{"y":7},)"
        R"("author":"someone","version":2,"extra":{"nested":[1,[2,{"x":3}]]},"cubeFinalPosition":{"x":1,"z":5}})",
        "partial");
    EXPECT_EQ(board.boardSizeX, 2);
    EXPECT_EQ(board.data(0, 0), MapStatus::k_hasGround);
    EXPECT_EQ(board.data(1, 0), MapStatus::k_hasObject);
    EXPECT_EQ(board.cubeSize, 3);
    EXPECT_EQ(board.cubeStartPosition, (CubePosition{0, 7, 0}));
    // The unknown z is skipped inside a position just as unknown members are at the top level, and
    // the missing y and state become 0.
    EXPECT_EQ(board.cubeFinalPosition, (CubePosition{1, 0, 0}));
    EXPECT_EQ(board.step, 0);
    EXPECT_TRUE(board.path.empty());
}

TEST(LevelText, DataEntriesPastTheBoardAreIgnored) {
    // A 2 x 1 board uses the first two entries. The 9 and -5 after them are no valid cells, yet
    // they raise no error, because only entries that belong to the board are checked as cells.
    const MapData board =
        ReadLevelText(R"({"boardSizeX":2,"boardSizeY":1,"data":[1,0,1,9,-5],"cubeSize":2})", "long data");
    EXPECT_EQ(board.data.SizeX(), 2);
    EXPECT_EQ(board.data.SizeY(), 1);
    EXPECT_EQ(board.data(0, 0), MapStatus::k_hasGround);
    EXPECT_EQ(board.data(1, 0), MapStatus::k_noGround);
}

// Joins count copies with commas, as the inside of a JSON array: "1" three times gives "1,1,1".
// The reserve allows one comma per item, one more than needed, and spares the long cases repeated
// growth.
std::string Repeated(const std::string& item, std::size_t count) {
    std::string out;
    out.reserve(item.size() * count + count);
    for (std::size_t i = 0; i < count; ++i) {
        if (i != 0) out += ',';
        out += item;
    }
    return out;
}

// The problem is searched for as a part of the message, so a row may give only the start of a long
// one.
struct BadText {
    const char* name;
    std::string text;
    std::string problem;  // must appear in the error's problem
};

TEST(LevelText, BadInputGivesLevelFileErrorNamingTheProblem) {
    // The table also fixes the order of the checks. Many rows have no cubeSize and still expect
    // another message, so types, sizes and cells must be reported before the block length; the
    // orientation rows set cubeSize to 2 to get past it. The 257-wide board has an empty data
    // array, and its size is reported first. The limits on nesting and on the number of values
    // count inside unknown members too, though their content is otherwise ignored.
    const std::vector<BadText> cases = {
        {"empty text", "", "not valid JSON"},
        {"cut short", R"({"boardSizeX":3,)", "not valid JSON"},
        {"trailing garbage", "{}x", "not valid JSON"},
        {"comment", "{/* c */}", "not valid JSON"},
        {"root array", "[1,2]", "a level file is a JSON object, not an array"},
        {"root number", "5", "a level file is a JSON object, not an integer"},
        {"size as string", R"({"boardSizeX":"3"})", "boardSizeX must be an integer, not a string"},
        {"size with fraction", R"({"boardSizeY":2.5})",
         "boardSizeY must be an integer, not a number with a fraction"},
        {"size null", R"({"cubeSize":null})", "cubeSize must be an integer, not null"},
        {"step boolean", R"({"step":true})", "step must be an integer, not a boolean"},
        {"size past 32 bits", R"({"boardSizeX":4294967296})",
         "boardSizeX is 4294967296, outside the 32-bit range"},
        {"negative past 32 bits", R"({"step":-2147483649})", "step is -2147483649, outside the 32-bit range"},
        {"huge number", R"({"step":1e400})", "not valid JSON"},
        {"negative width", R"({"boardSizeX":-1,"boardSizeY":2})",
         "boardSizeX is -1; a board size cannot be negative"},
        {"negative height", R"({"boardSizeX":0,"boardSizeY":-7})",
         "boardSizeY is -7; a board size cannot be negative"},
        {"too wide", R"({"boardSizeX":257,"boardSizeY":1,"data":[]})",
         "boardSizeX is 257; a board is at most 256 cells per side"},
        {"too tall", R"({"boardSizeX":1,"boardSizeY":70000})", "boardSizeY is 70000; a board is at most 256"},
        {"data short", R"({"boardSizeX":2,"boardSizeY":2,"data":[1,1,1]})",
         "data has 3 entries; a 2 x 2 board needs 4"},
        {"data missing", R"({"boardSizeX":3,"boardSizeY":2})", "data has 0 entries; a 3 x 2 board needs 6"},
        {"cell too big", R"({"boardSizeX":2,"boardSizeY":1,"data":[1,2]})",
         "data entry 1 is 2; a cell is -1 (obstacle), 0 (water) or 1 (ground)"},
        {"cell too small", R"({"boardSizeX":1,"boardSizeY":1,"data":[-2]})", "data entry 0 is -2"},
        {"cell as string", R"({"boardSizeX":2,"boardSizeY":1,"data":[1,"1"]})",
         "data entry 1 must be an integer, not a string"},
        {"data object", R"({"data":{"0":1}})", "data must be an array, not an object"},
        {"path string", R"({"path":"10"})", "path must be an array, not a string"},
        {"path entry string", R"({"path":["x"]})", "path entry 0 must be an integer, not a string"},
        {"path entry fraction", R"({"path":[1,0.5]})",
         "path entry 1 must be an integer, not a number with a fraction"},
        {"path entry array", R"({"path":[[1]]})", "path entry 0 must be an integer, not an array"},
        {"position array", R"({"cubeStartPosition":[0,0,0]})",
         "cubeStartPosition must be an object, not an array"},
        {"position member", R"({"cubeFinalPosition":{"x":"1"}})",
         "cubeFinalPosition.x must be an integer, not a string"},
        {"position state", R"({"cubeFinalPosition":{"state":3000000000}})",
         "cubeFinalPosition.state is 3000000000, outside"},
        {"data too long", R"({"data":[)" + Repeated("1", 65537) + "]}",
         "data has 65537 entries; at most 65536 are allowed"},
        {"path too long", R"({"path":[)" + Repeated("0", 65537) + "]}",
         "path has 65537 entries; at most 65536 are allowed"},
        {"deep nesting", R"({"extra":)" + std::string(100, '[') + std::string(100, ']') + "}",
         "JSON nesting is deeper than 16 levels"},
        {"too many values", R"({"extra":[)" + Repeated("0", 300000) + "]}",
         "the text holds more than 262144 JSON values"},
        {"no block length", "{}", "cubeSize is 0; a block is 1 to 256 cells long"},
        {"negative block length", R"({"cubeSize":-1})", "cubeSize is -1; a block is 1 to 256"},
        {"block longer than a board", R"({"cubeSize":257})", "cubeSize is 257; a block is 1 to 256"},
        {"block of a million", R"({"cubeSize":1000000})", "cubeSize is 1000000"},
        {"largest 32-bit block", R"({"cubeSize":2147483647})", "cubeSize is 2147483647"},
        {"start orientation 7", R"({"cubeSize":2,"cubeStartPosition":{"state":7}})",
         "cubeStartPosition.state is 7; an orientation is 0 (standing), 1 (along x) or 2 (along y)"},
        {"start orientation -1", R"({"cubeSize":2,"cubeStartPosition":{"state":-1}})",
         "cubeStartPosition.state is -1"},
        {"goal orientation 3", R"({"cubeSize":2,"cubeFinalPosition":{"x":1,"state":3}})",
         "cubeFinalPosition.state is 3"},
        {"text too long", "{}" + std::string(kMaxLevelTextBytes, ' '),
         "bytes; a level file is at most 4194304 bytes"},
    };
    // Only LevelFileError is caught. Any other exception type escapes and fails the test, so
    // callers can rely on catching this one type for bad text.
    for (const BadText& bad : cases) {
        SCOPED_TRACE(bad.name);
        try {
            (void)ReadLevelText(bad.text, "levels/broken.json");
            ADD_FAILURE() << "no error";
        } catch (const LevelFileError& e) {
            EXPECT_EQ(e.Source(), "levels/broken.json");
            EXPECT_NE(e.Problem().find(bad.problem), std::string::npos) << e.Problem();
            // The full message is the source, a colon and a space, then the problem, as in
            // "levels/broken.json: cubeSize is 1000000" and what follows.
            EXPECT_EQ(std::string(e.what()), "levels/broken.json: " + e.Problem());
        }
    }
}

// The counterpart of the bad-input table: values exactly at a limit must read, where one more is
// refused there. The two arrays hold 131072 numbers together, which stays below the separate limit
// of 262144 values, so that limit does not get in the way.
TEST(LevelText, LimitsAreInclusive) {
    // The largest board, the longest data and path arrays all still read.
    std::string text = R"({"boardSizeX":256,"boardSizeY":256,"data":[)" + Repeated("1", 65536) +
                       R"(],"cubeSize":256,"cubeFinalPosition":{"state":2},"path":[)" + Repeated("3", 65536) +
                       "]}";
    const MapData board = ReadLevelText(text, "largest");
    EXPECT_EQ(board.data.SizeX(), 256);
    EXPECT_EQ(board.data.SizeY(), 256);
    EXPECT_EQ(board.path.size(), 65536u);
    // The far corner is entry 255 * 256 + 255 = 65535, the last of the array, so the whole grid
    // was filled.
    EXPECT_EQ(board.data(255, 255), MapStatus::k_hasGround);
    EXPECT_EQ(board.cubeSize, 256);
    EXPECT_EQ(ReadLevelText(R"({"cubeSize":1})", "shortest block").cubeSize, 1);
}

// Records can also be filled in by code and never pass through the parser, so the conversion has
// to check the sizes and cells itself.
TEST(LevelText, ToMapDataRefusesARecordThatCannotBeABoard) {
    MapSavedData record;
    record.boardSizeX = 3;
    record.boardSizeY = 2;
    // Five entries for a board that needs 3 * 2 = 6.
    record.data.assign(5, MapStatus::k_hasGround);
    EXPECT_THROW((void)record.ToMapData(), LevelFileError);
    // The count is now right, but 4 is not a cell value, so the conversion must look at each entry
    // as well.
    record.data.push_back(static_cast<MapStatus>(4));
    EXPECT_THROW((void)record.ToMapData(), LevelFileError);
    record.data.back() = MapStatus::k_hasObject;
    // The sixth entry has index 5 = 1 * 3 + 2, which is cell [2, 1]. This success shows that the
    // throws before it came from the data alone.
    EXPECT_EQ(record.ToMapData().data(2, 1), MapStatus::k_hasObject);
    // -3 * 2 is -6, and six entries are more than that, so comparing counts would not catch it.
    // The sign of a size needs its own check.
    record.boardSizeX = -3;
    EXPECT_THROW((void)record.ToMapData(), LevelFileError);
}

}  // namespace
}  // namespace tumbrix
