// Level files on disk and in the packaged resources: FileManager's Save/Load (plain and hex),
// the atomic replace, MapData::Load/Save through the resource seam and the authoring path,
// refused resource paths, and the data folder. Each test works in its own temporary folder.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/DebugLog.h"
#include "levels/FileManager.h"
#include "levels/LevelFileError.h"
#include "levels/LevelText.h"
#include "levels/ResourceText.h"
#include "tests/levels/BoardRows.h"

namespace tumbrix {
namespace {

namespace fs = std::filesystem;
using test::ExampleBoard;
using test::kExampleText;

// Reads in binary so that comparisons see the exact bytes on disk. A file that cannot be opened
// gives an empty string, so a missing file shows up as a text mismatch.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Creates the parent folders first, because an ofstream does not. The stream is a temporary that
// closes at the end of its statement, so the text is in the file before the caller goes on.
void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Directory iteration has no defined order, so the names are sorted. Tests can then compare the
// whole folder with one expected list, and a stray file makes them fail.
std::vector<std::string> FolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// FileManager::Save takes the saved record and not a board, so tests convert here first.
MapSavedData RecordOf(const MapData& board) {
    MapSavedData record;
    record.ConvertFrom(board);
    return record;
}

// The code under test keeps process-wide settings: log sink, resource root, resource reader,
// document folder and working folder. TearDown resets each of them so that no test depends on
// which one ran before it.
class LevelFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel test processes apart, and the test name keeps tests within
        // one process apart, as in "tumbrix-levels-4711-HexEncodedFilesRoundTrip".
        folder_ =
            fs::temp_directory_path() / ("tumbrix-levels-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by an aborted earlier run may have this name.
        // Tests that list the folder need it to start empty.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // The sink captures this fixture, so it must be taken out again before the fixture is
        // destroyed. Each line is copied into a string because a string_view does not own its
        // text.
        previousSink_ = SetDebugLogSink([this](std::string_view line) { log_.emplace_back(line); });
    }
    void TearDown() override {
        SetDebugLogSink(previousSink_);
        SetResourceRoot("");
        // A reader set by a test may hold references to that test's local variables, which are
        // gone by now, so it must not stay installed.
        SetResourceTextReader(nullptr);
        FileManager::SetDocumentFolder("");
        // A test may have made folder_ the working folder. Stepping out before the removal keeps
        // the process from being left in a deleted folder, where relative paths stop working.
        fs::current_path(fs::temp_directory_path());
        fs::remove_all(folder_);
    }

    fs::path folder_;
    std::vector<std::string> log_;
    std::function<void(std::string_view)> previousSink_;
};

TEST_F(LevelFiles, SaveWritesTheCompactTextAndLoadReadsItBack) {
    const std::string path = (folder_ / "example.json").string();
    FileManager::Save(RecordOf(ExampleBoard()), path, false);
    EXPECT_EQ(ReadFile(path), kExampleText);
    // Loading gives a record, so it is converted back and compared as a board.
    EXPECT_EQ(FileManager::Load(path, false).ToMapData(), ExampleBoard());
    EXPECT_TRUE(FileManager::isFileExit(path));
    EXPECT_FALSE(FileManager::isFileExit(folder_.string()));  // a folder is not a file
    EXPECT_FALSE(FileManager::isFileExit((folder_ / "missing.json").string()));
}

TEST_F(LevelFiles, HexEncodedFilesRoundTrip) {
    const std::string path = (folder_ / "example.hex").string();
    FileManager::Save(RecordOf(ExampleBoard()), path, true);
    const std::string hex = ReadFile(path);
    EXPECT_EQ(hex.substr(0, 6), "7B2262");  // {"b
    // Decodes the file's content without going through Load, so the bytes that Save wrote are
    // checked on their own before both directions are checked together.
    EXPECT_EQ(FileManager::ConverHexToText(hex), kExampleText);
    EXPECT_EQ(FileManager::Load(path, true).ToMapData(), ExampleBoard());

    // The first pair, 7B, is valid and the second is not. The reported offset counts hex digits
    // and not pairs, hence 2. The decoder itself throws std::invalid_argument; Load must turn that
    // into a LevelFileError that carries the path.
    WriteFile(folder_ / "bad.hex", "7B7Q");
    try {
        (void)FileManager::Load((folder_ / "bad.hex").string(), true);
        ADD_FAILURE() << "no error";
    } catch (const LevelFileError& e) {
        EXPECT_EQ(e.Source(), (folder_ / "bad.hex").string());
        EXPECT_NE(e.Problem().find("\"7Q\" at offset 2 is not two hexadecimal digits"), std::string::npos)
            << e.what();
    }
}

TEST_F(LevelFiles, SaveReplacesAtomicallyAndLeavesNoTemporaryFile) {
    const fs::path path = folder_ / "level.json";
    WriteFile(path, "old text");
    FileManager::Save(RecordOf(ExampleBoard()), path.string(), false);
    EXPECT_EQ(ReadFile(path), kExampleText);
    // With level.json as the only entry, whatever temporary file the save used has been renamed or
    // removed.
    EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"level.json"});
}

