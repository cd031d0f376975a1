// How the play scene teaches itself, used the way a player does: the first-play guidance shows on
// the first levels of Before until the first roll (remembered in the preferences), tells how to
// roll for the input in use, steps aside while a panel is open and comes back from the options;
// the key and gesture help lists every row of the control table on its three pages, in every
// language, and opens and closes through the options.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/store/PreferenceStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localization.h"
#include "play/FirstPlayGuide.h"
#include "play/GUI_Manager.h"
#include "play/KeyHelp.h"
#include "play/LevelIntro.h"
#include "play/PlayControls.h"
#include "tests/play/PlayFixture.h"

namespace tumbrix::play_test {
namespace {

using MapType = MapName::MapType;
using platform::InputDevice;

class PlayHelpTest : public PlaySceneFixture {
protected:
    void WriteLevels() {
        MapData board = OpenBoard(9, 5, 2, {1, 2, 0}, {7, 2, 0});
        board.path = {kDirRight, kDirRight};
        for (int i : {0, 2, 3}) WriteLevel(MapType::Before, i, board);
        WriteLevel(MapType::Easy, 0, board);
    }
    void Start(MapType set, int index) {
        StartLevel(set, index);
        guide = gui->guide;
        ASSERT_NE(guide, nullptr);
    }
    bool GuideVisible() const { return guide->panel->activeInHierarchy(); }
    std::string RollLine() const { return guide->howLabel->key(); }
    void Press(std::string_view key) {
        Key(key);
        Settle();
    }
    FirstPlayGuide* guide = nullptr;
};

TEST_F(PlayHelpTest, TheGuidanceShowsOnTheFirstLevelsOfBeforeUntilTheFirstRoll) {
    WriteLevels();
    const struct {
        MapType set;
        int level;
        bool shows;
    } cases[] = {{MapType::Easy, 0, false}, {MapType::Before, 3, false}, {MapType::Before, 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.set)) + "/" + std::to_string(c.level));
        Start(c.set, c.level);
        EXPECT_EQ(GuideVisible(), c.shows);
        EXPECT_EQ(guide->shown(), c.shows);
    }
    // Play on Before 2: the guidance goes with the first swipe and is remembered, flushed.
    Swipe(kDirRight);
    EXPECT_FALSE(GuideVisible());
    EXPECT_EQ(platform::PreferenceStore::Current().GetInt(FirstPlayGuide::kShownKey), 1);
    {
        std::ifstream saved(preferenceFolder() / "prefs.json");
        std::stringstream text;
        text << saved.rdbuf();
        EXPECT_NE(text.str().find("\"GuidanceShown\""), std::string::npos)
            << "flushed at once: " << text.str();
    }
    Start(MapType::Before, 0);
    EXPECT_FALSE(GuideVisible()) << "seen once: not again on the first levels";

    // From the options it shows again, play resumes, and the first roll request sends it away
    // (a refused one too: the player tried).
    Press("escape");
    Click(ButtonIn(gui->OptionMenu, "HowToPlay"));
    EXPECT_FALSE(gui->OptionMenu->activeSelf());
    EXPECT_FALSE(game->paused());
    EXPECT_TRUE(GuideVisible());
    Press("down");
    EXPECT_FALSE(GuideVisible());
}

