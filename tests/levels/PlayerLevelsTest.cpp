// The player's own levels: listing a folder (sorted, nested, unplayable files listed with the
// reason), share codes that carry a level and its name and refuse any one-digit typo or cut, old
// codes without a name still taken, names made safe and unique, renaming and deleting.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "levels/FileManager.h"
#include "levels/LevelText.h"
#include "levels/PlayerLevels.h"
#include "levels/ShareCode.h"
#include "tests/levels/BoardRows.h"

namespace tumbrix {
namespace {

namespace fs = std::filesystem;
using Outcome = ImportedLevel::Outcome;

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
        fs::create_directories((folder_ / name).parent_path());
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
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string Folder() const { return folder_.string(); }

    fs::path folder_;
};

// The example board with its goal moved: another level of the same size.
MapData OtherBoard() {
    MapData other = test::ExampleBoard();
    other.cubeFinalPosition = {1, 0, 1};
    other.step = 1;
    other.path = {1};
    return other;
}

TEST_F(PlayerLevelsTest, TheListIsSortedGoesIntoFoldersAndShowsWhyALevelCannotBePlayed) {
    Write("b-second.json", test::kExampleText);
    Write("1-Easy/EasyBoard-0004.json", test::kExampleText);
    Write("a-broken.json", "{\"boardSizeX\":");
    Write("notes.txt", "not a level");
    MapData goalInWater = test::ExampleBoard();
    goalInWater.cubeFinalPosition = {2, 1, 2};
    MapData startOnBox = test::ExampleBoard();
    startOnBox.cubeStartPosition = {0, 1, 0};
    MapData walledOff = test::BoardFromRows({"##.##", "##.##"});
    walledOff.cubeSize = 2;
    walledOff.cubeStartPosition = {0, 0, 0};
    walledOff.cubeFinalPosition = {4, 0, 0};
    MapData wrongRoute = test::ExampleBoard();
    wrongRoute.path = {3, 0};
    FileManager::Save(Record(goalInWater), (folder_ / "c-goal.json").string(), false);
    FileManager::Save(Record(startOnBox), (folder_ / "d-start.json").string(), false);
    FileManager::Save(Record(walledOff), (folder_ / "e-walled.json").string(), false);
    FileManager::Save(Record(wrongRoute), (folder_ / "f-route.json").string(), false);

    const std::vector<PlayerLevel> levels = ListPlayerLevels(Folder());
    std::vector<std::pair<std::string, std::string>> seen;
    for (const PlayerLevel& level : levels) seen.emplace_back(level.name, level.reasonKey);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"1-Easy/EasyBoard-0004", ""}, {"a-broken", "k_whyDamaged"}, {"b-second", ""},
        {"c-goal", "k_whyGoalOff"},    {"d-start", "k_whyStartOff"}, {"e-walled", "k_whyNoRoute"},
        {"f-route", "k_whyBadRoute"},
    };
    EXPECT_EQ(seen, expected);
    const PlayerLevel& second = levels[2];
    EXPECT_TRUE(second.playable());
    EXPECT_EQ(second.file, (folder_ / "b-second.json").string());
    EXPECT_EQ(second.width, 3);
    EXPECT_EQ(second.height, 2);
    EXPECT_EQ(second.optimum, 2);
    EXPECT_FALSE(levels[1].problem.empty()) << "the developer's words go to the log";

    EXPECT_TRUE(ListPlayerLevels((folder_ / "missing").string()).empty());
}

// File times may be as coarse as a second, so the kept list looks again at what changed within
// the last one. Settle() moves what changed in this folder in the last minute an hour back (a new
// time each call), as if each change had happened long ago.
void Settle(const fs::path& folder) {
    static int calls = 0;
    const auto now = fs::file_time_type::clock::now();
    const auto when = now - std::chrono::hours(1) + std::chrono::seconds(++calls);
    const auto settle = [&](const fs::path& path) {
        if (fs::last_write_time(path) > now - std::chrono::minutes(1)) fs::last_write_time(path, when);
    };
    for (const auto& entry : fs::recursive_directory_iterator(folder)) settle(entry.path());
    settle(folder);
}

