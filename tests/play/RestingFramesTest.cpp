// Which frames the play scene draws: while only the water and the goal's breathing move, a frame
// in four (the rest rate) and the picture is kept in between; input, a roll, the camera's glide
// and a panel's motion are drawn in every frame, from the frame the input comes in. Driven
// through the headless backend, which asks the same pacer the window and the browser ask.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/MeshRenderer.h"
#include "platform/ui/FramePacer.h"
#include "platform/ui/PanelMotion.h"
#include "platform/ui/TweenAlpha.h"
#include "tests/play/PlayFixture.h"

namespace tumbrix::play_test {
namespace {

using MapType = MapName::MapType;

class RestingFramesTest : public PlaySceneFixture {
protected:
    void SetUp() override {
        settings.askFramePacer = true;
        // A length-2 block standing at (1, 1) of a 6 x 4 board, the goal at (4, 1).
        MapData board = OpenBoard(6, 4, 2, {1, 1, 0}, {4, 1, 0});
        board.step = 2;
        board.path = {kDirRight, kDirRight};
        WriteLevel(MapType::Easy, 0, board);
        StartLevel(MapType::Easy, 0);
    }
    // Runs `frames` frames; for each, whether it was drawn.
    std::vector<bool> Run(int frames) {
        std::vector<bool> drawn;
        for (int i = 0; i < frames; ++i) {
            backend().RunFrames(1);
            drawn.push_back(backend().pacer().lastDrawn());
        }
        return drawn;
    }
    // At rest, one frame after a drawn one: the rest rate would draw neither of the next two.
    void RestJustAfterADrawnFrame() {
        Run(8);
        ASSERT_TRUE(backend().RunUntil([&] { return backend().pacer().lastDrawn(); }, 8));
        ASSERT_FALSE(Run(1)[0]) << "at rest";
    }
    static std::string Pattern(const std::vector<bool>& drawn) {
        std::string s;
        for (bool d : drawn) s += d ? '#' : '.';
        return s;
    }
    float GoalOpacity() {
        auto* breathing = runtime().FindComponent<platform::TweenAlpha>();  // the goal's
        EXPECT_NE(breathing, nullptr);
        return breathing->value();
    }
    platform::Material& Water() {
        platform::SceneObject* water = runtime().FindObject("WaterPlane");
        EXPECT_NE(water, nullptr);
        return water->GetComponent<platform::MeshRenderer>()->material();
    }
};

TEST_F(RestingFramesTest, AtRestTheWaterAndTheGoalsBreathingAreDrawnOneFrameInFour) {
    Run(8);  // whatever the settling left, the frames come in step with the rest rate
    const glm::vec2 waterBefore = Water().GetTextureOffset("_Texture1");
    const float goalBefore = GoalOpacity();
    const std::vector<bool> drawn = Run(48);
    EXPECT_NE(Water().GetTextureOffset("_Texture1"), waterBefore) << "the water moved all along";
    EXPECT_NE(GoalOpacity(), goalBefore) << "and the goal breathed";
    int count = 0, longestGap = 0, gap = 0;
    for (bool d : drawn) {
        count += d;
        gap = d ? 0 : gap + 1;
        longestGap = std::max(longestGap, gap);
    }
    EXPECT_EQ(count, 12) << Pattern(drawn);
    EXPECT_EQ(longestGap, 3) << Pattern(drawn);
}

TEST_F(RestingFramesTest, InputIsDrawnInTheFrameItComesInAndARollInEveryFrameUntilItRests) {
    struct Case {
        const char* what;
        std::function<void(platform::HeadlessBackend&)> script;
        bool moves;  // whether it sets something going after its own frame
    };
    const std::vector<Case> cases = {
        {"a key that rolls the block", [](platform::HeadlessBackend& b) { b.PressKey("right"); }, true},
        {"a mouse move and nothing else",
         [](platform::HeadlessBackend& b) {
             b.MouseMove({200, 200});
         },
         false},
        {"a wheel turn", [](platform::HeadlessBackend& b) { b.Wheel(1.0f); }, false},
    };
    for (const Case& c : cases) {
        RestJustAfterADrawnFrame();
        c.script(backend());
        const std::vector<bool> first = Run(1);
        EXPECT_TRUE(first[0]) << c.what;
        // Everything the input set going (a roll, the move counter, the camera's zoom) is drawn in
        // every frame until the scene is still again.
        std::vector<bool> moving;
        while (cube->isRotating || rig->isGoingToHome) {
            moving.push_back(Run(1)[0]);
            ASSERT_LT(moving.size(), 300u);
        }
        EXPECT_EQ(Pattern(moving), std::string(moving.size(), '#')) << c.what;
        if (c.moves) {
            EXPECT_GT(moving.size(), 2u) << c.what;
        }
        Settle();
    }
}

TEST_F(RestingFramesTest, TheCamerasGlideAndAPanelComingInAreDrawnInEveryFrameWithoutInput) {
    // The glide home that opens a level: the camera moves with no input at all.
    runtime().LoadSceneNow("GameScene");
    FindScene();
    std::vector<bool> glide = Run(1);
    while (rig->isGoingToHome) {
        glide.push_back(Run(1)[0]);
        ASSERT_LT(glide.size(), 300u);
    }
    EXPECT_GT(glide.size(), 10u);
    EXPECT_EQ(Pattern(glide), std::string(glide.size(), '#'));

    // The options panel slides and fades in after the key that opened it.
    Settle();
    RestJustAfterADrawnFrame();
    ASSERT_FALSE(gui->OptionMenu->activeSelf());
    backend().PressKey("escape");
    Run(2);  // the key's frames: down, then up
    ASSERT_TRUE(gui->OptionMenu->activeSelf());
    const auto* motion = gui->OptionMenu->GetComponent<platform::PanelMotion>();
    ASSERT_NE(motion, nullptr);
    std::vector<bool> comingIn;
    while (motion->moving()) {
        comingIn.push_back(Run(1)[0]);
        ASSERT_LT(comingIn.size(), 300u);
    }
    EXPECT_GT(comingIn.size(), 5u);
    EXPECT_EQ(Pattern(comingIn), std::string(comingIn.size(), '#'));
    // Then the open panel over the board rests like the board.
    Run(8);
    EXPECT_EQ(Pattern(Run(12)).find("##"), std::string::npos);
}

}  // namespace
}  // namespace tumbrix::play_test
