// The in-game menus driven by clicks on their controls in a whole (small) play scene: pause and
// resume with the top-bar buttons' states, the restart and options panels, the overview map
// shown large and shrunk back, the home view, the solution replay and its notice, the move
// counter and the map following rolls and resets, completion, the next level and the
// set-completed panel. Relies on MenusFixture (scene, clicks, roll requests inside frames).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/Log.h"
#include "tests/play/MenusFixture.h"

namespace tumbrix::play_test {
namespace {

using platform::SceneObject;
using platform::Transform;
using MapType = MapName::MapType;

// A length-2 block standing at (0, 1) on a 5 x 3 board; two rolls right stand it on the goal
// (3, 1). Rolling left or down from the start leaves the board and is refused.
MapData TwoRollBoard(int storedStep = 2) {
    MapData board = OpenBoard(5, 3, 2, {0, 1, 0}, {3, 1, 0});
    board.step = storedStep;
    board.path = {kDirRight, kDirRight};
    return board;
}

constexpr int kRollFrames = 12;  // more than the 0.1-second roll at 60 frames per second

class MenusTest : public MenusFixture {
protected:
    void PlayTwoRollBoard(MapType set = MapType::Easy, int level = 0) {
        WriteLevel(set, level, TwoRollBoard());
        Play(set, level);
        ASSERT_TRUE(scene.game->hasBoard());
    }
    glm::vec3 FootprintAt() const { return scene.mapDisplay->currentBody->transform().localPosition(); }
    bool RollsAreTaken() {
        const int before = scene.game->stepCount;
        // Refused by the rules, yet counted when play is not paused (a request made while a roll
        // still animates waits for its end: the frames after it let it through).
        Roll(kDirLeft, kRollFrames);
        return scene.game->stepCount == before + 1;
    }
};

TEST_F(MenusTest, RestartConfirmationPausesAndBothAnswersResume) {
    PlayTwoRollBoard();
    EXPECT_EQ(TopBarEnabled(), kAllEnabled) << "the top bar starts enabled";
    Roll(kDirRight, kRollFrames);
    EXPECT_EQ(CountText(), "1");

    Click(scene.restartButton);
    EXPECT_TRUE(Shown(scene.gui->RestartMenu));
    EXPECT_EQ(TopBarEnabled(), kAllDisabled);
    EXPECT_TRUE(scene.game->paused());
    EXPECT_FALSE(RollsAreTaken()) << "no roll is counted behind the confirmation";
    EXPECT_EQ(CountText(), "1");

    Click(scene.restartNo);
    EXPECT_FALSE(Shown(scene.gui->RestartMenu));
    EXPECT_EQ(TopBarEnabled(), kAllEnabled);
    EXPECT_EQ(CountText(), "1") << "no keeps the count";
    EXPECT_EQ(scene.cube->position, (CubePosition{1, 1, 1})) << "and the block";
    EXPECT_TRUE(RollsAreTaken());
    EXPECT_EQ(CountText(), "2");

    Click(scene.restartButton);
    Click(scene.restartYes);
    EXPECT_FALSE(Shown(scene.gui->RestartMenu));
    EXPECT_EQ(TopBarEnabled(), kAllEnabled);
    EXPECT_FALSE(scene.game->paused());
    EXPECT_EQ(CountText(), "0");
    EXPECT_EQ(scene.cube->position, (CubePosition{0, 1, 0})) << "the block is back at its start";
    EXPECT_EQ(FootprintAt(), glm::vec3(0.0f, 100.0f, 0.0f)) << "and so is its footprint on the map";
    EXPECT_TRUE(RollsAreTaken());
}

TEST_F(MenusTest, OptionsAndRestartNeverShowTogether) {
    PlayTwoRollBoard();
    Click(scene.optionButton);
    EXPECT_TRUE(Shown(scene.gui->OptionMenu));
    EXPECT_EQ(TopBarEnabled(), kAllDisabled);

    // The greyed restart button lets the tap through: nothing changes.
    Click(scene.restartButton);
    EXPECT_TRUE(Shown(scene.gui->OptionMenu));
    EXPECT_FALSE(Shown(scene.gui->RestartMenu));

    // Asked for directly (as a key may), restart takes the place of the options, still paused.
    scene.calls->pending.push_back([this] { scene.gui->OnClickRestartButton(); });
    backend().RunFrames(1);
    EXPECT_FALSE(Shown(scene.gui->OptionMenu));
    EXPECT_TRUE(Shown(scene.gui->RestartMenu));
    EXPECT_TRUE(scene.game->paused());
    EXPECT_EQ(TopBarEnabled(), kAllDisabled);

    scene.calls->pending.push_back([this] { scene.gui->OnClickOptionButton(); });
    backend().RunFrames(1);
    EXPECT_TRUE(Shown(scene.gui->OptionMenu));
    EXPECT_FALSE(Shown(scene.gui->RestartMenu));

    Click(scene.optionReturn);
    EXPECT_FALSE(Shown(scene.gui->OptionMenu));
    EXPECT_EQ(TopBarEnabled(), kAllEnabled);
    EXPECT_TRUE(RollsAreTaken());
}

TEST_F(MenusTest, OptionsMainMenuLoadsTheMainMenu) {
    PlayTwoRollBoard();
    Click(scene.optionButton);
    Click(scene.optionMain);
    EXPECT_EQ(mainMenuLoads, 1);
    EXPECT_EQ(runtime().activeSceneName(), "MainMenu");
    EXPECT_EQ(gameSceneLoads, 1);
}

TEST_F(MenusTest, TheOverviewMapOpensLargeAndOnlyItsBackControlClosesIt) {
    PlayTwoRollBoard();
    MapDisplay& map = *scene.mapDisplay;
    const float scale = 4.5f / 3.0f;
    const glm::vec3 thumbnail = map.transform().position();
    EXPECT_EQ(thumbnail, scene.mapButton->transform().position()) << "the thumbnail sits on its button";
    EXPECT_FALSE(Shown(scene.mapBack));

    Click(scene.mapButton);
    EXPECT_TRUE(Shown(scene.mapBack));
    EXPECT_TRUE(Shown(scene.mapBackground));
    EXPECT_EQ(map.transform().localScale(), glm::vec3(scale, scale, 1.0f));
    EXPECT_EQ(map.transform().localPosition(), glm::vec3(0.0f, 20.0f, 0.0f));
    EXPECT_EQ(TopBarEnabled(), kAllDisabled);
    EXPECT_FALSE(RollsAreTaken());

    for (SceneObject* greyed : {scene.optionButton, scene.restartButton, scene.homeButton}) {
        Click(greyed);
        EXPECT_TRUE(Shown(scene.mapBack)) << greyed->name() << " does not close the map";
        EXPECT_FALSE(Shown(scene.gui->OptionMenu));
        EXPECT_FALSE(Shown(scene.gui->RestartMenu));
    }

    Click(scene.mapBack);
    EXPECT_FALSE(Shown(scene.mapBack));
    EXPECT_FALSE(Shown(scene.mapBackground));
    EXPECT_EQ(map.transform().position(), thumbnail);
    EXPECT_EQ(map.transform().localScale(), glm::vec3(scale * 0.23f, scale * 0.23f, 1.0f));
    EXPECT_EQ(TopBarEnabled(), kAllEnabled);
    EXPECT_TRUE(RollsAreTaken());
}

TEST_F(MenusTest, TheMapFollowsEveryCountedRollAndTheCounterShowsTheCount) {
    PlayTwoRollBoard();
    EXPECT_EQ(FootprintAt(), glm::vec3(0.0f, 100.0f, 0.0f));
    Roll(kDirLeft, kRollFrames);  // off the board: refused, still counted
    EXPECT_EQ(CountText(), "1");
    EXPECT_EQ(FootprintAt(), glm::vec3(0.0f, 100.0f, 0.0f));
    for (int i = 0; i < 8; ++i) Roll(kDirLeft);
    EXPECT_EQ(CountText(), "9");

    Roll(kDirRight, kRollFrames);
    EXPECT_EQ(CountText(), "10") << "decimal, no padding";
    EXPECT_EQ(FootprintAt(), glm::vec3(100.0f, 100.0f, 0.0f));
    const Transform& current = scene.mapDisplay->currentBody->transform();
    EXPECT_EQ(current.GetChild(1)->localPosition(), glm::vec3(100.0f, 0.0f, 0.0f)) << "lying along x";

    Roll(kDirUp, kRollFrames);
    EXPECT_EQ(FootprintAt(), glm::vec3(100.0f, 200.0f, 0.0f));
    Roll(kDirLeft, kRollFrames);
    EXPECT_EQ(FootprintAt(), glm::vec3(0.0f, 200.0f, 0.0f));
    EXPECT_EQ(current.GetChild(1)->localPosition(), glm::vec3(0.0f)) << "standing: one piece on another";
}

TEST_F(MenusTest, HomeButtonGlidesTheCameraHomeWithoutPausing) {
    PlayTwoRollBoard();
    backend().RunFrames(25);  // the glide of the level start is over
    CameraControl& rig = *scene.camera;
    ASSERT_FALSE(rig.isGoingToHome);
    scene.calls->pending.push_back([&rig] { rig.ChangeAngle(40.0f, false); });
    backend().RunFrames(1);
    const glm::vec3 home = rig.cameraHomePosition;
    ASSERT_GT(glm::length(rig.main->transform().localPosition() - home), 0.5f)
        << "the orbit moved the camera";

    Click(scene.homeButton);
    EXPECT_TRUE(rig.isGoingToHome);
    EXPECT_FALSE(scene.game->paused());
    EXPECT_EQ(TopBarEnabled(), kAllEnabled);
    backend().RunFrames(21);
    EXPECT_FALSE(rig.isGoingToHome);
    EXPECT_LT(glm::length(rig.main->transform().localPosition() - home), 1e-4f);
}

TEST_F(MenusTest, SolutionReplayCountsNothingNeverCompletesAndEndsWithItsNotice) {
    PlayTwoRollBoard();
    Roll(kDirDown, kRollFrames);
    ASSERT_EQ(CountText(), "1");

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("replay " + std::to_string(round + 1));
        Click(scene.optionButton);
        Click(scene.optionSolution);
        EXPECT_FALSE(Shown(scene.gui->OptionMenu));
        EXPECT_TRUE(scene.game->paused());
        EXPECT_EQ(TopBarEnabled(), kAllDisabled);

        // The replay resets, then rolls the stored path onto the goal.
        const bool ended = backend().RunUntil([&] { return Shown(scene.gui->solutionCompletedMenu); }, 600);
        ASSERT_TRUE(ended) << "the notice ends the replay";
        EXPECT_EQ(scene.cube->position, (CubePosition{3, 1, 0})) << "the replay reached the goal";
        EXPECT_EQ(CountText(), "0") << "replayed rolls are not counted";
        EXPECT_EQ(scene.game->stepCount, 0);
        EXPECT_FALSE(Shown(scene.gui->gameCompletedMenu)) << "a replay never completes the level";
        EXPECT_FALSE(RollsAreTaken()) << "still paused under the notice";
        EXPECT_EQ(TopBarEnabled(), kAllDisabled);
        EXPECT_EQ(FootprintAt(), glm::vec3(300.0f, 100.0f, 0.0f))
            << "the map followed the replay to the goal";

        Click(scene.solutionConfirm);
        EXPECT_FALSE(Shown(scene.gui->solutionCompletedMenu));
        EXPECT_EQ(CountText(), "0");
        EXPECT_EQ(scene.cube->position, (CubePosition{0, 1, 0}));
        EXPECT_EQ(TopBarEnabled(), kAllEnabled);
        EXPECT_FALSE(scene.game->paused());
    }
}

TEST_F(MenusTest, ReachingTheGoalPausesForGoodAndOpensTheLevelCompletePanel) {
    PlayTwoRollBoard();
    Roll(kDirRight, kRollFrames);
    EXPECT_FALSE(Shown(scene.gui->gameCompletedMenu));
    Roll(kDirRight);
    EXPECT_TRUE(Shown(scene.gui->gameCompletedMenu)) << "opened while the last roll still animates";
    EXPECT_TRUE(scene.cube->isRotating);
    EXPECT_TRUE(scene.game->paused());
    EXPECT_EQ(TopBarEnabled(), kAllDisabled);
    for (SceneObject* hidden :
         {scene.gui->RestartMenu, scene.gui->OptionMenu, scene.gui->solutionCompletedMenu,
          scene.gui->mapBackButton, scene.gui->levelCompletedMenu})
        EXPECT_FALSE(Shown(hidden)) << hidden->name();
    RunSeconds(8.0f);
    EXPECT_TRUE(scene.game->paused()) << "nothing resumes play after completion";
    EXPECT_FALSE(RollsAreTaken());
    EXPECT_EQ(CountText(), "2");
}

TEST_F(MenusTest, GoalCellInTheWrongOrientationIsNotCompletion) {
    // Goal lying along x at (1, 1): the first roll right reaches (1, 1) lying along x. Ask
    // for it standing instead: the same cell in the wrong orientation does not complete.
    MapData board = TwoRollBoard();
    board.cubeFinalPosition = {1, 1, 0};
    WriteLevel(MapType::Easy, 0, board);
    Play(MapType::Easy, 0);
    Roll(kDirRight, kRollFrames);
    EXPECT_EQ(scene.cube->position, (CubePosition{1, 1, 1}));
    EXPECT_FALSE(Shown(scene.gui->gameCompletedMenu));
    EXPECT_FALSE(scene.game->paused());
}

struct NextLevelCase {
    const char* what;
    MapType set;
    int level;
    bool setCompleted;  // else the next level's play scene loads
};

TEST_F(MenusTest, NextLevelLoadsTheFollowingLevelOrShowsTheSetCompletedPanel) {
    const std::vector<NextLevelCase> cases = {
        {"Easy 28 goes on to 29", MapType::Easy, 28, false},
        {"Easy 29 is the set's last", MapType::Easy, 29, true},
        {"Hard 0 goes on to 1", MapType::Hard, 0, false},
        {"Hard 9 is the set's last", MapType::Hard, 9, true},
        {"VeryHard 8 goes on to 9", MapType::VeryHard, 8, false},
        {"VeryHard 9 is the set's last", MapType::VeryHard, 9, true},
        {"Before 58 goes on to 59", MapType::Before, 58, false},
    };
    for (const NextLevelCase& c : cases) {
        SCOPED_TRACE(c.what);
        ResetBackend();
        gameSceneLoads = mainMenuLoads = 0;
        WriteLevel(c.set, c.level, TwoRollBoard());
        MapData next = OpenBoard(4, 4, 2, {2, 2, 0}, {0, 0, 0});  // the following level, told apart by size
        WriteLevel(c.set, c.level + 1, next);
        Play(c.set, c.level);
        Roll(kDirRight, kRollFrames);
        Roll(kDirRight);
        ASSERT_TRUE(Shown(scene.gui->gameCompletedMenu));
        RunSeconds(6.0f);  // the reveal has shown the three controls
        ASSERT_TRUE(Shown(scene.nextButton));
        Click(scene.nextButton);
        LevelControl* progress = LevelControl::Instance();
        if (c.setCompleted) {
            EXPECT_TRUE(Shown(scene.gui->levelCompletedMenu));
            EXPECT_FALSE(Shown(scene.gui->gameCompletedMenu));
            EXPECT_EQ(progress->currentLevel, c.level) << "the current level is not changed";
            EXPECT_EQ(gameSceneLoads, 1) << "no scene is loaded";
            EXPECT_EQ(mainMenuLoads, 0);
        } else {
            EXPECT_EQ(gameSceneLoads, 2) << "the play scene is loaded again";
            EXPECT_EQ(progress->currentLevel, c.level + 1);
            backend().RunFrames(2);
            EXPECT_EQ(scene.game->map.boardSizeX, 4) << "and plays the following level";
            EXPECT_EQ(CountText(), "0");
            EXPECT_FALSE(scene.game->paused());
            EXPECT_EQ(TopBarEnabled(), kAllEnabled);
        }
    }
}

TEST_F(MenusTest, NextLevelPastTheSetsEndShowsTheSetCompletedPanel) {
    // Hard with level 10 chosen: the play driver falls back to level 0, and there is no next one.
    WriteLevel(MapType::Hard, 0, TwoRollBoard());
    Play(MapType::Hard, 10);
    Roll(kDirRight, kRollFrames);
    Roll(kDirRight);
    RunSeconds(6.0f);  // the reveal has shown the three controls
    ASSERT_TRUE(Shown(scene.nextButton));
    Click(scene.nextButton);
    EXPECT_TRUE(Shown(scene.gui->levelCompletedMenu));
    EXPECT_EQ(LevelControl::Instance()->currentLevel, 10);
    EXPECT_EQ(gameSceneLoads, 1);
}

}  // namespace
}  // namespace tumbrix::play_test