TEST_F(PlayerLevelsTest, TheKeptListReadsOnlyWhatChangedAndAlwaysMatchesAFreshOne) {
    Write("a.json", test::kExampleText);
    Write("1-Easy/b.json", test::kExampleText);
    Write("c.json", "{\"boardSizeX\":");
    PlayerLevelCache cache;
    const auto names = [](const std::vector<PlayerLevel>& levels) {
        std::vector<std::pair<std::string, std::string>> seen;
        for (const PlayerLevel& level : levels) seen.emplace_back(level.name, level.reasonKey);
        return seen;
    };
    // Each step: what the folder did, then how many files the kept list reads again.
    const auto expectStep = [&](const char* what, std::uint64_t reads) {
        const std::uint64_t before = cache.reads();
        const std::vector<PlayerLevel> kept = cache.Levels(Folder());
        EXPECT_EQ(cache.reads() - before, reads) << what;
        EXPECT_EQ(names(kept), names(ListPlayerLevels(Folder()))) << what;
    };
    expectStep("first look, all just written", 3);
    expectStep("written within the second: looked at again", 3);
    Settle(folder_);
    expectStep("settled", 3);
    expectStep("nothing changed", 0);

    FileManager::Save(Record(OtherBoard()), (folder_ / "c.json").string(), false);  // mended by a save
    Settle(folder_);
    expectStep("one file replaced", 1);
    ASSERT_TRUE(cache.Levels(Folder())[2].playable());
    EXPECT_EQ(cache.Levels(Folder())[2].optimum, 1);

    // Written over in place to the same size by another program: its folder is unchanged, so
    // the kept list stands until the folder changes; then the file's time tells.
    std::string text = test::kExampleText;
    text.replace(text.find("\"step\":2"), 8, "\"step\":3");
    Write("a.json", text);
    fs::last_write_time(folder_ / "a.json", fs::file_time_type::clock::now() - std::chrono::hours(2));
    const auto reasonOf = [&](const std::string& name) {
        for (const PlayerLevel& level : cache.Levels(Folder()))
            if (level.name == name) return level.reasonKey;
        return std::string("not listed");
    };
    EXPECT_EQ(reasonOf("a"), "");
    const std::uint64_t before = cache.reads();
    Write("1-Easy/d.json", test::kExampleText);  // in a folder below
    fs::remove(folder_ / "c.json");
    Settle(folder_);
    EXPECT_EQ(cache.Levels(Folder()).size(), 3u);
    EXPECT_EQ(cache.reads() - before, 2u) << "the file added and the one written over";
    EXPECT_EQ(reasonOf("a"), "k_whyBadRoute");
    expectStep("nothing changed since", 0);

    Write("2-Normal/f.json", test::kExampleText);
    Settle(folder_);
    expectStep("a new folder with a level", 1);
    fs::rename(folder_ / "1-Easy" / "d.json", folder_ / "e.json");
    Settle(folder_);
    expectStep("one file renamed", 1);

    PlayerLevelCache other;
    EXPECT_TRUE(other.Levels((folder_ / "missing").string()).empty());
    EXPECT_EQ(other.Levels(Folder()).size(), 4u) << "another folder starts afresh";
}

