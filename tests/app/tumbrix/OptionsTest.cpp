// Command-line parsing of the tumbrix program: every option with good and bad values, both
// spellings ("--frames 9" and "--frames=9"), and the combinations that make no sense.
// Pure parsing: nothing here starts a backend (ProgramTest.cpp runs the real program).
#include "app/tumbrix/Options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tumbrix::app {
namespace {

// Command lines go in as lists of string views and come back as a ParseResult, where ok()
// separates accepted input from a refusal explained in error. The tests check accepted values
// field by field, and look for a piece of the message in refused ones. This wrapper lets a test
// pass a braced list of literals, which outlive the call. A test that assembles its strings at run
// time has to keep them alive itself while the views are in use. No state is shared, so the tests
// can run in any order.
ParseResult Parse(std::vector<std::string_view> args) {
    return ParseOptions(args);
}

TEST(Options, DefaultsWithNoArguments) {
    const ParseResult r = Parse({});
    ASSERT_TRUE(r.ok()) << r.error;
    // Frames and fixedDt are optionals, so "not given" stays distinct from any number. The window
    // always has a size, so windowGiven is what tells the default 1280 x 720 from a size that was
    // asked for.
    EXPECT_FALSE(r.options.headless);
    EXPECT_EQ(r.options.scene, "");
    EXPECT_FALSE(r.options.frames.has_value());
    EXPECT_FALSE(r.options.fixedDt.has_value());
    EXPECT_EQ(r.options.windowWidth, 1280);
    EXPECT_EQ(r.options.windowHeight, 720);
    EXPECT_FALSE(r.options.windowGiven);
    EXPECT_EQ(r.options.captureFolder, "") << "no capture session unless asked for";
    EXPECT_TRUE(r.options.storeLinks);
}

TEST(Options, EveryOptionTakesItsValueInBothSpellings) {
    // The first pass yields two arguments per option ("--scene", "UIGallery"), the second a single
    // one ("--scene=UIGallery"). With the flag added below, that makes 17 arguments and then 9,
    // and both must parse to the same values.
    for (const bool inlineForm : {false, true}) {
        auto opt = [&](std::string name, std::string value) {
            return inlineForm ? std::vector<std::string>{name + "=" + value}
                              : std::vector<std::string>{name, value};
        };
        // Owns the characters that the views in args point to, so it must outlive the parse.
        std::vector<std::string> storage;
        for (auto part : {opt("--scene", "UIGallery"), opt("--frames", "90"), opt("--screenshot", "out.png"),
                          opt("--window", "800x600"), opt("--prefs", "/tmp/p"), opt("--resources", "/tmp/r"),
                          opt("--fixed-dt", "0.0333"), opt("--capture-folder", "/tmp/shots")})
            storage.insert(storage.end(), part.begin(), part.end());
        storage.push_back("--fullscreen");
        // The views are taken only once storage is complete: a later push_back could reallocate
        // the vector and move short strings, leaving views that dangle.
        const std::vector<std::string_view> args(storage.begin(), storage.end());
        const ParseResult r = ParseOptions(args);
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.options.scene, "UIGallery");
        // Comparing an optional with a plain value is false when the optional is empty, so this
        // also checks that frames was set.
        EXPECT_EQ(r.options.frames, 90);
        EXPECT_EQ(r.options.screenshot, "out.png");
        EXPECT_EQ(r.options.windowWidth, 800);
        EXPECT_EQ(r.options.windowHeight, 600);
        EXPECT_TRUE(r.options.windowGiven);
        EXPECT_EQ(r.options.prefs, "/tmp/p");
        EXPECT_EQ(r.options.resources, "/tmp/r");
        // An ASSERT rather than an EXPECT, because the next line dereferences the optional, which
        // is undefined when it is empty.
        ASSERT_TRUE(r.options.fixedDt.has_value());
        EXPECT_FLOAT_EQ(*r.options.fixedDt, 0.0333f);
        EXPECT_TRUE(r.options.fullscreen);
        EXPECT_EQ(r.options.captureFolder, "/tmp/shots");
    }
}

TEST(Options, FlagsAndInformation) {
    EXPECT_TRUE(Parse({"--headless"}).options.headless);
    EXPECT_TRUE(Parse({"--help"}).options.help);
    EXPECT_TRUE(Parse({"-h"}).options.help);
    EXPECT_TRUE(Parse({"--version"}).options.version);
    EXPECT_NE(Usage().find("--fixed-dt SECONDS"), std::string::npos);
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins
    // with"; the version text after the prefix is left open.
    EXPECT_EQ(VersionLine().rfind("tumbrix ", 0), 0u);
}

