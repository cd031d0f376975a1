// tumbrix-levels as a program: each test writes small level files into its own temporary folder,
// runs the built tool (path from the build: TUMBRIX_LEVELS_TOOL) and checks exit codes, stdout
// and stderr. Fixtures are level texts written out in full so each case shows what it breaks.
#include <gtest/gtest.h>

#include "tests/app/tumbrix/RunProgram.h"

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The 3 x 2 example: obstacle at [0, 1], block of length 2 standing at (0, 0), goal lying along x
// at (1, 1), stored solution right, up.
const std::string kExample =
    R"({"boardSizeX":3,"boardSizeY":2,"data":[1,1,1,-1,1,1],"cubeSize":2,)"
    R"("cubeStartPosition":{"x":0,"y":0,"state":0},"cubeFinalPosition":{"x":1,"y":1,"state":1},)"
    R"("step":2,"path":[1,0]})";

// The example with another start, goal, step and path.
std::string Example(const std::string& start, const std::string& goal, int step, const std::string& path) {
    // Start, goal and path are pasted in as raw JSON, so callers pass objects such as
    // {"x":0,"y":0,"state":0} and arrays such as [1,0]. Nothing is checked here, which lets a test
    // build a level that contradicts itself. Board, data and block length stay those of kExample.
    return R"({"boardSizeX":3,"boardSizeY":2,"data":[1,1,1,-1,1,1],"cubeSize":2,"cubeStartPosition":)" +
           start + R"(,"cubeFinalPosition":)" + goal + R"(,"step":)" + std::to_string(step) + R"(,"path":)" +
           path + "}";
}

struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// The newline that ends the output adds no empty last element, so Lines(out).back() is the last
// printed line, the summary in the check tests. Empty text gives an empty vector, on which back()
// must not be called.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Gives each test an empty folder of its own, a way to put level files into it and a way to run
// the tool on them. Write returns the full path, which is then both the argument for Run and the
// prefix expected in the tool's messages.
class LevelsTool : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id plus test name, so tests running side by side do not delete each other's
        // files.
        folder_ =
            fs::temp_directory_path() / ("tumbrix-levels-tool-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string Write(const std::string& name, const std::string& text) {
        const fs::path file = folder_ / name;
        // Creates the folders within the name first, since opening a stream does not:
        // "levels/sub/f-ends-elsewhere.json" needs levels/sub to exist.
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }

    // Runs the built tool with args and collects its exit code and output.
    Result Run(const std::vector<std::string>& args) {
        const tumbrix::testing::ProgramResult run = tumbrix::testing::RunProgram(TUMBRIX_LEVELS_TOOL, args);
        return Result{run.exitCode, run.out, run.err};
    }

    fs::path folder_;
};