TEST_F(PlayerLevelsTest, ACodeCarriesTheLevelAndItsNameAndComesBackOnce) {
    const MapSavedData record = Record(test::ExampleBoard());
    const std::string code = LevelCode(record, "Crossing 一");
    EXPECT_EQ(code.find_first_not_of("0123456789ABCDEF"), std::string::npos) << code;

    // Pasted with a line break and spaces around it, as mail and chat wrap long text, and in
    // lower case.
    std::string lower = code;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(std::tolower(c)); });
    const std::string pasted = "  " + lower.substr(0, 40) + "\n" + lower.substr(40) + " \n";
    const std::string levels = (folder_ / "levels").string();
    const ImportedLevel first = ImportLevelCode(pasted, levels);
    ASSERT_EQ(first.outcome, Outcome::Added) << first.problem;
    EXPECT_EQ(first.name, "Crossing 一");
    EXPECT_EQ(FileManager::Load((folder_ / "levels/Crossing 一.json").string(), false), record);

    const ImportedLevel again = ImportLevelCode(code, levels);
    EXPECT_EQ(again.outcome, Outcome::AlreadyThere);
    EXPECT_EQ(again.name, "Crossing 一");

    // Another level under a name already taken gets a name of its own.
    const ImportedLevel second = ImportLevelCode(LevelCode(Record(OtherBoard()), "crossing 一"), levels);
    ASSERT_EQ(second.outcome, Outcome::Added) << second.problem;
    EXPECT_EQ(second.name, "crossing 一 (2)");
    EXPECT_EQ(FilesInFolder(),
              (std::vector<std::string>{"levels/Crossing 一.json", "levels/crossing 一 (2).json"}));
}

TEST_F(PlayerLevelsTest, CodesMadeBeforeNamesAndChecksStillImportAsSharedLevels) {
    // The old form: the level-file text in hexadecimal, nothing else.
    const std::string oldCode = FileManager::ConvertTextToHex(test::kExampleText);
    const DecodedCode decoded = ReadShareCode(oldCode);
    ASSERT_EQ(decoded.fault, CodeFault::None) << decoded.problem;
    EXPECT_TRUE(decoded.oldForm);
    EXPECT_TRUE(decoded.name.empty());

    Write("Shared-0001.json", WriteLevelText(Record(OtherBoard())));
    const ImportedLevel imported = ImportLevelCode(oldCode, Folder());
    ASSERT_EQ(imported.outcome, Outcome::Added) << imported.problem;
    EXPECT_EQ(imported.name, "Shared-0002");
    EXPECT_EQ(FileManager::Load((folder_ / "Shared-0002.json").string(), false),
              Record(test::ExampleBoard()));
}

TEST_F(PlayerLevelsTest, AnyOneDigitTypoOrCutIsRefusedAsDamagedAndStoresNothing) {
    const std::string code = LevelCode(Record(test::ExampleBoard()), "Crossing");
    for (std::size_t i = 0; i < code.size(); ++i) {
        for (const char digit : std::string("0123456789ABCDEF")) {
            if (digit == code[i]) continue;
            std::string typo = code;
            typo[i] = digit;
            const ImportedLevel result = ImportLevelCode(typo, Folder());
            ASSERT_EQ(result.outcome, Outcome::Refused) << "digit " << i << " made " << digit;
            ASSERT_EQ(result.messageKey, "k_codeDamaged") << "digit " << i << " made " << digit;
        }
    }
    for (std::size_t length = 1; length < code.size(); ++length) {
        const ImportedLevel result = ImportLevelCode(code.substr(0, length), Folder());
        ASSERT_EQ(result.messageKey, "k_codeDamaged") << "cut to " << length;
        ASSERT_EQ(ImportLevelCode(code.substr(length), Folder()).messageKey, "k_codeDamaged")
            << "the first " << length << " digits lost";
    }
    EXPECT_TRUE(FilesInFolder().empty());
}

