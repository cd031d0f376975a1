// The command line of tumbrix-editor, and the set and index read back from a level name.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/tumbrix-editor/EditorOptions.h"
#include "scenes/MapEditor.h"

namespace tumbrix {
namespace {

// Takes a vector so that each test can write its arguments as a braced list, starting with the
// first option and without a program name. The views point at string literals, which live for the
// whole run, so they stay valid after the vector is gone.
app::EditorParseResult Parse(std::vector<std::string_view> args) {
    return app::ParseEditorOptions(args);
}

TEST(EditorOptions, TheEditorsOptionsAreParsedByTheGamesRulesAndAlwaysOpenTheEditor) {
    const app::EditorParseResult none = Parse({});
    ASSERT_TRUE(none.ok()) << none.error;
    EXPECT_EQ(none.options.scene, "MapEditor");
    EXPECT_FALSE(none.options.storeLinks) << "the editor has no store links to switch to package ids";
    EXPECT_FALSE(none.options.headless);
    EXPECT_TRUE(none.level.empty());

    // Every value here is its own argument, so an option has to take the one after it. The window
    // size is split at the x: "800x600" gives width 800 and height 600.
    const app::EditorParseResult all =
        Parse({"--headless", "--frames", "12", "--level", "1-Easy/EasyBoard-0004", "--window", "800x600",
               "--prefs", "p", "--resources", "r"});
    ASSERT_TRUE(all.ok()) << all.error;
    EXPECT_TRUE(all.options.headless);
    EXPECT_EQ(all.options.frames, 12);
    EXPECT_EQ(all.level, "1-Easy/EasyBoard-0004");
    EXPECT_EQ(all.options.windowWidth, 800);
    EXPECT_EQ(all.options.windowHeight, 600);
    EXPECT_EQ(all.options.prefs, "p");
    EXPECT_EQ(all.options.resources, "r");
    EXPECT_EQ(all.options.scene, "MapEditor");

    // The joined form, name=value in one argument, has to give the same results as the form in two
    // arguments.
    const app::EditorParseResult joined =
        Parse({"--level=0-BeforeMap/Board-0001", "--frames=3", "--screenshot=a.png"});
    ASSERT_TRUE(joined.ok()) << joined.error;
    EXPECT_EQ(joined.level, "0-BeforeMap/Board-0001");
    EXPECT_EQ(joined.options.frames, 3);
    EXPECT_EQ(joined.options.screenshot, "a.png");
    EXPECT_TRUE(Parse({"--help"}).options.help);
    EXPECT_TRUE(Parse({"--version"}).options.version);
}

TEST(EditorOptions, TheGamesOtherOptionsAndBadValuesAreRefused) {
    struct Case {
        std::vector<std::string_view> args;
        std::string error;
    };
    // A missing value and an empty one are different errors: "--level" as the last argument needs
    // a value, while "--level" followed by "" has one that is no level name. An unknown option is
    // quoted as typed, with its "=0.1". The --screenshot row joins two options that are fine alone
    // and refused together.
    const std::vector<Case> cases = {
        {{"--scene", "GameScene"}, "unknown option \"--scene\""},
        {{"--set", "Easy"}, "unknown option \"--set\""},
        {{"--autoplay"}, "unknown option \"--autoplay\""},
        {{"--capture-folder", "shots"}, "unknown option \"--capture-folder\""},
        {{"--fixed-dt=0.1"}, "unknown option \"--fixed-dt=0.1\""},
        {{"map.json"}, "unknown option \"map.json\""},
        {{"--level"}, "--level needs a value"},
        {{"--level", "../secret"},
         "--level needs a level name such as 1-Easy/EasyBoard-0004, not \"../secret\""},
        {{"--level=/etc/passwd"},
         "--level needs a level name such as 1-Easy/EasyBoard-0004, not \"/etc/passwd\""},
        {{"--level", ""}, "--level needs a level name such as 1-Easy/EasyBoard-0004, not \"\""},
        {{"--frames", "ten"}, "--frames needs a whole number from 1 to 1000000000, not \"ten\""},
        {{"--frames"}, "--frames needs a value"},
        {{"--headless", "--screenshot", "x.png"},
         "--screenshot needs the window: a --headless run draws no pixels"},
        {{"--headless=yes"}, "--headless takes no value"},
    };
    for (const Case& c : cases) {
        const app::EditorParseResult r = Parse(c.args);
        // The whole text is compared, so any rewording of a message has to be made here too. Each
        // row holds at least one argument, which front() relies on.
        EXPECT_EQ(r.error, c.error) << c.args.front();
    }
}

TEST(EditorOptions, ACatalogueLevelNameGivesItsSetAndIndex) {
    using Type = MapName::MapType;
    struct Case {
        std::string_view name;
        bool known;
        Type type;
        std::int32_t index;
    };
    // Folder and board name must belong to the same set, and the index is padded to four digits:
    // 12345 passes with five because it needs no padding, while 00004 does not. 99999999999 is
    // more than a 32-bit index can hold. In the rows marked false, type and index are fillers that
    // the loop never compares.
    const Case cases[] = {
        {"1-Easy/EasyBoard-0004", true, Type::Easy, 4},
        {"0-BeforeMap/Board-0012", true, Type::Before, 12},
        {"2-Normal/NormalBoard-12345", true, Type::Normal, 12345},
        {"3-Hard/HardBoard-0000", true, Type::Hard, 0},
        {"4-VeryHard/VeryHardBoard-0001", true, Type::VeryHard, 1},
        {"main", false, Type::Before, 0},
        {"1-Easy/EasyBoard-004", false, Type::Before, 0},    // fewer than four digits
        {"1-Easy/EasyBoard-00004", false, Type::Before, 0},  // a name Filename never makes
        {"1-Easy/EasyBoard-00x4", false, Type::Before, 0},
        {"1-Easy/EasyBoard-0004.json", false, Type::Before, 0},
        {"1-Easy/HardBoard-0004", false, Type::Before, 0},
        {"1-Easy/EasyBoard-99999999999", false, Type::Before, 0},
    };
    for (const Case& c : cases) {
        const auto level = CatalogueLevelOf(c.name);
        ASSERT_EQ(level.has_value(), c.known) << c.name;
        // A refused name leaves the optional empty, so the pair may be read only inside this test.
        if (level) {
            EXPECT_EQ(level->first, c.type) << c.name;
            EXPECT_EQ(level->second, c.index) << c.name;
        }
    }
}

}  // namespace
}  // namespace tumbrix
