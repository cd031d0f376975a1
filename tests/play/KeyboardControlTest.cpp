// The play scene's keys on a desktop, in the game's own scene: arrows and W/A/S/D roll the block
// away from, towards and across the camera's view (also after orbiting), counted like swipes and
// ignored while paused; Escape opens the options and closes whichever panel is open; R, M and H
// work only while their top-bar buttons would.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/play/PlayFixture.h"

namespace tumbrix::play_test {
namespace {

using MapType = MapName::MapType;

class KeyboardControlTest : public PlaySceneFixture {
protected:
    void SetUp() override {
        MapData board = OpenBoard(9, 9, 2, {4, 4, 0}, {0, 0, 0});
        board.path = {kDirDown};
        board.step = 1;
        WriteLevel(MapType::Easy, 0, board);
        StartLevel(MapType::Easy, 0);
    }
    // Presses `key`, lets the roll finish, and says where the block's footprint moved, as a
    // board step (the centre of the cells it covers, before and after).
    glm::vec2 StepOf(std::string_view key) {
        const glm::vec3 before = cube->transform().Find("CubeImage")->position();
        Key(key);
        Settle();
        const glm::vec3 after = cube->transform().Find("CubeImage")->position();
        return {after.x - before.x, after.z - before.z};
    }
    // The camera's view direction flattened onto the board.
    glm::vec2 ViewOnBoard() const {
        const glm::vec3 f = platform::Camera::main()->transform().forward();
        return glm::normalize(glm::vec2(f.x, f.z));
    }
    // Orbits the camera with the right mouse button: `pixels` to the right over 30 frames.
    void Orbit(float pixels) {
        backend().Drag({300, 300}, {300 + pixels, 300}, 30, platform::ScriptPointer::Mouse,
                       platform::PointerButton::Secondary);
        backend().RunFrames(32);
    }
    void Home() {
        Key("h");
        Settle();
    }
};

TEST_F(KeyboardControlTest, UpIsAwayFromTheCameraFromEveryAngle) {
    // Each key of a pair rolls the standing block to a lying one and back, so it ends where it began.
    for (float orbit : {0.0f, 1100.0f, 1100.0f, 1100.0f, -600.0f}) {
        if (orbit != 0.0f) Orbit(orbit);
        const glm::vec2 view = ViewOnBoard();
        SCOPED_TRACE("view (" + std::to_string(view.x) + ", " + std::to_string(view.y) + ")");
        const glm::vec2 right(view.y, -view.x);  // the camera's right, flattened
        struct Press {
            const char* key;
            glm::vec2 along;
        };
        const Press presses[] = {{"up", view},     {"down", -view},  {"w", view},  {"s", -view},
                                 {"right", right}, {"left", -right}, {"d", right}, {"a", -right}};
        for (const Press& p : presses) {
            const glm::vec2 step = StepOf(p.key);
            ASSERT_GT(glm::length(step), 0.4f) << p.key << " rolled nothing";
            EXPECT_GT(glm::dot(glm::normalize(step), p.along), 0.7f)
                << p.key << " moved (" << step.x << ", " << step.y << ")";
        }
        EXPECT_EQ(cube->position, (CubePosition{4, 4, 0}));
    }
    EXPECT_EQ(game->stepCount, 40) << "every key press is a counted move";
}

TEST_F(KeyboardControlTest, EscapeOpensTheOptionsAndClosesWhicheverPanelIsOpen) {
    Key("escape");
    EXPECT_TRUE(gui->OptionMenu->activeSelf());
    EXPECT_FALSE(gui->optionButton->isEnabled());
    Key("escape");
    EXPECT_FALSE(gui->OptionMenu->activeSelf());
    EXPECT_TRUE(gui->optionButton->isEnabled()) << "closed as its return control would";

    Key("r");
    EXPECT_TRUE(gui->RestartMenu->activeSelf());
    Key("m");
    EXPECT_FALSE(gui->mapBackButton->activeSelf()) << "the map button is disabled while paused";
    Key("escape");
    EXPECT_FALSE(gui->RestartMenu->activeSelf()) << "no, not yes: the count stays";
    EXPECT_TRUE(gui->restartButton->isEnabled());

    Key("up");
    ASSERT_EQ(game->stepCount, 1);
    Key("m");
    EXPECT_TRUE(gui->mapBackButton->activeSelf());
    Key("down");
    EXPECT_EQ(game->stepCount, 1) << "the map pauses play";
    Key("escape");
    EXPECT_FALSE(gui->mapBackButton->activeSelf());
    EXPECT_TRUE(gui->mapButton->isEnabled());
    EXPECT_EQ(game->stepCount, 1) << "Escape restarted nothing";
}

TEST_F(KeyboardControlTest, EscapeDuringTheReplayWaitsAndThenConfirmsItsNotice) {
    Key("escape");
    Click(ButtonIn(gui->OptionMenu, "Solution"));
    Key("escape");
    EXPECT_FALSE(gui->OptionMenu->activeSelf()) << "no options over a running replay";
    ASSERT_TRUE(backend().RunUntil([&] { return gui->solutionCompletedMenu->activeSelf(); }, 300));
    Key("escape");
    EXPECT_FALSE(gui->solutionCompletedMenu->activeSelf());
    EXPECT_EQ(cube->position, (CubePosition{4, 4, 0}));
    EXPECT_TRUE(gui->optionButton->isEnabled());
}

TEST_F(KeyboardControlTest, HSendsTheCameraHome) {
    Orbit(900.0f);
    const glm::vec3 orbited = platform::Camera::main()->transform().position();
    Key("h");
    EXPECT_TRUE(rig->isGoingToHome);
    Settle();
    const glm::vec3 home = platform::Camera::main()->transform().position();
    EXPECT_GT(glm::length(home - orbited), 1.0f);
    EXPECT_NEAR(ViewOnBoard().x, 0.0f, 1e-3f) << "back behind the board, looking along +y";
    EXPECT_GT(ViewOnBoard().y, 0.99f);
}

}  // namespace
}  // namespace tumbrix::play_test
