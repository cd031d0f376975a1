// The four simulated players on small boards that each one reads differently, the median of
// their ranks and the spikes they find. Boards are ASCII rows (top row = largest y).
#include <gtest/gtest.h>

#include "tools/levelgen/BoardShape.h"
#include "tools/levelgen/Players.h"

namespace tumbrix::levelgen {
namespace {

MapData Board(std::vector<std::string> rows, std::int32_t n = 2) {
    std::string error;
    std::optional<MapData> map = ParseRows(rows, n, error);
    EXPECT_TRUE(map) << error;
    return map.value_or(MapData{});
}

PlayerFigures Figures(double eGreedy, double wall, double blind, double lookAhead) {
    PlayerFigures f;
    f.success = {eGreedy, wall, blind, lookAhead};
    return f;
}

TEST(Players, EachReadsTheBoardItsOwnWay) {
    // A pond between start and goal: heading straight for the goal runs the block into the
    // water's edge; reading the ground, or knowing the rolls, goes round it.
    const PlayerFigures pond = MeasurePlayers(
        Board({"G##########", "###########", "........###", "........###", "S##########", "###########"}));
    EXPECT_GT(pond.of(Player::WallReading), pond.of(Player::EGreedy) + 0.2);
    EXPECT_GT(pond.of(Player::OrientationBlind), pond.of(Player::EGreedy) + 0.2);

    // The goal stands at the end of the row, but straight along it the block never stands there:
    // it must change step in the field first. Only the player that knows the rolls sees that the
    // way to the goal's cell goes through the field.
    const PlayerFigures foot = MeasurePlayers(Board({"####....", "####....", "####....", "S######G"}));
    EXPECT_GT(foot.of(Player::OrientationBlind), foot.of(Player::EGreedy) + 0.2);
    EXPECT_GT(foot.of(Player::OrientationBlind), foot.of(Player::WallReading) + 0.2);

    // A goal lying in an open field: the e-greedy player circles it, standing and lying the wrong
    // way; the look-ahead player sees the goal three rolls ahead and takes it.
    const PlayerFigures lying = MeasurePlayers(Board({"#####", "#####", "S##GG", "#####", "#####"}));
    EXPECT_GT(lying.of(Player::LookAhead), lying.of(Player::EGreedy) + 0.3);

    // A corridor: everyone gets through.
    const PlayerFigures corridor = MeasurePlayers(Board({"S#####G"}));
    for (const Player player : kPlayers) EXPECT_EQ(corridor.of(player), 1.0) << PlayerName(player);
}

TEST(Players, SeededUnreachableAndNoGames) {
    const MapData board = Board({"####....", "####....", "####....", "S######G"});
    const PlayerFigures once = MeasurePlayers(board), again = MeasurePlayers(board);
    EXPECT_EQ(once.success, again.success);
    PlayersOptions otherSeed;
    otherSeed.seed = 12345;
    EXPECT_NE(MeasurePlayers(board, otherSeed).success, once.success);

    for (const Player player : kPlayers) EXPECT_EQ(MeasurePlayers(Board({"S##..##G"})).of(player), 0.0);
    PlayersOptions none;
    none.tries = 0;
    for (const Player player : kPlayers) EXPECT_EQ(MeasurePlayers(board, none).of(player), 0.0);
}

TEST(Players, MedianRankOrdersByThePlayersInTheMiddle) {
    // Level 0 is the easiest for three players; level 2 the hardest for three; one player
    // disagreeing alone cannot move a level.
    const std::vector<PlayerFigures> levels = {
        Figures(0.9, 0.8, 0.1, 0.9),
        Figures(0.5, 0.5, 0.9, 0.5),
        Figures(0.1, 0.2, 0.5, 0.1),
    };
    const std::vector<double> ranks = MedianRanks(levels);
    ASSERT_EQ(ranks.size(), 3u);
    EXPECT_DOUBLE_EQ(ranks[0], 1.0);
    EXPECT_DOUBLE_EQ(ranks[1], 2.0);
    EXPECT_DOUBLE_EQ(ranks[2], 3.0);
    // With four players the median is the mean of the middle two: ranks 1, 1, 2, 3 give 1.5.
    const std::vector<PlayerFigures> split = {Figures(0.9, 0.9, 0.5, 0.1), Figures(0.5, 0.5, 0.9, 0.9),
                                              Figures(0.1, 0.1, 0.1, 0.5)};
    EXPECT_DOUBLE_EQ(MedianRanks(split)[0], 1.5);
    EXPECT_DOUBLE_EQ(MedianRanks(split)[1], 1.5);
    EXPECT_DOUBLE_EQ(MedianRanks(split)[2], 3.0);
    // In bands of 0.25, 0.9 and 0.8 are alike: the two levels tie for every player.
    const std::vector<PlayerFigures> close = {Figures(0.9, 0.9, 0.9, 0.9), Figures(0.8, 0.8, 0.8, 0.8)};
    EXPECT_DOUBLE_EQ(MedianRanks(close)[0], 1.0);
    EXPECT_DOUBLE_EQ(MedianRanks(close, 0.25)[0], 1.5);
    EXPECT_TRUE(MedianRanks({}).empty());
}

TEST(Players, ASpikeIsADropOfMoreThanTheStepForAnyPlayer) {
    const std::vector<PlayerFigures> levels = {
        Figures(0.50, 0.50, 0.50, 0.50),
        Figures(0.45, 0.41, 0.50, 0.50),  // nobody falls by more than 10 points
        Figures(0.45, 0.41, 0.20, 0.60),  // the orientation-blind player falls by 30
        Figures(0.10, 0.10, 0.90, 0.10),  // three players fall at once
    };
    const std::vector<Spike> spikes = FindSpikes(levels);
    ASSERT_EQ(spikes.size(), 4u);
    EXPECT_EQ(spikes[0].level, 2u);
    EXPECT_EQ(spikes[0].player, Player::OrientationBlind);
    EXPECT_NEAR(spikes[0].drop, 0.30, 1e-9);
    for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(spikes[i].level, 3u);
    EXPECT_NE(spikes[1].player, Player::OrientationBlind);
    EXPECT_TRUE(FindSpikes(levels, 0.5).empty());
}

}  // namespace
}  // namespace tumbrix::levelgen
