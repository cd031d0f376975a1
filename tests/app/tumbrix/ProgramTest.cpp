// The tumbrix program run whole as a child process: help and version, bad command lines and
// unknown scenes refused with exit code 2, no display refused in one line (while --headless
// runs on), and the scene-load log of short runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/tumbrix/RunProgram.h"

namespace tumbrix {
namespace {

using testing::kOffscreen;
using testing::ProgramResult;
using testing::RunProgram;

// Each test starts the built executable through RunProgram and judges it from outside, by exit
// code, stdout and stderr. The path comes from a macro set by the build. Exit codes carry the
// meaning: 0 for a finished run, 1 when no display can be had, 2 for a request that is refused.
// Runs that are meant to reach a scene pass --frames, since RunProgram waits for the child without
// a time limit.
const std::string kProgram = TUMBRIX_PROGRAM;

TEST(Program, HelpAndVersionGoToStdoutAndSucceed) {
    const ProgramResult help = RunProgram(kProgram, {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("usage: tumbrix [options]", 0), 0u) << help.out;
    for (const char* option :
         {"--headless", "--scene NAME", "--frames N", "--screenshot FILE", "--window WxH", "--fullscreen",
          "--prefs DIR", "--resources DIR", "--fixed-dt SECONDS", "--version"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;

    const ProgramResult version = RunProgram(kProgram, {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // Compared whole, so nothing else may be printed to stdout. The literals are joined at compile
    // time, which needs TUMBRIX_VERSION to be a string literal itself.
    EXPECT_EQ(version.out, "tumbrix " TUMBRIX_VERSION "\n");
}

TEST(Program, BadCommandLinesAndUnknownScenesExitWithTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string firstLine;
    };
    // "Nowhere" is well formed for the parser and is refused only when the scene is looked up. Its
    // --frames 1 keeps the run short should the name ever be accepted.
    const std::vector<Case> cases = {
        {{"--frames", "ten"}, "tumbrix: --frames needs a whole number from 1 to 1000000000, not \"ten\""},
        {{"--window", "big"}, "tumbrix: --window needs WIDTHxHEIGHT"},
        {{"--what"}, "tumbrix: unknown option \"--what\""},
        {{"--scene", "Nowhere", "--frames", "1"},
         "tumbrix: no scene named \"Nowhere\" (the scenes are Boot, MainMenu, GameScene, MapEditor, "
         "UIGallery)"},
    };
    for (const Case& c : cases) {
        const ProgramResult r = RunProgram(kProgram, c.args, kOffscreen);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        // Only the start of stderr is compared, so more text may follow the message.
        EXPECT_EQ(r.err.rfind(c.firstLine, 0), 0u) << r.err;
    }
}

TEST(Program, WithNoDisplayItSaysSoInsteadOfOpeningAnInvisibleWindow) {
    // RunProgram removes a variable whose value is empty, so the child sees neither a forced video
    // driver nor an X11 or Wayland display, whatever the machine running the test has.
    const ProgramResult r = RunProgram(kProgram, {"--frames", "1"},
                                       {{"SDL_VIDEODRIVER", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
    EXPECT_EQ(r.exitCode, 1);
    const auto lines = r.ErrLinesStartingWith("[sdl] no display");
    EXPECT_EQ(lines.size(), 1u) << r.err;
    EXPECT_TRUE(r.ErrLinesStartingWith("scene:").empty()) << "no scene ran";
}

TEST(Program, AResourcesFolderThatIsNotThereEndsTheRunWithOne) {
    const std::string file = TUMBRIX_PROGRAM;  // a file, not a folder
    const struct {
        std::string folder, says;
    } cases[] = {{"/nonexistent/tumbrix-resources", "does not exist"}, {file, "is not a folder"}};
    for (const auto& c : cases)
        for (const bool headless : {true, false}) {
            std::vector<std::string> args = {"--resources", c.folder, "--frames", "2"};
            if (headless) args.insert(args.begin(), "--headless");
            const ProgramResult r = RunProgram(kProgram, args, kOffscreen);
            EXPECT_EQ(r.exitCode, 1) << c.folder << (headless ? " headless" : " window") << ": " << r.err;
            EXPECT_EQ(
                r.ErrLinesStartingWith("tumbrix: the resources folder " + c.folder + " " + c.says).size(), 1u)
                << r.err;
            EXPECT_TRUE(r.ErrLinesStartingWith("scene:").empty()) << "no scene ran";
        }
}

TEST(Program, HeadlessRunsTheGameWithoutADisplay) {
    // 90 frames of 0.0333 s make about 3 s of game time, enough for Boot to hand over to MainMenu.
    const ProgramResult r = RunProgram(kProgram, {"--headless", "--frames", "90", "--fixed-dt", "0.0333"},
                                       {{"SDL_VIDEODRIVER", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Comparing the whole list checks the order too, and that no scene is loaded twice.
    EXPECT_EQ(r.ErrLinesStartingWith("scene:"), (std::vector<std::string>{"scene: Boot", "scene: MainMenu"}))
        << r.err;
}

// The list must hold exactly one line, which shows that the chosen scene starts directly, without
// Boot being loaded first. Three frames are enough for that.
TEST(Program, EveryOtherSceneCanBeTheFirst) {
    for (const char* scene : {"MainMenu", "GameScene", "MapEditor", "UIGallery"}) {
        const ProgramResult r =
            RunProgram(kProgram, {"--scene", scene, "--frames", "3", "--fixed-dt", "0.0333"}, kOffscreen);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.ErrLinesStartingWith("scene:"), std::vector<std::string>{std::string("scene: ") + scene})
            << r.err;
    }
}

}  // namespace
}  // namespace tumbrix