// The expected path can be followed by hand. Direction 1 (right) tips the standing block from (0,
// 0) onto cells [1, 0] and [2, 0]; direction 0 (up) then rolls it sideways onto [1, 1] and [2, 1],
// which is the goal lying along x at (1, 1).
TEST_F(LevelsTool, SolveJsonGivesTheExampleSolution) {
    const std::string file = Write("example.json", kExample);
    const Result result = Run({"solve", file, "--json"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const nlohmann::json json =
        nlohmann::json::parse(result.out);  // exactly one object: parse fails otherwise
    ASSERT_TRUE(json.is_object());
    std::vector<std::string> members;
    for (auto it = json.begin(); it != json.end(); ++it) members.push_back(it.key());
    // Sorted because this comparison is about which members exist; their order in the output is
    // checked on the raw text at the end.
    std::sort(members.begin(), members.end());
    EXPECT_EQ(members, (std::vector<std::string>{"budgetExceeded", "log", "nodes", "optimal", "optimalPath",
                                                 "path", "step", "totalSolution"}));
    EXPECT_EQ(json["log"], nlohmann::json::parse(R"(["Start ....","Total Solution : 1"])"));
    EXPECT_EQ(json["totalSolution"], 1);
    EXPECT_EQ(json["step"], 2);
    EXPECT_EQ(json["path"], nlohmann::json::parse("[1,0]"));
    EXPECT_EQ(json["optimal"], 2);
    EXPECT_EQ(json["optimalPath"], nlohmann::json::parse("[1,0]"));
    EXPECT_EQ(json["budgetExceeded"], false);
    ASSERT_TRUE(json["nodes"].is_number_integer());
    // Only a lower bound: the number of expanded nodes depends on how the search goes about its
    // work, so an exact value would tie the test to that.
    EXPECT_GE(json["nodes"].get<int>(), 1);
    // The member order is part of the output: log first, budgetExceeded last.
    EXPECT_EQ(result.out.rfind(R"({"log":)", 0), 0u) << result.out;
    EXPECT_NE(result.out.find(R"("budgetExceeded":false})"), std::string::npos) << result.out;
}

TEST_F(LevelsTool, SolvePrintsLogLinesThenTheResult) {
    const Result result = Run({"solve", Write("example.json", kExample)});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    // An assertion and not an expectation: the checks below index up to lines[6] and would read
    // past the end of a shorter output.
    ASSERT_GE(lines.size(), 7u) << result.out;
    EXPECT_EQ(lines[0], "Start ....");
    EXPECT_EQ(lines[1], "Total Solution : 1");
    EXPECT_EQ(lines[2], "step: 2");
    EXPECT_EQ(lines[3], "path: 1 0");
    EXPECT_EQ(lines[4], "totalSolution: 1");
    // Only the label is fixed; the count after it may change with the search.
    EXPECT_EQ(lines[5].rfind("nodes expanded: ", 0), 0u);
    EXPECT_EQ(lines[6], "optimal: 2 (path: 1 0)");
}

TEST_F(LevelsTool, SolveOfAnUnreachableGoalRunsAndSaysSo) {
    // The goal sits on ground cut off by water.
    const std::string file = Write(
        "cut-off.json",
        R"({"boardSizeX":4,"boardSizeY":1,"data":[1,1,0,1],"cubeSize":2,"cubeStartPosition":{"x":0,"y":0,"state":1},)"
        R"("cubeFinalPosition":{"x":3,"y":0,"state":0},"step":0,"path":[]})");
    const Result result = Run({"solve", file, "--json"});
    // Finding no solution is a valid answer, so the exit code is still 0.
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const nlohmann::json json = nlohmann::json::parse(result.out);
    EXPECT_EQ(json["log"], nlohmann::json::parse(R"(["Start ....","No Solution"])"));
    EXPECT_EQ(json["step"], 0);
    EXPECT_EQ(json["path"], nlohmann::json::array());
    // Null and not 0, because an optimum of 0 would say that the block already stands on the goal.
    EXPECT_TRUE(json["optimal"].is_null());
    EXPECT_TRUE(json["optimalPath"].is_null());

    const Result text = Run({"solve", file});
    EXPECT_NE(text.out.find("optimal: none (the goal cannot be reached from the start)"), std::string::npos)
        << text.out;
}

TEST_F(LevelsTool, SolveWithANodeBudgetReportsIt) {
    // An open 6 x 6 board has very many routes to the far corner; a budget of one node stops the
    // search long before it has found any.
    std::string data;
    // Builds "1,1,...,1" with 36 entries; the comma goes before each entry but the first, as a
    // trailing one would not be valid JSON.
    for (int i = 0; i < 36; ++i) data += i ? ",1" : "1";
    // The file has no step and no path: solve works from the board, the start and the goal alone.
    const std::string file = Write(
        "open.json",
        R"({"boardSizeX":6,"boardSizeY":6,"data":[)" + data +
            R"(],"cubeSize":2,"cubeStartPosition":{"x":0,"y":0,"state":0},"cubeFinalPosition":{"x":5,"y":5,"state":0}})");
    const Result result = Run({"solve", file, "--max-nodes", "1", "--json"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const nlohmann::json json = nlohmann::json::parse(result.out);
    EXPECT_EQ(json["budgetExceeded"], true);
    EXPECT_EQ(json["nodes"], 1);
    EXPECT_EQ(json["totalSolution"], 0);
    EXPECT_TRUE(json["optimal"].is_number_integer());  // the breadth-first optimum is not bounded

    // The same board without the option, to show that the flag above came from the budget and not
    // from the board.
    const Result unbounded = Run({"solve", file, "--json"});
    ASSERT_EQ(unbounded.exitCode, 0) << unbounded.err;
    EXPECT_EQ(nlohmann::json::parse(unbounded.out)["budgetExceeded"], false);

    // Also covers the other way to write the option, with "=" and placed before the file.
    const Result text = Run({"solve", "--max-nodes=1", file});
    EXPECT_NE(text.out.find("budget exceeded: the search stopped after 1 nodes"), std::string::npos)
        << text.out;
}

TEST_F(LevelsTool, SolveErrorsNameTheFileAndTheProblem) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string inStderr;
    };
    // Only the path is made here; the file is never written.
    const std::string missing = (folder_ / "missing.json").string();
    const std::string broken = Write("broken.json", R"({"boardSizeX":3,"boardSizeY":2,"data":[1,1]})");
    const std::string offBoard = Write(
        "off-board.json",
        R"({"boardSizeX":3,"boardSizeY":2,"data":[1,1,1,1,1,1],"cubeSize":2,"cubeStartPosition":{"x":-4,"y":0,"state":0}})");
    // Leaves out cubeSize, which the tool then reads as 0 and refuses as a length.
    const std::string noLength = Write("no-length.json", R"({"boardSizeX":1,"boardSizeY":1,"data":[1]})");
    // Lying along x from (2, 0) the block covers x = 2 and x = 3, while the board ends at x = 2.
    // Unlike the off-board start above, this one is only turned down once the search runs, hence
    // the different message.
    const std::string hanging = Write(
        "hanging.json",  // anchor on the board, block hanging off its right edge
        R"({"boardSizeX":3,"boardSizeY":2,"data":[1,1,1,1,1,1],"cubeSize":2,"cubeStartPosition":{"x":2,"y":0,"state":1}})");
    // Exit code 1 means the level could not be solved as given, 2 that the command line is wrong.
    // Most of the usage cases name the broken file on purpose: they must still end with 2, which
    // shows that the arguments are judged before the file is. "-5" must be taken as the value of
    // --max-nodes and refused as a number, not mistaken for another option.
    const std::vector<Case> cases = {
        {{"solve", missing}, 1, missing + ": no such file"},
        {{"solve", broken}, 1, broken + ": data has 2 entries; a 3 x 2 board needs 6"},
        {{"solve", offBoard}, 1, offBoard + ": the start (-4, 0, 0) is off the 3 x 2 board"},
        {{"solve", noLength}, 1, noLength + ": cubeSize is 0; a block is 1 to 256 cells long"},
        {{"solve", hanging}, 1, hanging + ": the search stopped: "},
        {{"solve"}, 2, "expected one FILE"},
        {{"solve", broken, broken}, 2, "expected one FILE"},
        {{"solve", broken, "--fast"}, 2, "unknown option --fast"},
        {{"solve", broken, "--max-nodes", "many"},
         2,
         "--max-nodes needs a whole number of 0 or more, not 'many'"},
        {{"solve", broken, "--max-nodes", "-5"}, 2, "not '-5'"},
        {{"solve", broken, "--max-nodes"}, 2, "option --max-nodes needs a value"},
        {{"solve", broken, "--json=yes"}, 2, "option --json takes no value"},
        {{}, 2, "usage: tumbrix-levels <command>"},
        {{"solvee"}, 2, "unknown command 'solvee'"},
    };
    for (const Case& c : cases) {
        const Result result = Run(c.args);
        // Puts the expected message into the report of a failing check, since the cases share the
        // same lines of code.
        SCOPED_TRACE(c.inStderr);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_NE(result.err.find(c.inStderr), std::string::npos) << result.err;
        // A failed solve must leave stdout empty, so that a program reading the result from there
        // never gets half of one.
        if (c.exitCode == 1) {
            EXPECT_TRUE(result.out.empty()) << result.out;
        }
    }
}

TEST_F(LevelsTool, HelpEverywhere) {
    // The last case names a file that does not exist: --help must win over reading it.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--help"},
                                               {"solve", "--help"},
                                               {"check", "--help"},
                                               {"show", "--help"},
                                               {"solve", "x.json", "--help"}}) {
        const Result result = Run(args);
        EXPECT_EQ(result.exitCode, 0) << args.front();
        EXPECT_NE(result.out.find("usage: tumbrix-levels"), std::string::npos) << result.out;
        // Help that was asked for goes to stdout, while the usage text after a wrong command line
        // goes to stderr, as the case without arguments in the test above shows.
        EXPECT_TRUE(result.err.empty()) << result.err;
    }
    EXPECT_NE(Run({"check", "--help"}).out.find("--require-optimal"), std::string::npos);
    EXPECT_NE(Run({"solve", "--help"}).out.find("--max-nodes N"), std::string::npos);
}

