// Every panel of the game's own play scene by keys alone (a gamepad's d-pad and south button
// arrive under the same key names): the focus ring lands on each panel's first control when it
// opens, arrows move it, Enter presses it. And the level-complete reveal skipped by a tap or a
// key: its end state at once, with the unlock, the stars and the leaderboard call each made once.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/DeviceCallManager.h"
#include "frontend/MenuFocus.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "play/GameCompleted.h"
#include "tests/play/PlayFixture.h"

namespace tumbrix::play_test {
namespace {

using MapType = MapName::MapType;

class LeaderboardDevice : public DeviceInterface {
public:
    explicit LeaderboardDevice(std::vector<std::pair<int, int>>& calls) : calls_(calls) {}
    void PrintLog(const std::string&) override {}
    void SendGameObjectName(const std::string&) override {}
    void InitParamater(const std::string&) override {}
    void InitSetup() override {}
    void OpenStoreReview() override {}
    void OpenOtherGameLink(const std::string&) override {}
    void OpenAllOtherGameLinks() override {}
    void OpenFacebookLink() override {}
    void ShowGameCenter() override {}
    void UpdateGameCenter(int number, int score) override { calls_.emplace_back(number, score); }
    std::string GetPackageName() override { return "test"; }

private:
    std::vector<std::pair<int, int>>& calls_;
};

class PanelKeysTest : public PlaySceneFixture {
protected:
    // A length-2 block standing at (0, 1) of a 5 x 3 board; two rolls right reach the goal (3, 1).
    void Enter(MapType set, int level) {
        MapData board = OpenBoard(5, 3, 2, {0, 1, 0}, {3, 1, 0});
        board.step = 2;
        board.path = {kDirRight, kDirRight};
        WriteLevel(set, level, board);
        WriteLevel(set, level + 1, board);
        StartLevel(set, level);
        DeviceCallManager::Instance()->device = std::make_unique<LeaderboardDevice>(leaderboard);
        focus = runtime().FindComponent<MenuFocus>();
        ASSERT_NE(focus, nullptr) << "the play scene has a focus ring";
    }
    // The name of the control in the ring, "" when the ring is off.
    std::string Ringed() const {
        platform::Button* b = focus->focused();
        const platform::SceneObject* ring = runtime_const().FindObject("Focus Ring");
        if (b == nullptr || ring == nullptr || !ring->activeInHierarchy()) return "";
        return b->object().name();
    }
    void Finish() {
        Key("right");
        Settle();
        Key("right");
        ASSERT_TRUE(gui->gameCompletedMenu->activeSelf());
        completed = gui->gameCompletedMenu->GetComponent<GameCompleted>();
        backend().RunFrames(2);
        ASSERT_TRUE(completed->revealing());
    }
    int Stored(MapType set, const std::string& key) {
        platform::PreferenceStore onDisk(preferenceFolder());
        return onDisk.GetInt(MapName::Key(set, key), -1);
    }
    platform::Runtime& runtime_const() const { return const_cast<PanelKeysTest*>(this)->runtime(); }

