// Four simulated players and the difficulty each finds in a board, for ordering a set and for
// telling authors where a set jumps. Each plays many seeded games (the same figures on every run)
// and counts the share it finishes within ten times the optimum. (Counted only up to the one-star
// margin, optimum + 20, three of the four finish almost no game past the Before set, and the
// figures would no longer tell the levels apart.) They differ in what they read from the board:
// - e-greedy: heads for the goal's centre as the crow flies, with a share of random rolls;
// - wall-reading: heads for the goal along the ground, round water, boxes and gaps, blind to the
//   block's orientation, with the same share of random rolls;
// - orientation-blind: knows every roll of the board, but aims at the goal's cells in whatever
//   orientation, so it finds the way there and then has to fumble the turn the goal asks for;
// - look-ahead: tries every sequence of a few rolls and takes the first roll of the one that ends
//   nearest the goal (e-greedy's judgement), with a smaller share of random rolls.
// Relies on PositionGraph and the players' game in Measures.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/MapData.h"

namespace tumbrix::levelgen {

enum class Player : std::int32_t { EGreedy = 0, WallReading, OrientationBlind, LookAhead };
inline constexpr std::int32_t kPlayerCount = 4;
inline constexpr std::array<Player, kPlayerCount> kPlayers = {Player::EGreedy, Player::WallReading,
                                                              Player::OrientationBlind, Player::LookAhead};
// "e-greedy", "wall-reading", "orientation-blind", "look-ahead".
const char* PlayerName(Player player);

// A game ends unfinished after this many times the optimum's rolls.
inline constexpr std::int32_t kPlayersCapFactor = 10;
// A level is a spike when a player finishes it this much less often (0.10 = 10 points) than the
// level before it.
inline constexpr double kSpikeStep = 0.10;

struct PlayersOptions {
    std::int32_t tries = 1000;  // games per player
    double randomShare = 0.2;   // random rolls of the e-greedy, wall-reading and orientation-blind players
    double lookAheadRandomShare = 0.1;  // random rolls of the look-ahead player
    std::int32_t lookAheadDepth = 3;    // rolls the look-ahead player tries before it judges
    std::uint64_t seed = 0x9A7E5;       // each player's random source derives from it
};

// Per player (in kPlayers order), the share of its games finished: 0 (always lost)
// to 1. All 0 for a board whose goal cannot be reached; all 1 when the start is the goal.
struct PlayerFigures {
    std::array<double, kPlayerCount> success{};
    double of(Player player) const { return success[static_cast<std::size_t>(player)]; }
};

PlayerFigures MeasurePlayers(const MapData& map, const PlayersOptions& options = {});

// Per level, the median over the players of its difficulty rank within the list (1 the easiest:
// the level a player finishes most often; ties take their mean rank). With band > 0, successes
// in the same band of that width count as equal. Given the levels' optima (one per level), the
// route's length ranks them too, as a fifth judge (the longer, the harder). Empty for an empty
// list.
std::vector<double> MedianRanks(const std::vector<PlayerFigures>& levels, double band = 0.0,
                                const std::vector<std::int32_t>& optima = {});

// The rank correlation of two players' successes over the levels (see RankCorrelation).
double PlayerCorrelation(const std::vector<PlayerFigures>& levels, Player a, Player b);

struct Spike {
    std::size_t level = 0;  // index in the list; the level before it is level - 1
    Player player = Player::EGreedy;
    double drop = 0.0;  // how much less often the player finishes it than the one before
};
// The levels, in list order, that some player finishes more than kSpikeStep less often than the
// level before; one entry per player and level.
std::vector<Spike> FindSpikes(const std::vector<PlayerFigures>& levels, double step = kSpikeStep);

// Lines on a set's levels (names in the same order): each player's mean success, the rank
// correlation of every two players and of each player's difficulty with the set's order ("-"
// with fewer than three levels), and the spikes by name.
std::string PlayersSummary(const std::vector<PlayerFigures>& levels, const std::vector<std::string>& names);

}  // namespace tumbrix::levelgen
