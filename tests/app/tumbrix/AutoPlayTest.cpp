// --autoplay of the tumbrix program, run whole as a subprocess on a level written by the test:
// the stored solution is played through the input layer (mouse, or a finger with --touch), one
// line per roll, the completion line after the level-complete panel's reveal, exit 0; a path that
// does not solve the level, or a missing level, ends with exit 1 and says why.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/MapData.h"
#include "levels/FileManager.h"
#include "levels/MapSavedData.h"
#include "tests/app/tumbrix/RunProgram.h"

namespace tumbrix {
namespace {

namespace fs = std::filesystem;
using testing::kOffscreen;
using testing::ProgramResult;
using testing::RunProgram;

const std::string kProgram = TUMBRIX_PROGRAM;

class AutoPlayRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tumbrix-autoplay-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "Resources/1-Easy");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Easy level 0: a 6 x 3 board, the block of length 2 standing on (0, 1), the goal on (3, 1).
    void WriteLevel(std::vector<std::int32_t> path, const fs::path& file = {}) {
        MapData board;
        board.CreateBoard(6, 3);
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 3; ++y) board.data(x, y) = MapStatus::k_hasGround;
        board.cubeSize = 2;
        board.cubeStartPosition = {0, 1, 0};
        board.cubeFinalPosition = {3, 1, 0};
        board.step = static_cast<std::int32_t>(path.size());
        board.path = std::move(path);
        MapSavedData record;
        record.ConvertFrom(board);
        const fs::path to = file.empty() ? dir / "Resources/1-Easy/EasyBoard-0000.json" : file;
        fs::create_directories(to.parent_path());
        FileManager::Save(record, to.string(), false);
    }
    ProgramResult Run(std::vector<std::string> extra, const std::string& fixedDt = "0.0166667") {
        std::vector<std::string> args = {"--set",
                                         "Easy",
                                         "--level",
                                         "0",
                                         "--autoplay",
                                         "--fixed-dt",
                                         fixedDt,
                                         "--resources",
                                         (dir / "Resources").string(),
                                         "--prefs",
                                         (dir / "prefs").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunProgram(kProgram, args, kOffscreen);
    }
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        return lines;
    }

    fs::path dir;
};

TEST_F(AutoPlayRun, PlaysTheStoredSolutionWithTheMouseAndWithAFinger) {
    WriteLevel({kDirRight, kDirRight});  // (0,1) standing -> along x on (1,1)-(2,1) -> standing on (3,1)
    const std::vector<std::string> expected = {"autoplay: 1-Easy level 0, 2 rolls stored",
                                               "roll 1/2: right -> (1, 1, 1)", "roll 2/2: right -> (3, 1, 0)",
                                               "completed: 2 moves, 3 stars"};
    for (const std::vector<std::string>& mode :
         {std::vector<std::string>{"--headless"}, std::vector<std::string>{"--headless", "--touch"}}) {
        SCOPED_TRACE(mode.back());
        const ProgramResult r = Run(mode);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(Lines(r.out), expected);
    }
}

// The waits count game time: with very short frames a roll animates over hundreds of frames.
TEST_F(AutoPlayRun, PlaysWithVeryShortFixedSteps) {
    WriteLevel({kDirRight, kDirRight});
    for (const char* dt : {"0.0004", "0.0001"}) {
        SCOPED_TRACE(dt);
        const ProgramResult r = Run({"--headless"}, dt);
        EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
        const std::vector<std::string> lines = Lines(r.out);
        ASSERT_FALSE(lines.empty()) << r.err;
        EXPECT_EQ(lines.back(), "completed: 2 moves, 3 stars");
    }
}

TEST_F(AutoPlayRun, PlaysInTheWindowToo) {
    WriteLevel({kDirRight, kDirRight});
    const ProgramResult r = Run({"--window", "640x360"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_FALSE(lines.empty()) << r.err;
    EXPECT_EQ(lines.back(), "completed: 2 moves, 3 stars");
}

TEST_F(AutoPlayRun, ALevelThatDoesNotCompleteOrIsMissingExitsWithOne) {
    WriteLevel({kDirRight});  // rolls, but not onto the goal
    const ProgramResult unsolved = Run({"--headless"});
    EXPECT_EQ(unsolved.exitCode, 1);
    EXPECT_NE(unsolved.out.find("roll 1/1: right -> (1, 1, 1)"), std::string::npos) << unsolved.out;
    EXPECT_NE(unsolved.out.find("autoplay: the level did not complete after 1 rolls"), std::string::npos)
        << unsolved.out;

    fs::remove(dir / "Resources/1-Easy/EasyBoard-0000.json");
    const ProgramResult missing = Run({"--headless"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.out.find("autoplay: no level to play"), std::string::npos) << missing.out;
    EXPECT_NE(missing.err.find("1-Easy/EasyBoard-0000"), std::string::npos)
        << "the log names the file: " << missing.err;
}

// --my-level plays one of the player's own levels (from the per-user data folder) as --set and
// --level play a set's; a name that is none of them is a bad command line naming the ones there.
TEST_F(AutoPlayRun, PlaysAnOwnLevelByItsName) {
    WriteLevel({kDirRight, kDirRight}, dir / "data/tumbrix/levels/Own Crossing.json");
    const std::vector<std::pair<std::string, std::string>> env = {{"XDG_DATA_HOME", (dir / "data").string()}};
    const std::vector<std::string> common = {"--headless",
                                             "--fixed-dt",
                                             "0.0166667",
                                             "--resources",
                                             (dir / "Resources").string(),
                                             "--prefs",
                                             (dir / "prefs").string()};
    std::vector<std::string> args = common;
    for (const char* a : {"--my-level", "Own Crossing", "--autoplay"}) args.push_back(a);
    const ProgramResult r = RunProgram(kProgram, args, env);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Lines(r.out),
              (std::vector<std::string>{"autoplay: my level \"Own Crossing\", 2 rolls stored",
                                        "roll 1/2: right -> (1, 1, 1)", "roll 2/2: right -> (3, 1, 0)",
                                        "completed: 2 moves, 3 stars"}));

    args = common;
    for (const char* a : {"--my-level", "Own", "--autoplay"}) args.push_back(a);
    const ProgramResult missing = RunProgram(kProgram, args, env);
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("no level of yours named \"Own\""), std::string::npos) << missing.err;
    EXPECT_NE(missing.err.find("yours are Own Crossing"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace tumbrix