// A level tells what its board shows that the player has not been told yet, on its first
// showing, until the first roll; each thing once, whatever level it comes on. A level that opens
// with the first-play guidance tells nothing; the line steps aside for the options and waits
// while the guidance, asked for again, is up.
TEST_F(PlayHelpTest, ANewThingIsToldOnTheFirstLevelThatShowsItOnceUntilTheFirstRoll) {
    using levelgen::Feature;
    // An open field shows refused rolls at its edges and, by the measures, a wrong turn that costs.
    MapData open = OpenBoard(9, 5, 2, {1, 2, 0}, {7, 2, 0});
    open.path = {kDirRight, kDirRight};
    MapData lying = OpenBoard(9, 5, 2, {1, 2, 0}, {6, 2, 1});  // the goal lies along x
    MapData boxes = lying;
    boxes.data(4, 0) = MapStatus::k_hasObject;
    const MapData longBlock = OpenBoard(9, 5, 3, {1, 2, 0}, {7, 2, 0});
    WriteLevel(MapType::Before, 0, open);
    WriteLevel(MapType::Before, 2, open);
    WriteLevel(MapType::Before, 3, lying);
    WriteLevel(MapType::Easy, 0, boxes);
    WriteLevel(MapType::Easy, 1, open);
    WriteLevel(MapType::Normal, 0, longBlock);
    auto intro = [&] { return gui->intro; };
    auto visible = [&] { return intro()->panel->activeInHierarchy(); };
    auto told = [&](Feature thing) {
        return platform::PreferenceStore::Current().GetInt(LevelIntro::ShownKey(thing)) == 1;
    };

    // Before 0 opens with the guidance: the refused roll waits for another level.
    Start(MapType::Before, 0);
    ASSERT_TRUE(GuideVisible());
    EXPECT_FALSE(visible());
    Press("right");
    EXPECT_FALSE(visible());
    EXPECT_FALSE(told(Feature::RefusedRoll));

    // In play order each level tells the first thing of its board not told yet; a level shown
    // again before a roll tells it again.
    const struct {
        MapType set;
        int level;
        const char* key;  // "" = none
    } cases[] = {{MapType::Before, 2, "k_introRefused"},   {MapType::Before, 3, "k_introLyingGoal"},
                 {MapType::Easy, 0, "k_introObstacle"},    {MapType::Easy, 1, "k_introHint"},
                 {MapType::Normal, 0, "k_introLongBlock"}, {MapType::Before, 2, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.set)) + "/" + std::to_string(c.level));
        Start(c.set, c.level);
        ASSERT_NE(intro(), nullptr);
        EXPECT_EQ(visible(), *c.key != '\0');
        if (*c.key == '\0') continue;
        EXPECT_EQ(intro()->line->key(), c.key);
        if (c.set == MapType::Before && c.level == 2) {
            // The options hide it and give it back.
            Press("escape");
            EXPECT_FALSE(visible());
            Press("escape");
            EXPECT_TRUE(visible());
            Start(c.set, c.level);
            EXPECT_TRUE(visible()) << "not told until a roll";
        }
        Press("up");  // a roll (refused or not) sends it away for good
        EXPECT_FALSE(visible());
        EXPECT_TRUE(told(*intro()->telling()));
    }
    for (const Feature thing :
         {Feature::RefusedRoll, Feature::LyingGoal, Feature::Obstacle, Feature::Hint, Feature::LongBlock})
        EXPECT_TRUE(told(thing)) << levelgen::FeatureName(thing);

    // While the guidance, asked for from the options, shows, the intro waits and keeps its line.
    platform::PreferenceStore::Current().SetInt(LevelIntro::ShownKey(Feature::Obstacle), 0);
    Start(MapType::Easy, 0);
    ASSERT_TRUE(visible());
    Press("escape");
    Click(ButtonIn(gui->OptionMenu, "HowToPlay"));
    EXPECT_TRUE(GuideVisible());
    EXPECT_FALSE(visible());
    Swipe(kDirRight);
    EXPECT_FALSE(GuideVisible());
    EXPECT_TRUE(visible()) << "the roll that ended the guidance leaves the intro";
    Swipe(kDirRight);
    EXPECT_FALSE(visible());
}

TEST_F(PlayHelpTest, TheGuidanceFollowsTheInputInUseAndStepsAsideForPanels) {
    WriteLevels();
    settings.mousePresent = false;  // a tablet: fingers until something else is used
    Start(MapType::Before, 0);
    ASSERT_TRUE(GuideVisible());
    EXPECT_EQ(RollLine(), "k_guideRollTouch");

    backend().PressKey("left shift");  // a key that rolls nothing
    backend().RunFrames(3);
    EXPECT_EQ(RollLine(), "k_guideRollKeys");
    backend().PressPad("pad rs left", 3);  // the right stick orbits; no roll
    backend().RunFrames(5);
    EXPECT_EQ(RollLine(), "k_guideRollPad");
    backend().SetMousePresent(true);
    backend().MouseMove({40.0f, 40.0f});
    backend().RunFrames(2);
    EXPECT_EQ(RollLine(), "k_guideRollMouse");
    backend().TouchFrames({{{1, {30.0f, 30.0f}}}, {}});  // a tap on the water, far from the block
    backend().RunFrames(2);
    EXPECT_EQ(RollLine(), "k_guideRollTouch");
    EXPECT_TRUE(GuideVisible()) << "none of these rolled the block";
    EXPECT_EQ(game->stepCount, 0);

    backend().PressPad("pad start");
    backend().RunFrames(2);
    ASSERT_TRUE(gui->OptionMenu->activeSelf());
    EXPECT_FALSE(GuideVisible()) << "out of the way while the options are up";
    EXPECT_TRUE(guide->shown());
    backend().PressPad("escape");
    backend().RunFrames(2);
    EXPECT_TRUE(GuideVisible()) << "and back after them";
    EXPECT_EQ(RollLine(), "k_guideRollPad");

    backend().PressPad("right");  // the d-pad
    backend().RunFrames(2);
    EXPECT_FALSE(GuideVisible());
    EXPECT_EQ(game->stepCount, 1);
}