TEST_F(LevelsTool, CheckReportsOneLinePerProblem) {
    // Each fixture breaks one thing (d is sound but not optimal); a..j are levels, notes.txt is not.
    const std::string start = R"({"x":0,"y":0,"state":0})";
    const std::string goal = R"({"x":1,"y":1,"state":1})";
    Write("levels/a-good.json", kExample);
    // Up from the start would lay the block over the obstacle at [0, 1] and past the top edge, so
    // the first entry already fails.
    Write("levels/b-replay.json", Example(start, goal, 2, "[0,1]"));
    // The start stands on the obstacle itself. One line is expected for this file, so a bad start
    // must not lead to further complaints about the path.
    Write("levels/c-off-ground.json", Example(R"({"x":0,"y":1,"state":0})", goal, 2, "[1,0]"));
    // Right, left, right, up: the first two rolls cancel out, so the path is valid and reaches the
    // goal, but takes 4 rolls where 2 are enough.
    Write("levels/d-longer.json", Example(start, goal, 4, "[1,3,1,0]"));
    // Wrong in two ways at once: 3 does not match the two entries of the path, and it is more than
    // the optimum of 2. The first is a problem, the second only a note.
    Write("levels/e-step.json", Example(start, goal, 3, "[1,0]"));
    // One roll to the right ends lying at (1, 0), a row below the goal.
    Write("levels/sub/f-ends-elsewhere.json", Example(start, goal, 1, "[1]"));
    Write(
        "levels/sub/g-long-data.json",
        R"({"boardSizeX":3,"boardSizeY":1,"data":[1,1,1,1],"cubeSize":2,"cubeStartPosition":{"x":0,"y":0,"state":0},)"
        R"("cubeFinalPosition":{"x":1,"y":0,"state":1},"step":1,"path":[1]})");
    // The goal covers [1, 0] and [2, 0], and the latter is water. That one fault shows up three
    // times: the goal is not on ground, the roll onto it is not allowed, and no other route
    // exists.
    Write(
        "levels/sub/h-goal-water.json",
        R"({"boardSizeX":3,"boardSizeY":1,"data":[1,1,0],"cubeSize":2,"cubeStartPosition":{"x":0,"y":0,"state":0},)"
        R"("cubeFinalPosition":{"x":1,"y":0,"state":1},"step":1,"path":[1]})");
    Write("levels/sub/i-broken.json", "{\"boardSizeX\":3,");
    Write("levels/sub/j-not-a-roll.json", Example(start, goal, 2, "[7,0]"));
    Write("levels/notes.txt", "not a level");
    // Ends in a slash so that dir + name gives exactly the path the tool prints; the folder is
    // passed to the tool in this form too.
    const std::string dir = (folder_ / "levels").string() + "/";

    // Compares the whole output line by line, so an extra or missing message fails as surely as a
    // wrong one.
    const auto expectLines = [&](const Result& result, const std::vector<std::string>& expected) {
        const std::vector<std::string> lines = Lines(result.out);
        // A failed assertion leaves only this lambda, before the loop can index past the shorter
        // list; the test itself goes on.
        ASSERT_EQ(lines.size(), expected.size()) << result.out;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // The JSON parser's own wording follows "not valid JSON: "; only the start is fixed here.
            if (expected[i].ends_with("not valid JSON: "))
                EXPECT_EQ(lines[i].rfind(expected[i], 0), 0u) << lines[i];
            else
                EXPECT_EQ(lines[i], expected[i]);
        }
    };
    // The good file prints nothing, and the rest come in the order of their paths, with the
    // subfolder last. The totals add up as one problem each for b, c, e, f, g, i and j plus three
    // for h, which makes 10 problems in 8 files. The 2 not optimal are d and e, whose notes do not
    // count as problems.
    const Result result = Run({"check", dir});
    EXPECT_EQ(result.exitCode, 1);
    expectLines(
        result,
        {
            dir + "b-replay.json: path entry 0 (up) from (0, 0, 0) is not an allowed roll",
            dir + "c-off-ground.json: the start (0, 1, 0) is not on ground: cell [0, 1] holds an obstacle",
            dir + "d-longer.json: note: step is 4; the shortest solution has 2 rolls (path 1 0)",
            dir + "e-step.json: step is 3 but path has 2 entries",
            dir + "e-step.json: note: step is 3; the shortest solution has 2 rolls (path 1 0)",
            dir + "sub/f-ends-elsewhere.json: the path ends at (1, 0, 1), not on the goal (1, 1, 1)",
            dir + "sub/g-long-data.json: data has 4 entries; the 3 x 1 board has 3 cells",
            dir + "sub/h-goal-water.json: the goal (1, 0, 1) is not on ground: cell [2, 0] is water",
            dir + "sub/h-goal-water.json: path entry 0 (right) from (0, 0, 0) is not an allowed roll",
            dir + "sub/h-goal-water.json: the goal cannot be reached from the start",
            dir + "sub/i-broken.json: not valid JSON: ",
            dir + "sub/j-not-a-roll.json: path entry 0 is 7, not a direction (0 up, 1 right, 2 down, 3 left)",
            "checked 10 level files: 10 problems in 8 files, 2 not optimal",
        });

    // With the option the two notes turn into problems: one for d and two for e, 3 in all. The
    // "note: " prefix disappears, and so does the "not optimal" count in the summary.
    const Result strict = Run({"check", "--require-optimal", dir + "d-longer.json", dir + "e-step.json"});
    EXPECT_EQ(strict.exitCode, 1);
    expectLines(strict, {
                            dir + "d-longer.json: step is 4; the shortest solution has 2 rolls (path 1 0)",
                            dir + "e-step.json: step is 3 but path has 2 entries",
                            dir + "e-step.json: step is 3; the shortest solution has 2 rolls (path 1 0)",
                            "checked 2 level files: 3 problems in 2 files",
                        });
}