// A process that has ended: a child that exits at once, waited for.
pid_t EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

TEST_F(LevelFiles, StaleSaveFilesOfEndedProcessesAreRemovedAndNothingElse) {
    const std::string dead = std::to_string(EndedProcess());
    const std::string alive = std::to_string(::getppid());  // the test runner's parent runs on
    const std::string self = std::to_string(::getpid());
    const fs::path victim = folder_ / "victim.txt";
    WriteFile(victim, "keep me");
    const std::vector<std::string> stale = {"Crossing.json.tmp-" + dead + "-1",
                                            "1-Easy/EasyBoard-0004.json.tmp-" + dead + "-12"};
    const std::vector<std::string> kept = {"Crossing.json",
                                           "Other.json.tmp-" + alive + "-1",
                                           "Mine.json.tmp-" + self + "-2",
                                           "notes.tmp-" + dead + "-1",
                                           "Odd.json.tmp-" + dead,
                                           "Odd.json.tmp-x" + dead + "-1",
                                           "victim.txt"};
    for (const std::string& name : stale) WriteFile(folder_ / name, "{");
    for (const std::string& name : kept)
        if (name != "victim.txt") WriteFile(folder_ / name, "{");
    fs::create_symlink(victim, folder_ / ("Planted.json.tmp-" + dead + "-3"));

    EXPECT_EQ(FileManager::RemoveStaleSaveFiles(folder_.string()), 3);
    for (const std::string& name : stale) EXPECT_FALSE(fs::exists(folder_ / name)) << name;
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder_ / ("Planted.json.tmp-" + dead + "-3"))));
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(folder_ / name)) << name;
    EXPECT_EQ(ReadFile(victim), "keep me");
    ASSERT_EQ(log_.size(), 3u);
    EXPECT_NE(log_[0].find("left by a save that did not finish"), std::string::npos) << log_[0];

    EXPECT_EQ(FileManager::RemoveStaleSaveFiles((folder_ / "missing").string()), 0);
}

TEST_F(LevelFiles, SaveIntoAMissingFolderThrowsNamingThePathAndWritesNothing) {
    const std::string path = (folder_ / "no-such-folder" / "level.json").string();
    try {
        FileManager::Save(RecordOf(ExampleBoard()), path, false);
        ADD_FAILURE() << "no error";
    } catch (const LevelFileError& e) {
        EXPECT_EQ(e.Source(), path);
        EXPECT_NE(e.Problem().find("cannot write the file"), std::string::npos) << e.what();
    }
    // Save must not create missing parent folders, nor leave a temporary file in the nearest
    // existing one.
    EXPECT_FALSE(fs::exists(folder_ / "no-such-folder"));
    EXPECT_TRUE(FolderEntries(folder_).empty());
}

TEST_F(LevelFiles, LoadNamesTheFileAndTheProblem) {
    // Returns the problem text so that each case is one comparison. A load that succeeds gives "no
    // error", which then fails that comparison with a readable message.
    const auto problemOf = [](const std::string& path) {
        try {
            (void)FileManager::Load(path, false);
        } catch (const LevelFileError& e) {
            EXPECT_EQ(e.Source(), path);
            return e.Problem();
        }
        return std::string("no error");
    };
    EXPECT_EQ(problemOf((folder_ / "missing.json").string()), "no such file");
    EXPECT_EQ(problemOf(folder_.string()), "not a regular file");
    WriteFile(folder_ / "broken.json", R"({"boardSizeX":2,"boardSizeY":2,"data":[1]})");
    EXPECT_EQ(problemOf((folder_ / "broken.json").string()), "data has 1 entries; a 2 x 2 board needs 4");
    // Too large: refused from the file size, before the text is read.
    fs::resize_file((folder_ / "broken.json"), kMaxLevelTextBytes + 1);
    // The limit is 4194304 bytes, so one more gives 4194305. The file still begins with the broken
    // level from above, so getting the size message shows that the size is checked first.
    EXPECT_NE(problemOf((folder_ / "broken.json").string()).find("the file is 4194305 bytes"),
              std::string::npos);
}