TEST_F(PlayerLevelsTest, BadCodesAreRefusedWithThePlayersSentenceAndStoreNothing) {
    MapData walledOff = test::BoardFromRows({"##.##", "##.##"});
    walledOff.cubeSize = 2;
    walledOff.cubeStartPosition = {0, 0, 0};
    walledOff.cubeFinalPosition = {4, 0, 0};
    MapData wrongRoute = test::ExampleBoard();
    wrongRoute.path = {3, 0};
    struct Case {
        std::string code;
        std::string key;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"", "k_codeEmpty", ""},
        {"   \n", "k_codeEmpty", ""},
        {"7B22hello", "k_codeDamaged", ""},
        {"a friend's message, not a code", "k_codeDamaged", ""},
        {FileManager::ConvertTextToHex("[1, 2, 3]"), "k_codeDamaged", ""},
        {FileManager::ConvertTextToHex("{\"boardSizeX\":3,"), "k_codeDamaged", ""},
        {FileManager::ConvertTextToHex("{\"boardSizeX\":3,\"cubeSize\":0}"), "k_codeDamaged", ""},
        {FileManager::ConvertTextToHex(std::string(1000, '[')), "k_codeDamaged", ""},
        {std::string(2 * 4 * 1024 * 1024 + 4096, 'A'), "k_codeDamaged", ""},
        {LevelCode(Record(walledOff), "Walled"), "k_levelUnplayable", "k_whyNoRoute"},
        {LevelCode(Record(wrongRoute), "Wrong"), "k_levelUnplayable", "k_whyBadRoute"},
    };
    for (const Case& c : cases) {
        const ImportedLevel result = ImportLevelCode(c.code, Folder());
        EXPECT_EQ(result.outcome, Outcome::Refused) << c.code.substr(0, 60);
        EXPECT_EQ(result.messageKey, c.key) << c.code.substr(0, 60) << ": " << result.problem;
        EXPECT_EQ(result.reasonKey, c.reason) << c.code.substr(0, 60);
    }
    EXPECT_TRUE(FilesInFolder().empty());
}

TEST(SafeLevelName, KeepsWhatAFileNameAndARowCanShow) {
    const std::string forty(40, 'x');
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Crossing", "Crossing"},
        {"  two   words  ", "two words"},
        {"../../etc/passwd", "-..-etc-passwd"},
        {"a/b\\c:d*e?f\"g<h>i|j", "a-b-c-d-e-f-g-h-i-j"},
        {"tab\there\nline", "tab hereline"},
        {std::string("bad\xff\xfe utf"), "bad utf"},
        {"...", ""},
        {".hidden.", "hidden"},
        {"", ""},
        {forty + "tail", forty},
        {"過河 小橋", "過河 小橋"},
    };
    for (const auto& [given, kept] : cases) EXPECT_EQ(SafeLevelName(given), kept) << given;
}

TEST_F(PlayerLevelsTest, RenameKeepsTheLevelInItsFolderAndRefusesATakenOrEmptyName) {
    Write("Crossing.json", test::kExampleText);
    Write("Bridge.json", WriteLevelText(Record(OtherBoard())));
    Write("1-Easy/EasyBoard-0004.json", test::kExampleText);
    auto level = [&](const std::string& name) {
        for (const PlayerLevel& l : ListPlayerLevels(Folder()))
            if (l.name == name) return l;
        ADD_FAILURE() << "no level " << name;
        return PlayerLevel{};
    };

    EXPECT_EQ(RenamePlayerLevel(level("Crossing"), "bridge", Folder()).messageKey, "k_nameTaken");
    EXPECT_EQ(RenamePlayerLevel(level("Crossing"), "  ..  ", Folder()).messageKey, "k_nameEmpty");

    const RenamedLevel renamed = RenamePlayerLevel(level("Crossing"), "The  River", Folder());
    ASSERT_TRUE(renamed.ok) << renamed.messageKey;
    EXPECT_EQ(renamed.name, "The River");
    const RenamedLevel recased = RenamePlayerLevel(level("The River"), "the river", Folder());
    ASSERT_TRUE(recased.ok) << "only the letter case changed: the level itself, not another";
    EXPECT_EQ(recased.name, "the river");
    const RenamedLevel nested = RenamePlayerLevel(level("1-Easy/EasyBoard-0004"), "Mine", Folder());
    ASSERT_TRUE(nested.ok);
    EXPECT_EQ(nested.name, "1-Easy/Mine");
    EXPECT_EQ(FilesInFolder(),
              (std::vector<std::string>{"1-Easy/Mine.json", "Bridge.json", "the river.json"}));

    EXPECT_TRUE(DeletePlayerLevel(level("Bridge")));
    PlayerLevel gone;
    gone.file = (folder_ / "gone.json").string();
    EXPECT_FALSE(DeletePlayerLevel(gone));
    EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"1-Easy/Mine.json", "the river.json"}));
}

}  // namespace
}  // namespace tumbrix