TEST_F(LevelsTool, CheckNamesMembersTheGameReadsAsZeroOrPassesOver) {
    // Each reads as a level (the game takes what is missing as 0 or empty and ignores names it does
    // not know, keeping the last of two), and the check names every such member.
    const std::string goal = R"({"x":1,"y":1,"state":1})";
    struct Case {
        const char* file;
        std::string text;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"misspelt.json",
         Example(R"({"x":0,"y":0,"sate":0})", goal, 2, "[1,0]"),
         {"member \"cubeStartPosition.sate\" is not a level member; the game ignores it (is it a misspelt "
          "\"state\"?)",
          "member \"cubeStartPosition.state\" is missing; the game reads it as 0"}},
        {"empty-start.json",
         Example("{}", goal, 2, "[1,0]"),
         {"member \"cubeStartPosition.x\" is missing; the game reads it as 0",
          "member \"cubeStartPosition.y\" is missing; the game reads it as 0",
          "member \"cubeStartPosition.state\" is missing; the game reads it as 0"}},
        {"repeated.json",
         R"({"boardSizeX":3,"boardSizeY":2,"data":[1,1,1,-1,1,1],"cubeSize":2,"cubeSize":2,)"
         R"("cubeStartPosition":{"x":0,"y":0,"state":0,"x":0},"cubeFinalPosition":{"x":1,"y":1,"state":1},)"
         R"("step":2,"path":[1,0],"Path":[1,0],"author":"me"})",
         {"member \"cubeSize\" appears more than once; the game reads the last",
          "member \"cubeStartPosition.x\" appears more than once; the game reads the last",
          "member \"Path\" is not a level member; the game ignores it",
          "member \"author\" is not a level member; the game ignores it"}},
        {"long-name.json",
         R"({"boardSizeX":3,"boardSizeY":2,"data":[1,1,1,-1,1,1],"cubeSize":2,)"
         R"("cubeStartPosition":{"x":0,"y":0,"state":0},"cubeFinalPosition":{"x":1,"y":1,"state":1},)"
         R"("step":2,"path":[1,0],")" +
             std::string(39, 'n') + "\u00e9" + std::string(60, 'n') + R"(":1})",
         {"member \"" + std::string(39, 'n') + "...\" is not a level member; the game ignores it"}},
        {"no-route.json",
         R"({"boardSizeX":3,"boardSizeY":2,"data":[1,1,1,-1,1,1],"cubeSize":2,)"
         R"("cubeStartPosition":{"x":1,"y":0,"state":0},"cubeFinalPosition":{"x":1,"y":0,"state":0}})",
         {"member \"step\" is missing; the game reads it as 0",
          "member \"path\" is missing; the game reads it as empty"}},
    };
    for (const Case& c : cases) {
        const std::string file = Write(c.file, c.text);
        const Result result = Run({"check", file});
        EXPECT_EQ(result.exitCode, 1) << c.file << "\n" << result.out;
        std::vector<std::string> expected;
        for (const std::string& line : c.lines) expected.push_back(file + ": " + line);
        expected.push_back("checked 1 level file: " + std::to_string(c.lines.size()) + " problem" +
                           (c.lines.size() == 1 ? "" : "s") + " in 1 file");
        EXPECT_EQ(Lines(result.out), expected) << c.file;
    }
}