TEST_F(LevelFiles, MapDataLoadReadsThePackagedResource) {
    WriteFile(folder_ / "1-Easy" / "EasyBoard-0000.json", kExampleText);
    SetResourceRoot(folder_.string());
    EXPECT_EQ(ResourceRoot(), folder_.string());

    const std::optional<MapData> board = MapData::Load("1-Easy/EasyBoard-0000");
    ASSERT_TRUE(board.has_value());
    EXPECT_EQ(*board, ExampleBoard());

    EXPECT_FALSE(MapData::Load("1-Easy/EasyBoard-0001").has_value());  // missing: no board
    // A folder with exactly the name that the resource "folder" maps to: the path exists but is
    // not a file, and it counts as missing.
    fs::create_directories(folder_ / "folder.json");
    EXPECT_FALSE(MapData::Load("folder").has_value());  // not a text resource
    // Missing resources are silent; a log line is kept for refused paths.
    EXPECT_TRUE(log_.empty());
}

TEST_F(LevelFiles, BrokenResourceThrowsNamingIt) {
    WriteFile(folder_ / "main.json", R"({"boardSizeX":1,"boardSizeY":1,"data":[5]})");
    SetResourceRoot(folder_.string());
    try {
        (void)MapData::Load("main");
        ADD_FAILURE() << "no error";
    } catch (const LevelFileError& e) {
        // The source is the resource name given to Load, not the path of the file behind it.
        EXPECT_EQ(e.Source(), "resource main");
        EXPECT_NE(e.Problem().find("data entry 0 is 5"), std::string::npos) << e.what();
    }
}

TEST_F(LevelFiles, ResourcePathsThatCouldLeaveTheFolderAreRefused) {
    // A real level outside the resource root that each refused path would reach.
    WriteFile(folder_ / "outside.json", kExampleText);
    WriteFile(folder_ / "root" / "sub" / "inside.json", kExampleText);
    SetResourceRoot((folder_ / "root").string());

    ASSERT_TRUE(MapData::Load("sub/inside").has_value());
    ASSERT_TRUE(MapData::Load("sub/./inside").has_value());  // "." stays inside: allowed
    // A ".." component is enough for refusal, wherever the path would end: "sub/.." only leads
    // back to the root and is still refused. Backslashes, a leading slash and the empty path are
    // refused as well.
    const std::vector<std::string> refused = {
        "../outside",
        "sub/../../outside",
        "sub/..",
        "..",
        "/" + (folder_ / "outside").string(),
        "sub\\..\\..\\outside",
        "",
    };
    for (const std::string& path : refused) {
        // Cleared for each path, so that the count of one below belongs to this path alone.
        log_.clear();
        EXPECT_FALSE(MapData::Load(path).has_value()) << path;
        ASSERT_EQ(log_.size(), 1u) << path;
        EXPECT_NE(log_[0].find("refused resource path \"" + path + "\""), std::string::npos) << log_[0];
    }
    EXPECT_TRUE(IsSafeResourcePath("a..b/..c/d.."));  // ".." only as a whole component
}

TEST_F(LevelFiles, ReplaceableReaderServesResources) {
    std::vector<std::string> asked;
    // The reader notes each path it is asked for, which lets the test tell a refused path from one
    // that was looked up and not found.
    const ResourceTextReader previous =
        SetResourceTextReader([&](const std::string& path) -> std::optional<std::string> {
            asked.push_back(path);
            if (path == "0-BeforeMap/Board-0003") return kExampleText;
            if (path == "big") return std::string(kMaxLevelTextBytes + 1, ' ');
            return std::nullopt;
        });
    EXPECT_FALSE(previous);  // the default reader was in place
    EXPECT_EQ(MapData::Load("0-BeforeMap/Board-0003"), ExampleBoard());
    EXPECT_FALSE(MapData::Load("0-BeforeMap/Board-0004").has_value());
    // The size limit also holds for text from a replaced reader: one byte over it throws, where a
    // missing resource only gives no board.
    EXPECT_THROW((void)MapData::Load("big"), LevelFileError);
    EXPECT_FALSE(MapData::Load("../escape").has_value());  // refused before the reader is asked
    EXPECT_EQ(asked, (std::vector<std::string>{"0-BeforeMap/Board-0003", "0-BeforeMap/Board-0004", "big"}));
}

