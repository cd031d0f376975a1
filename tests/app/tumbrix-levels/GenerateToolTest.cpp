// tumbrix-levels generate as a program: one board from a seed (printed, written, the same twice,
// and accepted by check --require-optimal), a small sets file written under its level names,
// and usage errors. Runs the built tool (TUMBRIX_LEVELS_TOOL) in a temporary folder.
#include <gtest/gtest.h>

#include "tests/app/tumbrix/RunProgram.h"

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The exit code starts at -1, so a Result that Run has not filled cannot pass for a success.
struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Binary mode keeps the bytes as they are on disk, which the comparison of two generated boards
// relies on. A file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class GenerateTool : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name together keep tests that run at the same time in
        // separate folders.
        folder_ =
            fs::temp_directory_path() / ("tumbrix-generate-tool-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a killed run with the same process id may have left behind; TearDown would
        // not have run for it.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Runs the built tool with args and collects its exit code and output.
    Result Run(const std::vector<std::string>& args) {
        const tumbrix::testing::ProgramResult run = tumbrix::testing::RunProgram(TUMBRIX_LEVELS_TOOL, args);
        return Result{run.exitCode, run.out, run.err};
    }

    fs::path folder_;
};

TEST_F(GenerateTool, OneBoardFromASeedIsReproducibleAndPassesTheStrictCheck) {
    const std::string a = (folder_ / "a.json").string(), b = (folder_ / "b.json").string();
    const std::vector<std::string> options = {"generate", "--seed",      "7",   "--optimum",
                                              "8-11",     "--obstacles", "0.4", "--iterations",
                                              "1500",     "--shapes"};
    // The two runs differ only in the file they write, so any difference between the boards would
    // come from the generator and not from its options.
    std::vector<std::string> first = options, second = options;
    first.insert(first.end(), {"--out", a});
    second.insert(second.end(), {"--out", b});
    const Result one = Run(first);
    ASSERT_EQ(one.exitCode, 0) << one.err;
    EXPECT_NE(one.out.find("optimum: "), std::string::npos) << one.out;
    // "Start ...." is the first line of the solver's log, which solve does print; generate must
    // keep it off stdout.
    EXPECT_EQ(one.out.find("Start ...."), std::string::npos)
        << "the search's log is not the command's output";
    ASSERT_EQ(Run(second).exitCode, 0);
    // Compared byte for byte, so member order and spacing must repeat as well as the board itself.
    EXPECT_EQ(ReadFile(a), ReadFile(b));
    EXPECT_EQ(ReadFile(a).front(), '{');

    // With --require-optimal a stored step longer than the shortest solution counts as a problem,
    // so exit code 0 also shows that the generated solution is a shortest one.
    const Result check = Run({"check", "--require-optimal", a});
    EXPECT_EQ(check.exitCode, 0) << check.out;
}

TEST_F(GenerateTool, SetsFileWritesEveryLevelUnderItsName) {
    const fs::path sets = folder_ / "sets.json";
    std::ofstream(sets) << R"({"sets": [
        {"set": "Hard", "seed": 3, "groups": [{"count": 10, "width": [5, 6], "height": [4, 5], "optimum": [8, 12], "iterations": 300, "attempts": 3}]},
        {"set": "VeryHard", "groups": [{"rows": [".###", "S###", ".#GG"]},
          {"count": 9, "width": [5, 6], "height": [4, 5], "optimum": [6, 10], "iterations": 300, "attempts": 3}]}],
      "main": {"rows": ["########", "########", "########", "#G###o##", "########", "########", ".S######"]}})";
    const fs::path out = folder_ / "Resources";
    const fs::path table = folder_ / "table.md";
    const Result result = Run({"generate", "--sets", sets.string(), "--out", out.string(), "--jobs", "2",
                               "--table", table.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    for (const char* name :
         {"3-Hard/HardBoard-0000.json", "3-Hard/HardBoard-0009.json", "4-VeryHard/VeryHardBoard-0000.json",
          "4-VeryHard/VeryHardBoard-0009.json", "main.json"}) {
        EXPECT_TRUE(fs::is_regular_file(out / name)) << name;
    }
    EXPECT_NE(ReadFile(table).find("### 4-VeryHard"), std::string::npos);
    const Result check = Run({"check", "--require-optimal", out.string()});
    EXPECT_EQ(check.exitCode, 0) << check.out;
}

TEST_F(GenerateTool, RefusesBadArgumentsAndBadSetsFiles) {
    EXPECT_EQ(Run({"generate", "--help"}).exitCode, 0);
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    };
    const fs::path bad = folder_ / "bad.json";
    std::ofstream(bad) << R"({"sets": [{"set": "Hard", "groups": []}]})";
    // Exit code 2 stands for a wrong command line and 1 for a well-formed command that fails. The
    // same bad sets file gives 2 without --out and 1 with it, so the missing option is reported
    // before the file's contents matter. The last case asks for an optimum of 500 to 600 rolls but
    // allows one short attempt, so no board is found.
    for (const Case& c :
         {Case{{"generate", "--width", "9-3"}, 2}, Case{{"generate", "--block", "0"}, 2},
          Case{{"generate", "--obstacles", "1.5"}, 2}, Case{{"generate", "stray"}, 2},
          Case{{"generate", "--sets", bad.string()}, 2},
          Case{{"generate", "--sets", bad.string(), "--out", folder_.string()}, 1},
          Case{{"generate", "--sets", (folder_ / "missing.json").string(), "--out", folder_.string()}, 1},
          Case{{"generate", "--optimum", "500-600", "--iterations", "10", "--attempts", "1"}, 1}}) {
        const Result result = Run(c.args);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.args.back() << "\n" << result.err;
        EXPECT_FALSE(result.err.empty()) << c.args.back();
    }
}

}  // namespace