TEST_F(LevelsTool, CheckPassesSoundLevelsAndNotesALongerStepOnly) {
    const std::string good = Write("good.json", kExample);
    const std::string longer = Write(
        "longer.json", Example(R"({"x":0,"y":0,"state":0})", R"({"x":1,"y":1,"state":1})", 4, "[1,3,1,0]"));
    // The output is compared in full: a sound level adds no line of its own, and "1 level file" is
    // singular while the zeros take the plural.
    Result result = Run({"check", good});
    EXPECT_EQ(result.exitCode, 0) << result.out;
    EXPECT_EQ(result.out, "checked 1 level file: 0 problems in 0 files\n");
    // A longer step alone is noted and counted but leaves the exit code at 0; the strict run below
    // turns the same file into a failure.
    result = Run({"check", good, longer});
    EXPECT_EQ(result.exitCode, 0) << result.out;
    EXPECT_EQ(Lines(result.out).back(), "checked 2 level files: 0 problems in 0 files, 1 not optimal");
    // The option follows the file here and precedes it in other tests, so both orders must work.
    EXPECT_EQ(Run({"check", longer, "--require-optimal"}).exitCode, 1);
    EXPECT_EQ(Run({"check", good, "--require-optimal"}).exitCode, 0);
}

TEST_F(LevelsTool, CheckOfAResourceFolderSkipsOtherJsonButNotBrokenLevels) {
    Write("res/1-Easy/EasyBoard-0000.json", kExample);
    // A valid JSON object that is no level. It is skipped and counted apart, and does not fail
    // even the strict check.
    Write("res/Localization.json", R"({"k_yes":{"English":"Yes","Chinese1":"是","Chinese2":"是"}})");
    const std::string dir = (folder_ / "res").string();
    Result result = Run({"check", "--require-optimal", dir});
    EXPECT_EQ(result.exitCode, 0) << result.out;
    EXPECT_EQ(result.out, "checked 1 level file: 0 problems in 0 files; skipped 1 other JSON file\n");

    // Cut off in the middle of an object. Text that does not parse cannot be told apart from a
    // damaged level, so both this file and notes.json must be reported and not skipped.
    const std::string broken = Write("res/1-Easy/EasyBoard-0001.json", R"({"boardSizeX":3,)");
    const std::string stray = Write("res/notes.json", "not json at all");
    result = Run({"check", dir});
    EXPECT_EQ(result.exitCode, 1) << result.out;
    EXPECT_NE(result.out.find(broken + ": "), std::string::npos) << result.out;
    EXPECT_NE(result.out.find(stray + ": "), std::string::npos) << "unparseable JSON is never skipped";
    // The 3 are the good board, the cut-off board and notes.json; the localization file is the one
    // skipped.
    EXPECT_EQ(Lines(result.out).back(),
              "checked 3 level files: 2 problems in 2 files; skipped 1 other JSON file");

    // Deep nesting stops both the sorting of the folder and the reader at the nesting limit.
    const std::string brackets = Write("res/brackets.json", std::string((4u << 20) - 1, '['));
    // Balanced and valid JSON, unlike the file above: it is refused for its depth alone, 100
    // arrays inside one object.
    const std::string deep =
        Write("res/deep.json", R"({"extra":)" + std::string(100, '[') + std::string(100, ']') + "}");
    result = Run({"check", dir});
    EXPECT_NE(result.out.find(brackets + ": JSON nesting is deeper than 16 levels"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find(deep + ": JSON nesting is deeper than 16 levels"), std::string::npos)
        << result.out;
    // The folder still holds the earlier files, so the totals grow from 3 files with 2 problems to
    // 5 with 4.
    EXPECT_EQ(Lines(result.out).back(),
              "checked 5 level files: 4 problems in 4 files; skipped 1 other JSON file");
}

TEST_F(LevelsTool, CheckNamesAMissingPathAndRefusesBadUsage) {
    const std::string missing = (folder_ / "nowhere").string();
    const Result result = Run({"check", missing});
    EXPECT_EQ(result.exitCode, 1);
    // The missing path counts as one problem in one file although no level was checked, so a
    // mistyped folder cannot pass as a clean result.
    EXPECT_EQ(result.out, missing + ": no such file or folder\nchecked 0 level files: 1 problem in 1 file\n");
    EXPECT_EQ(Run({"check"}).exitCode, 2);
    // The path is missing here as well, yet the code is 2 and not 1: the unknown option is found
    // first.
    EXPECT_EQ(Run({"check", missing, "--optimal"}).exitCode, 2);
}

// The example: the block can only roll right onto (1, 0)-(2, 0) and up onto the goal; three
// positions in a line, so no decision, no cycle, and both players get there; no cell of it is
// narrow, and two rolls leave no room for the other ideas.
TEST_F(LevelsTool, ShowDrawsTheExampleBoard) {
    const std::string file = Write("example.json", kExample);
    const Result result = Run({"show", file});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(
        result.out,
        file +
            ": 3 x 2 board, block of length 2\n"
            " 1 | o G G\n"
            " 0 | S # #\n"
            "   +------\n"
            "     0 1 2\n"
            "start: (0, 0) standing\n"
            "goal:  (1, 1) lying along x\n"
            "stored solution: step 2, path 1 0 (right up)\n"
            "measures: optimum 2, decisions 0 (density 0.00, longest quiet run 2), traps 0, "
            "cycles 0, greedy 100 %, e-greedy 100 %, ground-reading 100 %\n"
            "costly decisions: 0 (longest run without one or a trap 2), route coverage 100 % of the ground\n"
            "ideas: narrow cells the route must stand on 0, must cross lying 0; the route turns on: none of "
            "them\n"
            "legend: . water  # ground  o obstacle  S start  G goal  * start and goal\n");
}

TEST_F(LevelsTool, ShowMarksPlacementsAndNumbersWideBoards) {
    // 12 x 1: start and goal share cell [3, 0]; the goal hangs over water at [4, 0]; a hole at [11, 0].
    const std::string file =
        Write("wide.json",
              R"({"boardSizeX":12,"boardSizeY":1,"data":[1,1,1,1,0,-1,1,1,1,1,1,0],"cubeSize":2,)"
              R"("cubeStartPosition":{"x":3,"y":0,"state":0},"cubeFinalPosition":{"x":3,"y":0,"state":1}})");
    // A goal that hangs over water does not make show fail: it draws what the file holds and adds
    // the remark to the goal's line.
    const Result result = Run({"show", file});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // From column 10 on, the tens stand in a line above the units, so columns 10 and 11 read as 1
    // over 0 and 1 over 1. The goal's mark hides the water at [4, 0], which is why the remark
    // names the cell. The file has no stored path, shown as "none", and no line of measures is
    // expected for this level.
    EXPECT_EQ(result.out, file +
                              ": 12 x 1 board, block of length 2\n"
                              " 0 | # # # * G o # # # # # .\n"
                              "   +------------------------\n"
                              "                         1 1\n"
                              "     0 1 2 3 4 5 6 7 8 9 0 1\n"
                              "start: (3, 0) standing\n"
                              "goal:  (3, 0) lying along x  (not on ground: cell [4, 0] is water)\n"
                              "stored solution: none (step 0)\n"
                              "legend: . water  # ground  o obstacle  S start  G goal  * start and goal\n");
}

TEST_F(LevelsTool, ShowNamesTheFileOnError) {
    const std::string missing = (folder_ / "missing.json").string();
    const Result result = Run({"show", missing});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find(missing + ": no such file"), std::string::npos) << result.err;
    // Without a file the command line itself is wrong, hence 2 where the missing file gave 1.
    EXPECT_EQ(Run({"show"}).exitCode, 2);
}

}  // namespace

