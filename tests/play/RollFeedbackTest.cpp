// What a roll answers, in the game's own play scene driven by keys through the input layer: a
// roll the rules refuse bumps the block (it tips a few degrees towards the blocked side and comes
// back to exactly its rest pose) with its own sound, still counts, and pulses the counter; a key
// pressed while a roll animates is kept and made when the block rests (counted once), one at
// most, and quick undo presses are kept each; nothing is kept over a pause.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/PressFeedback.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"
#include "settings/SoundManager.h"
#include "tests/play/PlayFixture.h"

namespace tumbrix::play_test {
namespace {

using MapType = MapName::MapType;

class RollFeedbackTest : public PlaySceneFixture {
protected:
    void SetUp() override {
        // A length-2 block standing at (0, 1) of a 6 x 3 board: left is off the board.
        MapData board = OpenBoard(6, 3, 2, {0, 1, 0}, {5, 0, 0});
        board.step = 4;
        board.path = {kDirRight};
        WriteLevel(MapType::Easy, 0, board);
        StartLevel(MapType::Easy, 0);
    }
    int Plays(std::string_view clip) const {
        int n = 0;
        for (const auto& call : const_cast<RollFeedbackTest*>(this)->backend().mixer().plays())
            n += call.clip == clip;
        return n;
    }
    float CounterScale() const { return gui->stepCountLabel->transform().localScale().x; }
};

TEST_F(RollFeedbackTest, ARefusedRollBumpsWithItsSoundCountsAndPulsesTheCounter) {
    const glm::vec3 restPosition = cube->transform().position();
    const glm::quat restRotation = cube->transform().rotation();
    const int rollSounds = Plays("Sounds/roll-a") + Plays("Sounds/roll-b");

    backend().PressKey("left");
    backend().RunFrames(4);  // a few frames into the bump
    EXPECT_TRUE(cube->isBumping);
    EXPECT_EQ(game->stepCount, 1) << "refused at rest, and counted as the rules say";
    EXPECT_EQ(gui->stepCountLabel->text(), "1");
    EXPECT_GT(CounterScale(), 1.05f) << "the counter swells";
    EXPECT_EQ(cube->position, (CubePosition{0, 1, 0}));
    const glm::vec3 tipped = cube->transform().Find("CubeImage")->position();
    EXPECT_LT(tipped.x, restPosition.x - 0.03f) << "the body leans towards the blocked side (left)";
    const float degrees = glm::degrees(glm::angle(cube->transform().rotation() * glm::inverse(restRotation)));
    EXPECT_GT(degrees, 2.0f);
    EXPECT_LE(degrees, CubeAction::kBumpDegrees + 0.01f) << "a few degrees, not a roll";
    EXPECT_EQ(Plays("Sounds/bump"), 1);
    EXPECT_EQ(Plays("Sounds/roll-a") + Plays("Sounds/roll-b"), rollSounds) << "no roll sound";

    backend().RunFrames(30);
    EXPECT_FALSE(cube->isBumping);
    EXPECT_EQ(cube->transform().position(), restPosition) << "exactly back at rest";
    EXPECT_EQ(cube->transform().rotation(), restRotation);
    EXPECT_FLOAT_EQ(CounterScale(), 1.0f);

    // Refused rolls at rest still count, each, with a bump each.
    for (int i = 0; i < 3; ++i) {
        Key("left");
        backend().RunFrames(3);
    }
    EXPECT_EQ(game->stepCount, 4);
    EXPECT_EQ(Plays("Sounds/bump"), 4);
    Settle();
    backend().RunFrames(20);
    EXPECT_EQ(cube->transform().position(), restPosition);

    // A roll that is allowed right after a bump starts at once, from the rest pose.
    Key("right");
    Settle();
    EXPECT_EQ(cube->position, (CubePosition{1, 1, 1}));
    EXPECT_EQ(game->stepCount, 5);
}

TEST_F(RollFeedbackTest, AKeyPressedWhileARollAnimatesIsKeptAndMadeOnce) {
    // Two presses 40 ms apart (xdotool key --delay 40 Right Right): the second comes while the
    // first roll still animates.
    backend().PressKey("right");
    backend().Wait(1);
    backend().PressKey("right");
    backend().RunFrames(4);  // down, up, a frame, the second down: 4 of the roll's 6 frames
    EXPECT_TRUE(cube->isRotating);
    EXPECT_EQ(game->stepCount, 1) << "the kept press is not counted before it is made";
    EXPECT_EQ(game->keptRoll(), kDirRight);
    Settle();
    backend().RunFrames(10);
    Settle();
    EXPECT_EQ(game->stepCount, 2) << "counted once, as any roll";
    EXPECT_EQ(cube->position, (CubePosition{3, 1, 0})) << "both rolls made: lying, then standing";

    // Three presses inside one animation: the first is kept, the later ones are dropped (and
    // not counted). Left and up end in different places, so a later press that replaced the
    // kept one would show.
    backend().PressKey("right");
    backend().Wait(1);
    backend().PressKey("left");
    backend().PressKey("up");
    backend().RunFrames(20);
    Settle();
    EXPECT_EQ(game->stepCount, 3 + 1);
    EXPECT_EQ(cube->position, (CubePosition{3, 1, 0})) << "right, then the kept left back (not up)";

    // A pause drops a kept roll: the options open while a roll animates.
    backend().PressKey("right");
    backend().Wait(1);
    backend().PressKey("up");
    backend().PressKey("escape");
    backend().RunFrames(20);
    EXPECT_TRUE(gui->OptionMenu->activeSelf());
    EXPECT_EQ(game->keptRoll(), -1);
    EXPECT_EQ(game->stepCount, 5) << "only the roll made before the pause";
}

TEST_F(RollFeedbackTest, QuickUndoPressesAreKeptAndEachTakesOneRollBack) {
    // Three rolls right: lying on (1, 1), standing on (3, 1), lying on (4, 1).
    for (int i = 0; i < 3; ++i) {
        Key("right");
        Settle();
    }
    ASSERT_EQ(cube->position, (CubePosition{4, 1, 1}));
    ASSERT_EQ(game->stepCount, 3);

    // Three presses 33 ms apart: the second and third come while the first undo still rolls.
    backend().PressKey("u");
    backend().PressKey("u");
    backend().PressKey("u");
    backend().RunFrames(5);  // down, up, down, up, down
    EXPECT_TRUE(cube->isRotating);
    EXPECT_EQ(game->keptUndos(), 2);
    EXPECT_EQ(game->stepCount, 4) << "a kept undo is counted when it is made";
    backend().RunFrames(40);
    Settle();
    EXPECT_EQ(cube->position, (CubePosition{0, 1, 0})) << "all three rolls taken back";
    EXPECT_EQ(game->stepCount, 6) << "each undo a move";
    EXPECT_TRUE(game->route().empty());

    // No more are kept than there are rolls to take back, and a pause drops them.
    Key("right");
    backend().PressKey("u");
    backend().PressKey("u");
    backend().RunFrames(40);
    Settle();
    EXPECT_EQ(cube->position, (CubePosition{0, 1, 0}));
    EXPECT_EQ(game->stepCount, 6 + 1 + 1) << "one roll, one undo; the second press had nothing to undo";
    Key("right");
    backend().PressKey("u");
    backend().PressKey("escape");
    backend().RunFrames(20);
    EXPECT_EQ(game->keptUndos(), 0);
    EXPECT_EQ(cube->position, (CubePosition{1, 1, 1})) << "the undo kept before the pause is dropped";
}

TEST_F(RollFeedbackTest, PanelsComeInAndButtonsAnswerAPressWithAScaleAndAClick) {
    platform::Widget* options = gui->OptionMenu->GetComponent<platform::Widget>();
    ASSERT_NE(options, nullptr);
    const glm::vec3 home = gui->OptionMenu->transform().localPosition();
    Key("escape");  // two frames in
    EXPECT_LT(options->alpha, 0.9f) << "fading in";
    EXPECT_LT(gui->OptionMenu->transform().localPosition().y, home.y - 1.0f) << "sliding up into place";
    backend().RunFrames(20);
    EXPECT_EQ(options->alpha, 1.0f);
    EXPECT_EQ(gui->OptionMenu->transform().localPosition(), home);

    platform::Button* ret = ButtonIn(gui->OptionMenu, "Return");
    const platform::UIRoot* root = platform::UIRoot::Of(ret->transform());
    const glm::vec2 at =
        root->RootToScreen(glm::vec2(root->transform().InverseTransformPoint(ret->transform().position())));
    const int clicks = Plays("Sounds/click");
    backend().MouseDown(at);
    backend().RunFrames(2);
    EXPECT_NEAR(ret->transform().localScale().x, platform::PressFeedback::kPressedScale, 1e-5f)
        << "held: dipped";
    EXPECT_EQ(Plays("Sounds/click"), clicks + 1) << "the press clicks";
    EXPECT_TRUE(gui->OptionMenu->activeSelf()) << "not clicked before the release";
    backend().MouseUp();
    backend().RunFrames(2);
    EXPECT_FALSE(gui->OptionMenu->activeSelf()) << "the release on it presses it";

    SoundManager::isSoundEnable(false);
    Key("escape");
    backend().RunFrames(20);
    backend().MouseDown(at);
    backend().RunFrames(2);
    EXPECT_EQ(Plays("Sounds/click"), clicks + 1) << "silent with sound effects off";
    backend().MouseUp();
    backend().RunFrames(2);
    SoundManager::isSoundEnable(true);
}

}  // namespace
}  // namespace tumbrix::play_test