TEST_F(PlayHelpTest, TheHelpListsEveryKeyPadControlAndGestureOfTheControlTable) {
    WriteLevels();
    Start(MapType::Easy, 0);
    Press("escape");
    Click(ButtonIn(gui->OptionMenu, "KeyHelp"));
    ASSERT_TRUE(gui->keyHelpPanel->activeSelf());
    EXPECT_FALSE(gui->OptionMenu->activeSelf());
    EXPECT_TRUE(game->paused());
    auto* help = gui->keyHelpPanel->GetComponent<KeyHelp>();
    ASSERT_NE(help, nullptr);

    // Every row of the table is on its page: its caption among the page's key labels, beside
    // the text of what it does.
    const auto findRow = [&](KeyHelp::Page page, std::string_view caption, std::string_view does) {
        const auto& labels = help->labels(page);
        for (std::size_t i = 0; i + 1 < labels.size(); i += 2) {
            const platform::Label* keys = labels[i];
            const bool captionHere = caption.starts_with("k_")
                                         ? keys->key() == caption
                                         : keys->text().find(caption) != std::string::npos;
            if (captionHere && labels[i + 1]->key() == does) return keys->object().activeInHierarchy();
        }
        ADD_FAILURE() << "no row for " << caption << " / " << does;
        return false;
    };
    for (int p = 0; p < KeyHelp::kPageCount; ++p) {
        Click(help->tabs[std::size_t(p)]);
        EXPECT_EQ(help->page(), KeyHelp::Page(p));
        for (const KeyBinding& b : PlayKeyBindings()) {
            const KeyHelp::Page page =
                b.device == ControlDevice::Keyboard ? KeyHelp::kKeyboard : KeyHelp::kGamepad;
            if (page != p) continue;
            EXPECT_TRUE(findRow(page, b.caption, ActionHelpKey(b.action)))
                << b.caption << " shows on its page";
        }
        if (p == KeyHelp::kGestures) {
            for (const GestureHelp& g : PlayGestures())
                EXPECT_TRUE(findRow(KeyHelp::kGestures, g.gestureKey, g.actionKey));
        }
    }
    // Rows group the keys of one action: Backspace, Ctrl+Z and U share the undo row.
    EXPECT_EQ(KeyHelp::Rows(KeyHelp::kKeyboard)[4].caption, "Backspace, Ctrl+Z, U");

    // Escape (or the Back control) returns to the options.
    Press("escape");
    EXPECT_FALSE(gui->keyHelpPanel->activeSelf());
    EXPECT_TRUE(gui->OptionMenu->activeSelf());
    Click(ButtonIn(gui->OptionMenu, "KeyHelp"));
    Click(ButtonIn(gui->keyHelpPanel, "Close"));
    EXPECT_TRUE(gui->OptionMenu->activeSelf());
    EXPECT_TRUE(game->paused());
}

TEST(PlayHelpTexts, EveryTextOfTheHelpAndTheGuidanceIsInAllThreeLanguages) {
    const char* source = std::getenv("TUMBRIX_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::ifstream file(std::filesystem::path(source) / "Assets/Resources/Localization.json");
    std::stringstream text;
    text << file.rdbuf();
    platform::Localization table;
    ASSERT_TRUE(table.LoadFromText(text.str()));
    std::vector<std::string> keys = {"k_undo",       "k_hint",         "k_hintUnreachable", "k_howToPlay",
                                     "k_keyHelp",    "k_helpKeyboard", "k_helpGamepad",     "k_helpGestures",
                                     "k_guideTitle", "k_guideGoal",    "k_guideStars",      "k_guideDismiss"};
    for (InputDevice d :
         {InputDevice::Touch, InputDevice::Mouse, InputDevice::Keyboard, InputDevice::Gamepad})
        keys.emplace_back(FirstPlayGuide::RollKey(d));
    for (int p = 0; p < KeyHelp::kPageCount; ++p) {
        for (const KeyHelp::Row& row : KeyHelp::Rows(KeyHelp::Page(p))) {
            keys.push_back(row.actionKey);
            if (row.captionIsKey) keys.push_back(row.caption);
        }
    }
    for (const char* language : {"English", "Chinese1", "Chinese2"}) {
        table.SetLanguage(language);
        for (const std::string& key : keys) {
            EXPECT_TRUE(table.Has(key)) << key;
            EXPECT_NE(table.Get(key), key) << key << " in " << language;
        }
    }
}

}  // namespace
}  // namespace tumbrix::play_test