// Each bad command line is refused with a message naming the option at fault.
TEST(Options, BadCommandLinesNameTheirFault) {
    struct Case {
        std::vector<std::string_view> args;
        std::string expectedInError;
    };
    const std::vector<Case> cases = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "-5"}, "--frames"},
        {{"--frames", "12abc"}, "--frames"},
        {{"--frames", "99999999999999999999"}, "--frames"},
        {{"--window", "800"}, "--window"},
        {{"--window", "0x600"}, "--window"},
        {{"--window", "800x"}, "--window"},
        {{"--window", "100000x100"}, "--window"},
        {{"--window", "-800x600"}, "--window"},
        {{"--fixed-dt", "0"}, "--fixed-dt"},
        {{"--fixed-dt", "-0.1"}, "--fixed-dt"},
        {{"--fixed-dt", "1e-8"}, "--fixed-dt needs seconds from 0.0001 to 1"},  // a roll would never end
        {{"--fixed-dt", "0.00009"}, "--fixed-dt"},
        {{"--fixed-dt", "nan"}, "--fixed-dt"},
        {{"--fixed-dt", "inf"}, "--fixed-dt"},
        {{"--fixed-dt", "5"}, "--fixed-dt"},
        {{"--scene="}, "--scene"},
        {{"--capture-folder"}, "--capture-folder needs a value"},
        {{"--capture-folder="}, "--capture-folder needs a folder"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"game.json"}, "unknown option"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs the window"},
    };
    for (const Case& c : cases) {
        const ParseResult r = ParseOptions(c.args);
        std::string joined;
        for (auto a : c.args) joined += std::string(a) + " ";
        EXPECT_FALSE(r.ok()) << joined;
        EXPECT_NE(r.error.find(c.expectedInError), std::string::npos) << joined << "-> " << r.error;
    }
}

TEST(Options, ValueMayLookLikeAnOptionWhenItFollowsOne) {
    // A scene or file may be named anything; the value is taken as it stands.
    const ParseResult r = Parse({"--screenshot", "--frames"});
    // Where a value is due, the next argument is consumed whatever it looks like. So "--frames" is
    // a file name here, while as the last argument in the table above it is an option lacking its
    // value.
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.screenshot, "--frames");
}

}  // namespace
}  // namespace tumbrix::app

namespace tumbrix::app {
namespace {

TEST(Options, LevelChoiceAndAutoplay) {
    const ParseResult r = Parse({"--set", "hard", "--level", "0", "--autoplay", "--touch"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.set, "hard");
    EXPECT_EQ(SetByName(r.options.set), 3) << "set names in any letter case";
    EXPECT_EQ(r.options.level, 0);
    EXPECT_TRUE(r.options.autoplay);
    EXPECT_TRUE(r.options.touch);
    EXPECT_EQ(SetByName("VeryHard"), 4);
    EXPECT_EQ(SetByName("Before"), 0);
    EXPECT_FALSE(SetByName("Medium").has_value());
    EXPECT_TRUE(Parse({"--autoplay", "--scene", "GameScene"}).ok());
    const ParseResult mine = Parse({"--my-level", "Über den Fluss", "--autoplay"});
    ASSERT_TRUE(mine.ok()) << mine.error;
    EXPECT_EQ(mine.options.myLevel, "Über den Fluss");

    struct Bad {
        std::vector<std::string_view> args;
        std::string_view says;
    };
    const Bad bad[] = {
        {{"--set", "Medium"}, "--set needs one of"},
        {{"--set"}, "--set needs a value"},
        {{"--level", "-1"}, "--level needs a level index"},
        {{"--level", "two"}, "--level needs a level index"},
        {{"--touch"}, "--touch goes with --autoplay"},
        {{"--autoplay", "--scene", "MainMenu"}, "--autoplay plays the level in GameScene"},
        {{"--autoplay=yes"}, "--autoplay takes no value"},
        {{"--my-level="}, "--my-level needs the name"},
        {{"--my-level", "Mine", "--set", "Easy"}, "not a set's"},
        {{"--my-level", "Mine", "--level", "2"}, "not a set's"},
        {{"--my-level", "Mine", "--scene", "MainMenu"}, "--my-level plays the level in GameScene"},
        {{"--my-level", "Mine", "--record", "run.json"}, "--my-level is not recorded"},
    };
    for (const Bad& b : bad) {
        const ParseResult p = Parse(b.args);
        EXPECT_FALSE(p.ok());
        EXPECT_NE(p.error.find(b.says), std::string::npos) << p.error;
    }
}

}  // namespace
}  // namespace tumbrix::app
