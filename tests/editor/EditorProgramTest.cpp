// The tumbrix-editor program run whole as a child process: help and version, bad command lines
// refused with exit code 2, a headless run that opens the level named by --level, the warning
// line naming the player's levels folder when the working folder has no Assets/Resources (as
// when installed), and a window run's screenshot.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/tumbrix/RunProgram.h"

namespace tumbrix {
namespace {

using testing::kOffscreen;
using testing::ProgramResult;
using testing::RunProgram;

// Fixed by a macro when the tests are compiled, and handed to RunProgram as the program to start.
const std::string kProgram = TUMBRIX_EDITOR_PROGRAM;
// Only the start of the warning line; the folder follows it. One test expects no such line and
// another exactly one.
const char* kWarning = "tumbrix-editor: levels are saved to ";

// A fresh working folder for the child, entered for the test's lifetime.
class WorkingFolder {
public:
    // mkdtemp writes the finished name over the six X characters, so the pattern has to be a
    // writable string and is read back after the call. The old folder is noted before the change,
    // since the destructor returns to it.
    WorkingFolder() {
        std::string pattern =
            (std::filesystem::path(::testing::TempDir()) / "tumbrix-editor-run-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        path_ = pattern;
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
    // Goes back before deleting, so the process does not stand in a folder that is gone. The
    // error_code forms report failure without throwing, which a destructor must not do.
    ~WorkingFolder() {
        std::error_code ec;
        std::filesystem::current_path(previous_, ec);
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_, previous_;
};

TEST(EditorProgram, HelpAndVersionGoToStdoutAndSucceed) {
    const ProgramResult help = RunProgram(kProgram, {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // Searching backwards from position 0 can only match at the very start, so this means "begins
    // with".
    EXPECT_EQ(help.out.rfind("usage: tumbrix-editor [options]", 0), 0u) << help.out;
    for (const char* option :
         {"--level NAME", "--headless", "--frames N", "--screenshot FILE", "--window WxH", "--prefs DIR",
          "--resources DIR", "--help", "--version", "repository root"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    const ProgramResult version = RunProgram(kProgram, {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // The macro has to be a string literal, because it is joined to its neighbours at compile
    // time. The whole output is compared, newline included.
    EXPECT_EQ(version.out, "tumbrix-editor " TUMBRIX_VERSION "\n");
}

TEST(EditorProgram, BadCommandLinesExitWithTwo) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--scene", "GameScene"},
                                                 std::vector<std::string>{"--level", "../../etc/passwd"},
                                                 std::vector<std::string>{"--frames", "0"}}) {
        const ProgramResult r = RunProgram(kProgram, args, kOffscreen);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_EQ(r.err.rfind("tumbrix-editor: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find("(tumbrix-editor --help lists the options)"), std::string::npos) << r.err;
        // A run that opens the editor prints a "scene:" line, so its absence shows that the
        // program stopped before that.
        EXPECT_TRUE(r.ErrLinesStartingWith("scene:").empty());
    }
}

TEST(EditorProgram, AHeadlessRunOpensTheEditorOnTheNamedLevel) {
    WorkingFolder folder;
    const std::filesystem::path resources = folder.path() / "Assets" / "Resources";
    std::filesystem::create_directories(resources / "1-Easy");
    // A broken level, so the editor says which level it opened.
    std::ofstream(resources / "1-Easy" / "EasyBoard-0003.json") << "{\"boardSizeX\":";
    // The frame limit is what ends the run.
    const ProgramResult r = RunProgram(kProgram, {"--headless", "--frames", "5", "--resources",
                                                  resources.string(), "--level", "1-Easy/EasyBoard-0003"});
    // A level that cannot be read is no failure of the program: it reports the level, starts a new
    // board and exits with 0.
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.ErrLinesStartingWith("scene:"), std::vector<std::string>{"scene: MapEditor"}) << r.err;
    EXPECT_TRUE(r.ErrLinesStartingWith(kWarning).empty()) << r.err;
    EXPECT_NE(r.out.find("1-Easy/EasyBoard-0003"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("; a new board instead"), std::string::npos) << r.out;
}

TEST(EditorProgram, OutsideARepositoryItSavesToThePlayersLevelsFolder) {
    WorkingFolder folder;
    const std::string dataHome = (folder.path() / "data").string();
    // No --resources is given and the fresh folder has no Assets/Resources, so the levels folder
    // is derived from XDG_DATA_HOME, which is set for the child to keep the real one out of the
    // test.
    const ProgramResult r =
        RunProgram(kProgram, {"--headless", "--frames", "2"}, {{"XDG_DATA_HOME", dataHome}});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> lines = r.ErrLinesStartingWith(kWarning);
    ASSERT_EQ(lines.size(), 1u) << r.err;
    EXPECT_NE(lines[0].find(dataHome + "/tumbrix/levels"), std::string::npos) << lines[0];
}

TEST(EditorProgram, AWindowRunWritesItsScreenshot) {
    WorkingFolder folder;
    const std::filesystem::path shot = folder.path() / "editor.png";
    const ProgramResult r =
        RunProgram(kProgram, {"--frames", "3", "--screenshot", shot.string()}, kOffscreen);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(std::filesystem::exists(shot));
    std::ifstream png(shot, std::ios::binary);
    char signature[8] = {};
    png.read(signature, 8);
    // A PNG file starts with eight signature bytes, and the letters are the second to fourth. The
    // buffer starts zeroed, so an empty or very short file fails the comparison.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

}  // namespace
}  // namespace tumbrix