    MenuFocus* focus = nullptr;
    GameCompleted* completed = nullptr;
    std::vector<std::pair<int, int>> leaderboard;
};

TEST_F(PanelKeysTest, EveryPlayPanelWorksByKeysAlone) {
    Enter(MapType::Easy, 3);
    EXPECT_EQ(Ringed(), "") << "no ring while the block is played";

    Key("escape");
    ASSERT_TRUE(gui->OptionMenu->activeSelf());
    EXPECT_EQ(Ringed(), "Return") << "the options open with their first control in the ring";
    Key("down");
    EXPECT_EQ(Ringed(), "Solution");
    Key("down");
    EXPECT_EQ(Ringed(), "MainMenu");
    Key("up");
    Key("return");
    EXPECT_FALSE(gui->OptionMenu->activeSelf()) << "Enter pressed the solution control";
    ASSERT_TRUE(backend().RunUntil([&] { return gui->solutionCompletedMenu->activeSelf(); }, 400));
    backend().RunFrames(1);
    EXPECT_EQ(Ringed(), "Confirm") << "the replay's notice takes the ring when it appears";
    Key("space");
    EXPECT_FALSE(gui->solutionCompletedMenu->activeSelf());
    EXPECT_TRUE(gui->optionButton->isEnabled()) << "play resumed";

    Key("right");
    Settle();
    ASSERT_EQ(game->stepCount, 1);
    Key("r");
    ASSERT_TRUE(gui->RestartMenu->activeSelf());
    EXPECT_EQ(Ringed(), "No") << "the harmless answer first";
    Key("left");
    EXPECT_EQ(Ringed(), "Yes");
    Key("return");
    EXPECT_FALSE(gui->RestartMenu->activeSelf());
    EXPECT_EQ(game->stepCount, 0) << "yes restarted the level";

    Key("m");
    ASSERT_TRUE(gui->mapBackButton->activeSelf());
    EXPECT_EQ(Ringed(), "MapBackButton");
    Key("return");
    EXPECT_FALSE(gui->mapBackButton->activeSelf());

    Finish();
    Key("x");
    EXPECT_FALSE(completed->revealing()) << "a key skipped the reveal";
    EXPECT_EQ(Ringed(), "Next");
    Key("left");
    EXPECT_EQ(Ringed(), "MainMenu");
    Key("right");
    Key("return");
    backend().RunFrames(2);
    EXPECT_EQ(LevelControl::Instance()->currentLevel, 4) << "Next Level by keys";
    EXPECT_EQ(runtime().activeSceneName(), "GameScene");
}

TEST_F(PanelKeysTest, TheRingWaitsForNextLevelAndEnterAfterAClickPressesAtOnce) {
    Enter(MapType::Easy, 3);
    // Opened with the mouse: no ring; the first Enter presses the panel's first control
    // (resume) instead of only showing the ring.
    Click(gui->optionButton);
    ASSERT_TRUE(gui->OptionMenu->activeSelf());
    EXPECT_EQ(Ringed(), "");
    Key("return");
    EXPECT_FALSE(gui->OptionMenu->activeSelf()) << "Enter pressed Return";

    // Won by keys: through the reveal the ring is on nothing until Next Level shows, then there.
    Finish();
    std::vector<std::string> ringed;
    ASSERT_TRUE(backend().RunUntil(
        [&] {
            ringed.push_back(Ringed());
            return !completed->revealing();
        },
        300));
    std::size_t firstRing = 0;
    while (firstRing < ringed.size() && ringed[firstRing].empty()) ++firstRing;
    ASSERT_LT(firstRing, ringed.size()) << "the ring came";
    for (std::size_t i = firstRing; i < ringed.size(); ++i) EXPECT_EQ(ringed[i], "Next") << "frame " << i;
    EXPECT_TRUE(completed->buttons[2]->activeInHierarchy());
}

TEST_F(PanelKeysTest, TheLastLevelsPanelsLeadToTheMainMenuByKeys) {
    Enter(MapType::Hard, 9);
    Finish();
    Key("return");  // skips the reveal; the ring comes to Next
    EXPECT_EQ(Ringed(), "Next");
    Key("return");
    ASSERT_TRUE(gui->levelCompletedMenu->activeSelf()) << "the set is finished";
    EXPECT_EQ(Ringed(), "MainMenu");
    Key("return");
    backend().RunFrames(1);
    EXPECT_EQ(runtime().activeSceneName(), "MainMenu");
}

TEST_F(PanelKeysTest, ATapSkipsTheRevealToItsEndStateAndStoresEverythingOnce) {
    Enter(MapType::Easy, 3);
    Finish();
    ASSERT_FALSE(gui->levelCompletedMenu->activeSelf());
    EXPECT_EQ(leaderboard.size(), 0u);

    backend().Tap({40.0f, 300.0f});  // on the dimmed board, on no control
    backend().RunFrames(1);
    EXPECT_FALSE(completed->revealing());
    for (platform::SceneObject* part : {completed->background, completed->labels, completed->starLabels})
        EXPECT_TRUE(part->activeSelf()) << part->name();
    for (platform::SceneObject* control : completed->buttons)
        EXPECT_TRUE(control->activeSelf()) << control->name();
    for (platform::Sprite* star : completed->star)
        EXPECT_EQ(star->alpha, 1.0f) << "two moves on a target of two";
    EXPECT_EQ(completed->currentLabel->text(), "2");
    EXPECT_EQ(Stored(MapType::Easy, "NextLevel"), 4);
    EXPECT_EQ(Stored(MapType::Easy, "Score-3"), 3);
    EXPECT_EQ(leaderboard, (std::vector<std::pair<int, int>>{{1, 4}}));

    backend().RunFrames(200);  // the rest of what would have been the reveal
    EXPECT_EQ(leaderboard.size(), 1u) << "the skipped reveal does not run on";
    EXPECT_FALSE(gui->levelCompletedMenu->activeSelf()) << "the tap pressed no control";
    EXPECT_EQ(runtime().activeSceneName(), "GameScene");
}

}  // namespace
}  // namespace tumbrix::play_test