TEST_F(LevelFiles, MapDataSaveWritesTheAuthoringPathUnderTheWorkingFolder) {
    fs::create_directories(folder_ / "Assets" / "Resources" / "2-Normal");
    // Save builds its path relative to the working folder, so the test has to move into its own
    // folder to keep the source tree untouched.
    fs::current_path(folder_);

    MapData::Save(nullptr, "2-Normal/NormalBoard-0000");  // no board: nothing happens
    EXPECT_TRUE(FolderEntries(folder_ / "Assets" / "Resources" / "2-Normal").empty());

    const MapData board = ExampleBoard();
    MapData::Save(&board, "2-Normal/NormalBoard-0000");
    EXPECT_EQ(ReadFile(folder_ / "Assets" / "Resources" / "2-Normal" / "NormalBoard-0000.json"),
              kExampleText);

    // What the editor saved is what the game loads from the packaged folder.
    SetResourceRoot((folder_ / "Assets" / "Resources").string());
    EXPECT_EQ(MapData::Load("2-Normal/NormalBoard-0000"), board);

    EXPECT_THROW(MapData::Save(&board, "3-Hard/HardBoard-0000"), LevelFileError);  // folder missing
    // Load answers a refused path with no board, but Save throws, so an author does not take a
    // level for saved. Followed literally, the path would end at Assets/escaped.json.
    EXPECT_THROW(MapData::Save(&board, "../escaped"), LevelFileError);
    EXPECT_FALSE(fs::exists(folder_ / "Assets" / "escaped.json"));
}

TEST_F(LevelFiles, ALevelsFolderThatCannotTakeTheSetFolderSaysWhy) {
    // The player's levels folder (set folders made as needed) with a file where "1-Easy" belongs,
    // and, for a user the permissions bind, a folder that is read-only.
    const fs::path levels = folder_ / "levels", readOnly = folder_ / "read-only";
    fs::create_directories(levels);
    std::ofstream(levels / "1-Easy") << "not a folder";
    fs::create_directories(readOnly);
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    const bool permissionsBind = ::access(readOnly.c_str(), W_OK) != 0;  // not so for root
    const struct {
        fs::path folder;
        bool applies;
    } cases[] = {{levels, true}, {readOnly, permissionsBind}};
    for (const auto& c : cases) {
        if (!c.applies) continue;
        SCOPED_TRACE(c.folder.string());
        FileManager::SetAuthoringFolder(c.folder.string());
        try {
            FileManager::SaveResources(RecordOf(ExampleBoard()), "1-Easy/Mine", false);
            ADD_FAILURE() << "no error";
        } catch (const LevelFileError& e) {
            EXPECT_NE(e.Problem().find("cannot make the folder " + (c.folder / "1-Easy").string() + ": "),
                      std::string::npos)
                << e.what();
        }
    }
    FileManager::SetAuthoringFolder("");
    fs::permissions(readOnly, fs::perms::owner_all);
}

TEST_F(LevelFiles, DocumentPathFollowsXdgUnlessOverridden) {
    const char* savedData = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    // Copied because setenv may invalidate the text that getenv returned. Later the pointers only
    // tell whether the variable was set at all.
    const std::string dataCopy = savedData ? savedData : "";
    const std::string homeCopy = savedHome ? savedHome : "";

    ::setenv("XDG_DATA_HOME", "/data/xdg", 1);
    ::setenv("HOME", "/home/player", 1);
    EXPECT_EQ(FileManager::DocumentPath("Capture-1.png"), "/data/xdg/tumbrix/Capture-1.png");
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);  // XDG: a relative value is ignored
    EXPECT_EQ(FileManager::DocumentPath("a"), "/home/player/.local/share/tumbrix/a");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(FileManager::DocumentPath("a"), "/home/player/.local/share/tumbrix/a");
    // The override wins although HOME is still set.
    FileManager::SetDocumentFolder(folder_.string());
    EXPECT_EQ(FileManager::DocumentPath("a"), folder_.string() + "/a");

    // A variable that was unset before is unset again and not set to an empty string, since the
    // two are different states for later code.
    if (savedData)
        ::setenv("XDG_DATA_HOME", dataCopy.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    if (savedHome)
        ::setenv("HOME", homeCopy.c_str(), 1);
    else
        ::unsetenv("HOME");
}

TEST(FileManagerPaths, AddPathJoinsWithSlash) {
    EXPECT_EQ(FileManager::AddPath("1-Easy", "EasyBoard-0000"), "1-Easy/EasyBoard-0000");
    // An empty folder gets no special treatment, so the result starts with a slash.
    EXPECT_EQ(FileManager::AddPath("", "main"), "/main");
}

}  // namespace
}  // namespace tumbrix
