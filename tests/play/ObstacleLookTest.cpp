// Obstacles' looks by their cells, on the headless runtime: each obstacle shows exactly one of its
// two looks (the crate or the rock), a cell always picks the same one, rocks are a minority of a
// large board's obstacles and neighbours are not all alike, and the shown look is turned a little.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/SceneObject.h"
#include "play/ObstacleLook.h"
#include "tests/play/PlayFixture.h"

namespace tumbrix::play_test {
namespace {

class ObstacleLookTest : public PlayFixture {
protected:
    // An obstacle with a crate and a rock child on every cell of a `side` x `side` board.
    std::vector<ObstacleLook*> Obstacles(int side) {
        std::vector<ObstacleLook*> out;
        runtime().Build([&] {
            for (int x = 0; x < side; ++x) {
                for (int y = 0; y < side; ++y) {
                    platform::SceneObject* box = runtime().CreateObject("Box");
                    box->transform().SetPosition({float(x), 0.5f, float(y)});
                    runtime().CreateObject("Crate", &box->transform());
                    runtime().CreateObject("Rock", &box->transform());
                    out.push_back(box->AddComponent<ObstacleLook>());
                }
            }
        });
        backend().RunFrames(1);
        return out;
    }
};

TEST_F(ObstacleLookTest, EachObstacleShowsOneLookPickedByItsCellAndTurnedALittle) {
    constexpr int kSide = 30;
    const std::vector<ObstacleLook*> first = Obstacles(kSide);
    std::vector<bool> rocks;
    int count = 0, differingNeighbours = 0;
    for (ObstacleLook* look : first) {
        const auto& children = look->transform().children();
        ASSERT_EQ(children.size(), 2u);
        const bool crateShown = children[0]->object().activeSelf(),
                   rockShown = children[1]->object().activeSelf();
        EXPECT_NE(crateShown, rockShown) << "exactly one look";
        EXPECT_EQ(rockShown, look->showsRock());
        const float turn = children[rockShown ? 1 : 0]->localEulerAngles().y;
        const float wrapped = std::remainder(turn, 360.0f);
        EXPECT_LE(std::abs(wrapped), look->mostTurn + 1e-3f);
        rocks.push_back(rockShown);
        count += rockShown ? 1 : 0;
    }
    for (int i = 1; i < int(rocks.size()); ++i) differingNeighbours += rocks[i] != rocks[i - 1] ? 1 : 0;
    const int all = kSide * kSide;
    EXPECT_GT(count, all / 5) << "about one in three are rocks";
    EXPECT_LT(count, all / 2) << "most are crates";
    EXPECT_GT(differingNeighbours, all / 5) << "the looks are mixed, not in runs";
    // The same board again: every cell picks what it picked before.
    ResetBackend();
    const std::vector<ObstacleLook*> again = Obstacles(kSide);
    ASSERT_EQ(again.size(), rocks.size());
    for (std::size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i]->showsRock(), rocks[i]) << "cell " << i;
}

}  // namespace
}  // namespace tumbrix::play_test
