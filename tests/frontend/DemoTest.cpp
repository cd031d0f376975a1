// The title demo in the main menu scene, on title boards written by the tests: the board is
// built as the play scene builds one, the block rolls the fixed pattern with one call every
// 0.8 second from the scene's start, refused rolls leave it where it is, and without a readable
// board the menu works and nothing is built.
#include <optional>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "core/CanRoll.h"
#include "frontend/Demo.h"
#include "levels/LevelText.h"
#include "levels/MapSavedData.h"
#include "platform/runtime/Log.h"
#include "play/CubeAction.h"
#include "tests/core/AsciiBoard.h"

namespace tumbrix::menu_test {
namespace {

using test_support::AsciiBoard;
using test_support::OpenBoard;

class TitleDemo : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        previous_ = SetResourceTextReader([this](const std::string& path) -> std::optional<std::string> {
            if (path == Demo::kBoardName) return board_;
            return std::nullopt;
        });
    }
    void TearDown() override {
        SetResourceTextReader(previous_);
        MenuFixture::TearDown();
    }
    void UseBoard(const MapData& board) {
        MapSavedData record;
        record.ConvertFrom(board);
        board_ = WriteLevelText(record);
    }
    CubeAction& Block() { return *Get("Demo Block").GetComponent<CubeAction>(); }

    std::optional<std::string> board_;
    ResourceTextReader previous_;
};

TEST(DemoPattern, RollsThreeUpThreeRightThenTwoEachOfDownRightUpLeft) {
    const std::vector<int> first = {0, 0, 0, 1, 1, 1, 2, 2, 1, 1, 0, 0, 3, 3, 2, 2, 1, 1, 0, 0, 3, 3, 2, 2};
    for (int n = 0; n < static_cast<int>(first.size()); ++n)
        EXPECT_EQ(Demo::RollCode(n), first[n]) << "call " << n;
    for (int n = 6; n < 1000; ++n) EXPECT_EQ(Demo::RollCode(n), Demo::RollCode(n + 8)) << n;
}

TEST_F(TitleDemo, TheBlockRollsThePatternOnceEvery0_8SecondFromTheScenesStart) {
    const MapData board = OpenBoard(9, 9, 2, {3, 3, kStateStanding});
    UseBoard(board);
    Start();  // two frames of 1/30 s: the first roll came with the first frame

    // Where each of the first 16 calls leaves the block, by the rules themselves.
    std::vector<CubePosition> expected;
    CanRoll rules{&board, board.cubeStartPosition};
    for (int n = 0; n < 16; ++n) {
        ASSERT_TRUE(rules.Roll(Demo::RollCode(n))) << "the fixture board allows the pattern";
        expected.push_back(rules.cube);
    }
    std::vector<CubePosition> seen = {Block().position};
    std::vector<double> times = {1.0 / 30.0};
    CubePosition last = Block().position;
    while (seen.size() < expected.size() && backend().framesRun() < 30 * 20) {
        backend().RunFrames(1);
        if (!(Block().position == last)) {
            last = Block().position;
            seen.push_back(last);
            times.push_back(runtime().time().timeAsDouble());
        }
    }
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t n = 0; n < expected.size(); ++n) {
        EXPECT_EQ(seen[n], expected[n])
            << "roll " << n << " uses code " << Demo::RollCode(static_cast<int>(n));
        if (n > 0) {
            EXPECT_NEAR(times[n] - times[n - 1], 0.8, 0.5 / 30.0)
                << "between rolls " << n - 1 << " and " << n;
        }
    }
    EXPECT_NEAR(times[13] - times[0], 10.4, 0.5 / 30.0)
        << "the fourteenth call, thirteen waits after the first";
}

TEST_F(TitleDemo, TheBoardIsBuiltLikeThePlaySceneAndRefusedRollsLeaveTheBlockInPlace) {
    // The block starts in the corner: its first roll up is allowed, the next ones run into the
    // water; the obstacle gets a tile and a box, the empty cell nothing.
    UseBoard(AsciiBoard({"....", "#o##", "####"}, 2, {0, 0, kStateStanding}));
    Start();
    platform::SceneObject& boardObject = Get("Board");
    int tiles = 0, boxes = 0;
    for (platform::Transform* child : boardObject.transform().children()) {
        const glm::vec3 at = child->localPosition();
        if (child->object().name() == "Ground") {
            ++tiles;
            EXPECT_EQ(at.y, -1.5f);
            EXPECT_FALSE(at.z == 2.0f) << "no tile on the empty row";
        } else if (child->object().name() == "Box") {
            ++boxes;
            EXPECT_EQ(at, glm::vec3(1.0f, 0.5f, 1.0f));
        }
    }
    EXPECT_EQ(tiles, 8);
    EXPECT_EQ(boxes, 1);

    // Standing at (0, 0): up lies it along y over rows 1 and 2, but row 2 is water: refused.
    EXPECT_EQ(Block().position, (CubePosition{0, 0, kStateStanding}));
    // Call n comes at frame 1 + 24 n: up at 1, 25 and 49 (all refused), right at 73.
    backend().RunFrames(70);
    EXPECT_EQ(Block().position, (CubePosition{0, 0, kStateStanding}));
    backend().RunFrames(3);  // the first right: onto (1, 0)-(2, 0)
    EXPECT_EQ(Block().position, (CubePosition{1, 0, kStateAlongX}));
}

TEST_F(TitleDemo, WithoutATitleBoardTheMenuBuildsNoBoardAndWorks) {
    std::vector<std::string> lines;
    platform::ScopedLogSink sink([&](std::string_view tag, std::string_view text) {
        if (tag == "Demo") lines.emplace_back(text);
    });
    board_.reset();
    Start();
    EXPECT_EQ(Find("Board"), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"main\""), std::string::npos) << lines[0];

    board_ = "{\"boardSizeX\": 3, \"boardSizeY\": ";  // cut short
    lines.clear();
    Start();
    EXPECT_EQ(Find("Board"), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("unreadable"), std::string::npos) << lines[0];
    Click("Play");
    EXPECT_EQ(OpenPanels(), std::vector<std::string>{std::string(main_menu::kLevelMenu)});
}

}  // namespace
}  // namespace tumbrix::menu_test
