// Both replays in the game's own play scene, at a fixed 60 frames a second, driven as a player
// does (the options' Show Solution, the level-complete panel's My Route, the bar's buttons by
// taps, the keys): the rolls come at the solution's pace, pause holds the block, a step back
// rolls it back over the same edge, a step forward makes the next roll, the speed shortens the
// rest between rolls, the overview map follows every replayed roll, nothing is counted, and the
// replay ends as before (the notice, or the panel back).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "play/MapDisplay.h"
#include "play/ReplayControls.h"
#include "play/RouteReplay.h"
#include "tests/play/PlayFixture.h"

namespace tumbrix::play_test {
namespace {

using MapType = MapName::MapType;

class ReplayControlsTest : public PlaySceneFixture {
protected:
    // A 9 x 3 board: four rolls right take the block standing at (0, 1) to the goal (6, 1).
    void SetUp() override {
        MapData board = OpenBoard(9, 3, 2, {0, 1, 0}, {6, 1, 0});
        board.path = {kDirRight, kDirRight, kDirRight, kDirRight};
        board.step = 4;
        WriteLevel(MapType::Easy, 0, board);
        StartLevel(MapType::Easy, 0);
        backend().SetRenderHook([this] { ++frame_; });
        const auto previous = cube->onRollStarted;
        cube->onRollStarted = [this, previous](int d) {
            rollFrames_.push_back(frame_);
            if (previous) previous(d);
        };
    }
    void TearDown() override { backend().SetRenderHook(nullptr); }

    ReplayControls* replay() const { return game->replayControls; }
    platform::Button* BarButton(std::string_view name) const { return ButtonIn(replay()->bar, name); }
    glm::vec3 Footprint() const {
        return overview->object().transform().Find("body")->Find("Current")->localPosition();
    }
    // Frames between the starts of the replayed rolls recorded from index `from` on.
    std::vector<int> Gaps(std::size_t from) const {
        std::vector<int> gaps;
        for (std::size_t i = from + 1; i < rollFrames_.size(); ++i)
            gaps.push_back(rollFrames_[i] - rollFrames_[i - 1]);
        return gaps;
    }
    void ShowSolution() {
        Key("escape");
        Click(ButtonIn(gui->OptionMenu, "Solution"));
        ASSERT_TRUE(backend().RunUntil([&] { return replay()->running(); }, 120));
    }
    void RunUntilRolls(std::size_t n) {
        ASSERT_TRUE(backend().RunUntil([&] { return rollFrames_.size() >= n; }, 600));
    }

    int frame_ = 0;
    std::vector<int> rollFrames_;
};

TEST_F(ReplayControlsTest, ShowSolutionPausesStepsBothWaysAndChangesSpeedWithTheMapFollowing) {
    ShowSolution();
    EXPECT_TRUE(replay()->bar->activeInHierarchy());
    EXPECT_EQ(replay()->title->key(), "k_replaySolution");
    EXPECT_EQ(replay()->progress->text(), "0 / 4");

    // Two rolls at speed 1: 0.1 s of roll and 0.3 s of rest apart (24 frames; one frame of
    // the roll's end step).
    RunUntilRolls(2);
    for (int gap : Gaps(0)) EXPECT_NEAR(gap, 24, 1);
    Settle();
    EXPECT_EQ(cube->position, (CubePosition{3, 1, 0}));
    EXPECT_EQ(Footprint(), glm::vec3(300.0f, 100.0f, 0.0f)) << "the map follows the replayed block";

    // Space pauses: nothing rolls for two seconds.
    Key("space");
    EXPECT_TRUE(replay()->paused());
    EXPECT_EQ(replay()->pauseCaption->text(), "\u25b6") << "the control offers play";
    const std::size_t rolled = rollFrames_.size();
    backend().RunFrames(120);
    EXPECT_EQ(rollFrames_.size(), rolled);

    // A step back rolls back over the same edge, the map with it; a step forward goes again.
    Key("left");
    Settle();
    EXPECT_EQ(cube->position, (CubePosition{1, 1, 1}));
    EXPECT_EQ(Footprint(), glm::vec3(100.0f, 100.0f, 0.0f));
    EXPECT_EQ(replay()->step(), 1);
    EXPECT_EQ(replay()->progress->text(), "1 / 4");
    Click(BarButton("StepBack"));
    Settle();
    EXPECT_EQ(cube->position, (CubePosition{0, 1, 0}));
    Click(BarButton("StepBack"));
    Settle();
    EXPECT_EQ(cube->position, (CubePosition{0, 1, 0})) << "nothing before the start";
    Click(BarButton("StepForward"));
    Settle();
    Key("right");
    Settle();
    EXPECT_EQ(cube->position, (CubePosition{3, 1, 0}));
    EXPECT_TRUE(replay()->paused()) << "a step leaves the replay paused";

    // Faster (Up, then the bar's speed control): 2x, then 4x; the rest shortens with it.
    Key("up");
    EXPECT_EQ(replay()->speed(), 2.0f);
    EXPECT_EQ(replay()->speedCaption->text(), "2\u00d7");
    const std::size_t before = rollFrames_.size();
    Click(BarButton("Pause"));
    EXPECT_FALSE(replay()->paused());
    RunUntilRolls(before + 2);
    EXPECT_NEAR(Gaps(before)[0], 6 + 9, 1) << "0.1 s of roll and 0.15 s of rest";

    EXPECT_EQ(game->stepCount, 0) << "replayed rolls are not counted";
    ASSERT_TRUE(backend().RunUntil([&] { return gui->solutionCompletedMenu->activeSelf(); }, 300));
    EXPECT_FALSE(replay()->bar->activeInHierarchy()) << "the bar goes with the replay";
    EXPECT_EQ(cube->position, (CubePosition{6, 1, 0}));
    EXPECT_FALSE(gui->gameCompletedMenu->activeSelf()) << "a replay never completes the level";
    Click(ButtonIn(gui->solutionCompletedMenu, "Confirm"));
    EXPECT_EQ(Footprint(), glm::vec3(0.0f, 100.0f, 0.0f)) << "back at the start with the block";
}

TEST_F(ReplayControlsTest, MyRouteHasTheSameControlsAndPace) {
    for (int i = 0; i < 4; ++i) {
        Key("right");
        Settle();
    }
    ASSERT_TRUE(gui->gameCompletedMenu->activeSelf());
    auto* route = gui->gameCompletedMenu->GetComponent<RouteReplay>();
    ASSERT_TRUE(backend().RunUntil([&] { return route->button->activeInHierarchy(); }, 300));
    const std::size_t own = rollFrames_.size();
    Click(route->button->GetComponent<platform::Button>());
    ASSERT_TRUE(replay()->running());
    EXPECT_EQ(replay()->title->key(), "k_myRoute");
    EXPECT_FALSE(route->panel->activeSelf()) << "the panel steps aside for the bar";
    RunUntilRolls(own + 3);
    for (int gap : Gaps(own)) EXPECT_NEAR(gap, 24, 1) << "the solution's pace, not roll speed";

    Key("space");
    Key("left");
    Settle();
    EXPECT_EQ(replay()->step(), 2);
    Key("return");  // Enter, or a gamepad's south button, plays on as Space does
    EXPECT_FALSE(replay()->paused());
    ASSERT_TRUE(backend().RunUntil([&] { return !route->replaying(); }, 600));
    EXPECT_TRUE(route->panel->activeSelf()) << "the panel comes back";
    EXPECT_EQ(cube->position, (CubePosition{6, 1, 0}));
    EXPECT_EQ(game->stepCount, 4);
}

}  // namespace
}  // namespace tumbrix::play_test
