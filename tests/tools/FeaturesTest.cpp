// What a board shows a player, read from small ASCII boards (top row = largest y): each feature
// where it is and not where it is not.
#include <gtest/gtest.h>

#include "tools/levelgen/BoardShape.h"
#include "tools/levelgen/Features.h"

namespace tumbrix::levelgen {
namespace {

using F = Feature;

TEST(Features, EachIsReadFromTheBoard) {
    const struct {
        const char* what;
        std::vector<std::string> rows;
        std::int32_t n;
        std::vector<Feature> expected;
    } cases[] = {
        // A one-row corridor: a bridge (water, or the edge, on both sides); the block stands on
        // every third cell, but along one axis only, so no cell is stand-only.
        {"corridor", {"S#####G"}, 2, {F::RefusedRoll, F::Bridge}},
        // Turning a corner of narrow paths: the block only ever stands on the corner.
        {"corner", {"...G", "...#", "...#", "S###"}, 2, {F::RefusedRoll, F::Bridge, F::StandOnly}},
        // An open field: the block lies every way over every cell; the edges refuse, and along
        // them a wrong turn costs (the measures' traps).
        {"field", {"S####", "#####", "#####", "####G"}, 2, {F::RefusedRoll, F::Hint}},
        {"lying goal", {"S####", "#####", "#####", "###GG"}, 2, {F::LyingGoal, F::RefusedRoll, F::Hint}},
        {"box", {"#######", "S##o##G", "#######"}, 2, {F::Obstacle, F::RefusedRoll, F::Hint}},
        {"long block", {"S########G"}, 3, {F::LongBlock, F::RefusedRoll, F::Bridge}},
        // The row's end only takes the block on the other step: backing out of the row costs.
        {"wrong foot",
         {"####....", "####....", "####....", "S######G"},
         2,
         {F::RefusedRoll, F::Bridge, F::Hint}},
    };
    for (const auto& c : cases) {
        std::string error;
        const std::optional<MapData> map = ParseRows(c.rows, c.n, error);
        ASSERT_TRUE(map) << c.what << ": " << error;
        auto names = [](const std::vector<Feature>& features) {
            std::string out;
            for (const Feature feature : features) out += std::string(FeatureName(feature)) + " ";
            return out;
        };
        EXPECT_EQ(names(FeaturesOf(*map)), names(c.expected)) << c.what;
    }
}

TEST(Features, ABlockWithNowhereToRestShowsOnlyWhatTheCellsShow) {
    std::string error;
    std::optional<MapData> map = ParseRows({"o#", "SG"}, 1, error);
    ASSERT_TRUE(map) << error;
    map->cubeStartPosition = {5, 5, kStateStanding};  // off the board
    EXPECT_EQ(FeaturesOf(*map), std::vector<Feature>{F::Obstacle});
}

}  // namespace
}  // namespace tumbrix::levelgen