namespace {

// tumbrix-levels daily: a date's level file, the same bytes twice, one that the strict check
// accepts and the game's loader reads; another date gives another file; a date that is not one
// is a usage error.
TEST_F(GenerateTool, DailyWritesTheSameFileForTheSameDate) {
    const fs::path a = folder_ / "a.json", b = folder_ / "b.json", other = folder_ / "other.json";
    const Result first = Run({"daily", "2027-01-04", "--out", a.string()});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_NE(first.out.find("daily level of 2027-01-04"), std::string::npos) << first.out;
    ASSERT_EQ(Run({"daily", "2027-01-04", "--out", b.string()}).exitCode, 0);
    EXPECT_EQ(ReadFile(a), ReadFile(b));
    ASSERT_EQ(Run({"daily", "2027-01-05", "--out", other.string()}).exitCode, 0);
    EXPECT_NE(ReadFile(a), ReadFile(other));
    const Result check = Run({"check", "--require-optimal", a.string(), other.string()});
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err;

    for (const std::vector<std::string>& args : {std::vector<std::string>{"daily"},
                                                 {"daily", "2027-02-29"},
                                                 {"daily", "4 January"},
                                                 {"daily", "2027-01-04", "2027-01-05"}}) {
        const Result result = Run(args);
        EXPECT_EQ(result.exitCode, 2) << args.back();
        EXPECT_FALSE(result.err.empty()) << args.back();
    }
    EXPECT_EQ(Run({"daily", "--help"}).exitCode, 0);
}

}  // namespace

namespace {

// tumbrix-levels measure: a row per level, in name order, and the line on them as a set; a file
// that is not a level is a problem, no operand a usage error.
TEST_F(GenerateTool, MeasurePrintsARowPerLevelAndTheSetLine) {
    const fs::path levels = folder_ / "levels";
    fs::create_directories(levels);
    ASSERT_EQ(Run({"daily", "2027-01-05", "--out", (levels / "b.json").string()}).exitCode, 0);
    ASSERT_EQ(Run({"daily", "2027-01-04", "--out", (levels / "a.json").string()}).exitCode, 0);
    const Result result = Run({"measure", levels.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::size_t a = result.out.find("\na | "), b = result.out.find("\nb | ");
    ASSERT_NE(a, std::string::npos) << result.out;
    ASSERT_NE(b, std::string::npos) << result.out;
    EXPECT_LT(a, b) << "name order";
    EXPECT_NE(result.out.find("Set: density "), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("rank correlation -."), std::string::npos) << "two levels: no correlation";
    // The four players' figures per row, and per set their correlations and spikes.
    EXPECT_NE(result.out.find("| look-ahead\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("e-greedy/wall-reading -,"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("orientation-blind/look-ahead -."), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("\nSpikes ("), std::string::npos) << result.out;

    // Each folder is a set of its own, in the order named.
    const fs::path more = folder_ / "more";
    fs::create_directories(more);
    ASSERT_EQ(Run({"daily", "2027-01-06", "--out", (more / "c.json").string()}).exitCode, 0);
    const Result two = Run({"measure", more.string(), levels.string()});
    ASSERT_EQ(two.exitCode, 0) << two.err;
    const std::size_t first = two.out.find("set more\n"), second = two.out.find("set levels\n");
    ASSERT_NE(first, std::string::npos) << two.out;
    ASSERT_NE(second, std::string::npos) << two.out;
    EXPECT_LT(first, second);
    EXPECT_LT(first, two.out.find("\nc | "));
    EXPECT_LT(two.out.find("\nc | "), second);

    std::ofstream(levels / "c.json") << "{\"boardSizeX\": 2}";
    EXPECT_EQ(Run({"measure", levels.string()}).exitCode, 1);
    EXPECT_EQ(Run({"measure"}).exitCode, 2);
}

}  // namespace