namespace {

// The game's English sentence for a key, from the packaged localization table.
std::string GameSentence(const std::string& key) {
    const char* source = std::getenv("TUMBRIX_SOURCE_DIR");
    std::ifstream file(fs::path(source != nullptr ? source : ".") / "Assets/Resources/Localization.json");
    return nlohmann::json::parse(file).at(key).at("English").get<std::string>();
}

TEST_F(LevelsTool, CodeThenDecodeGivesTheSameLevelFileAndItsName) {
    const std::string file = Write("Crossing.json", kExample);
    const Result code = Run({"code", file});
    ASSERT_EQ(code.exitCode, 0) << code.err;
    ASSERT_EQ(Lines(code.out).size(), 1u);
    const std::string shared = Lines(code.out).front();
    EXPECT_EQ(shared.find_first_not_of("0123456789ABCDEF"), std::string::npos) << shared;

    const std::string copy = (folder_ / "copy.json").string();
    const Result decoded = Run({"decode", shared, "--out", copy});
    ASSERT_EQ(decoded.exitCode, 0) << decoded.err;
    EXPECT_EQ(decoded.out, "wrote " + copy + ": level \"Crossing\"\n");
    std::ifstream in(copy, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kExample) << "byte for byte the file";

    // Without --out the level goes to stdout; a file already there is kept unless --force.
    const Result printed = Run({"decode", shared});
    EXPECT_EQ(printed.out, kExample + "\n");
    EXPECT_EQ(printed.err, "level \"Crossing\"\n");
    EXPECT_EQ(Run({"decode", shared, "--out", copy}).exitCode, 1);
    EXPECT_EQ(Run({"decode", shared, "--out", copy, "--force"}).exitCode, 0);
    const Result renamed = Run({"code", file, "--name", "Über den Fluss"});
    EXPECT_EQ(Run({"decode", Lines(renamed.out).front()}).err, "level \"Über den Fluss\"\n");

    // A code from before names and check values: the level file's text in hexadecimal.
    std::string oldCode;
    for (const unsigned char c : kExample) {
        static const char* digits = "0123456789ABCDEF";
        oldCode += digits[c >> 4];
        oldCode += digits[c & 15];
    }
    const Result old = Run({"decode", oldCode});
    EXPECT_EQ(old.exitCode, 0) << old.err;
    EXPECT_EQ(old.out, kExample + "\n");
}

TEST_F(LevelsTool, DecodeRefusesADamagedCodeWithTheGamesSentence) {
    const std::string shared = Lines(Run({"code", Write("Crossing.json", kExample)}).out).front();
    std::string typo = shared;
    typo[typo.size() / 3] = typo[typo.size() / 3] == '7' ? '8' : '7';
    const std::string sentence = "tumbrix-levels decode: " + GameSentence("k_codeDamaged");
    for (const std::string& bad : {typo, shared.substr(0, shared.size() - 2), std::string("hello")}) {
        const Result result = Run({"decode", bad, "--out", (folder_ / "never.json").string()});
        EXPECT_EQ(result.exitCode, 1) << bad;
        EXPECT_EQ(Lines(result.err).front(), sentence) << result.err;
        EXPECT_EQ(result.out, "");
    }
    EXPECT_FALSE(fs::exists(folder_ / "never.json"));

    // A sound code whose level cannot be played: the game's reason, and no code made for it.
    const std::string unreachable =
        Write("walled.json",
              R"({"boardSizeX":5,"boardSizeY":1,"data":[1,1,0,1,1],"cubeSize":2,)"
              R"("cubeStartPosition":{"x":0,"y":0,"state":0},"cubeFinalPosition":{"x":4,"y":0,"state":0},)"
              R"("step":0,"path":[]})");
    const Result refused = Run({"code", unreachable});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(Lines(refused.err).front(), "tumbrix-levels code: " + GameSentence("k_levelUnplayable") + " " +
                                              GameSentence("k_whyNoRoute"));
    EXPECT_EQ(Run({"decode"}).exitCode, 2);
    EXPECT_EQ(Run({"code", unreachable, "--name", "..."}).exitCode, 2);
}

}  // namespace
