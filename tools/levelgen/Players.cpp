// The four players: each is the naive players' game (Measures' PlayGames) with its own judgement
// of how near a position is to the goal, all with the same cap on a game's rolls.
#include "tools/levelgen/Players.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

#include "tools/levelgen/Measures.h"
#include "tools/levelgen/PositionGraph.h"

namespace tumbrix::levelgen {
namespace {

// The orientation-blind player's nearness: rolls (on the board's own graph) to the nearest
// position that covers one of the goal's cells; the goal itself nearer still.
std::vector<std::int32_t> GoalCellNearness(const PositionGraph& graph, std::int32_t cubeSize,
                                           std::int32_t goal) {
    const std::int32_t far = graph.Size() + 1;
    std::vector<std::int32_t> nearness(static_cast<std::size_t>(graph.Size()), far), queue;
    const auto goalCells = BlockCells(graph.Position(goal), cubeSize);
    for (std::int32_t i = 0; i < graph.Size(); ++i) {
        if (!graph.Rests(i)) continue;
        bool covers = false;
        for (const auto& cell : BlockCells(graph.Position(i), cubeSize))
            covers = covers || std::find(goalCells.begin(), goalCells.end(), cell) != goalCells.end();
        if (!covers) continue;
        nearness[static_cast<std::size_t>(i)] = 1;
        queue.push_back(i);
    }
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const std::int32_t at = queue[head];
        for (const std::int32_t next : graph.Next(at)) {
            if (next < 0 || nearness[static_cast<std::size_t>(next)] != far) continue;
            nearness[static_cast<std::size_t>(next)] = nearness[static_cast<std::size_t>(at)] + 1;
            queue.push_back(next);
        }
    }
    nearness[static_cast<std::size_t>(goal)] = 0;
    return nearness;
}

// The look-ahead player's nearness: the best e-greedy nearness among the positions within
// depth - 1 further rolls (the goal best of all), then the position's own nearness.
std::vector<std::int32_t> LookAheadNearness(const PositionGraph& graph, std::int32_t cubeSize,
                                            std::int32_t goal, std::int32_t depth) {
    const std::vector<std::int32_t> own = CentreNearness(graph, cubeSize, goal);
    std::vector<std::int32_t> best(own.size());
    for (std::size_t i = 0; i < own.size(); ++i) best[i] = own[i] + 1;
    best[static_cast<std::size_t>(goal)] = 0;
    std::vector<std::int32_t> next = best;
    for (std::int32_t round = 1; round < depth; ++round) {
        for (std::int32_t i = 0; i < graph.Size(); ++i) {
            std::int32_t value = best[static_cast<std::size_t>(i)];
            for (const std::int32_t to : graph.Next(i))
                if (to >= 0) value = std::min(value, best[static_cast<std::size_t>(to)]);
            next[static_cast<std::size_t>(i)] = value;
        }
        best.swap(next);
    }
    // Centre nearness is at most a few hundred half cells on any board the game loads.
    constexpr std::int32_t kScale = 1 << 12;
    std::vector<std::int32_t> nearness(own.size());
    for (std::size_t i = 0; i < own.size(); ++i)
        nearness[i] = best[i] * kScale + std::min(own[i], kScale - 1);
    return nearness;
}

}  // namespace

const char* PlayerName(Player player) {
    switch (player) {
        case Player::EGreedy:
            return "e-greedy";
        case Player::WallReading:
            return "wall-reading";
        case Player::OrientationBlind:
            return "orientation-blind";
        case Player::LookAhead:
            return "look-ahead";
    }
    return "?";
}

PlayerFigures MeasurePlayers(const MapData& map, const PlayersOptions& options) {
    PlayerFigures figures;
    PositionGraph graph;
    graph.Build(map);
    const std::int32_t start = graph.Index(map.cubeStartPosition);
    const std::int32_t goal = graph.Index(map.cubeFinalPosition);
    if (start < 0 || goal < 0 || !graph.Rests(start) || !graph.Rests(goal)) return figures;
    std::vector<std::int32_t> fromStart, queue;
    graph.Distances(start, fromStart, queue);
    const std::int32_t optimum = fromStart[static_cast<std::size_t>(goal)];
    if (optimum < 0) return figures;
    const std::int64_t cap = static_cast<std::int64_t>(kPlayersCapFactor) * std::max(1, optimum);
    for (const Player player : kPlayers) {
        const auto k = static_cast<std::size_t>(player);
        const std::uint64_t seed = options.seed + 0x1000 * (k + 1);
        switch (player) {
            case Player::EGreedy:
                figures.success[k] = PlayGames(graph, CentreNearness(graph, map.cubeSize, goal), start, goal,
                                               cap, options.randomShare, options.tries, seed);
                break;
            case Player::WallReading:
                figures.success[k] = PlayGames(graph, GroundNearness(map, graph, goal), start, goal, cap,
                                               options.randomShare, options.tries, seed);
                break;
            case Player::OrientationBlind:
                figures.success[k] = PlayGames(graph, GoalCellNearness(graph, map.cubeSize, goal), start,
                                               goal, cap, options.randomShare, options.tries, seed);
                break;
            case Player::LookAhead:
                figures.success[k] = PlayGames(
                    graph, LookAheadNearness(graph, map.cubeSize, goal, std::max(1, options.lookAheadDepth)),
                    start, goal, cap, options.lookAheadRandomShare, options.tries, seed);
                break;
        }
    }
    return figures;
}

std::vector<double> MedianRanks(const std::vector<PlayerFigures>& levels, double band,
                                const std::vector<std::int32_t>& optima) {
    std::vector<double> medians(levels.size());
    if (levels.empty()) return medians;
    std::vector<std::vector<double>> ranks;
    for (const Player player : kPlayers) {
        // Difficulty: the less often finished, the higher the rank.
        std::vector<double> difficulty;
        for (const PlayerFigures& level : levels) {
            const double success = level.of(player);
            difficulty.push_back(-(band > 0.0 ? std::floor(success / band) : success));
        }
        ranks.push_back(Ranks(difficulty));
    }
    // The length of the route is a judge of its own: a person tires of a long route where the
    // players only count whether they got through.
    if (optima.size() == levels.size())
        ranks.push_back(Ranks(std::vector<double>(optima.begin(), optima.end())));
    for (std::size_t i = 0; i < levels.size(); ++i) {
        std::vector<double> mine;
        for (const std::vector<double>& judge : ranks) mine.push_back(judge[i]);
        std::sort(mine.begin(), mine.end());
        const std::size_t n = mine.size();
        medians[i] = (mine[(n - 1) / 2] + mine[n / 2]) / 2.0;
    }
    return medians;
}

double PlayerCorrelation(const std::vector<PlayerFigures>& levels, Player a, Player b) {
    std::vector<double> first, second;
    for (const PlayerFigures& level : levels) {
        first.push_back(level.of(a));
        second.push_back(level.of(b));
    }
    return RankCorrelation(first, second);
}

std::vector<Spike> FindSpikes(const std::vector<PlayerFigures>& levels, double step) {
    std::vector<Spike> spikes;
    for (std::size_t i = 1; i < levels.size(); ++i)
        for (const Player player : kPlayers) {
            const double drop = levels[i - 1].of(player) - levels[i].of(player);
            if (drop > step) spikes.push_back(Spike{i, player, drop});
        }
    return spikes;
}

std::string PlayersSummary(const std::vector<PlayerFigures>& levels, const std::vector<std::string>& names) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(2);
    out << "Players (share of games finished, mean over the set):";
    for (const Player player : kPlayers) {
        double sum = 0;
        for (const PlayerFigures& level : levels) sum += level.of(player);
        out << " " << PlayerName(player) << " "
            << std::lround(levels.empty() ? 0.0 : 100.0 * sum / static_cast<double>(levels.size())) << " %"
            << (player == kPlayers.back() ? "." : ",");
    }
    out << "\nRank correlation between players:";
    for (std::size_t a = 0; a < kPlayers.size(); ++a)
        for (std::size_t b = a + 1; b < kPlayers.size(); ++b) {
            out << " " << PlayerName(kPlayers[a]) << "/" << PlayerName(kPlayers[b]) << " ";
            if (levels.size() >= 3)
                out << PlayerCorrelation(levels, kPlayers[a], kPlayers[b]);
            else
                out << "-";
            out << (a + 2 == kPlayers.size() ? "." : ",");
        }
    // 1: the player finds every level harder than the one before.
    out << "\nRank correlation of each player's difficulty with the order of the set:";
    std::vector<double> position;
    for (std::size_t i = 0; i < levels.size(); ++i) position.push_back(static_cast<double>(i));
    for (const Player player : kPlayers) {
        std::vector<double> difficulty;
        for (const PlayerFigures& level : levels) difficulty.push_back(1.0 - level.of(player));
        out << " " << PlayerName(player) << " ";
        if (levels.size() >= 3)
            out << RankCorrelation(position, difficulty);
        else
            out << "-";
        out << (player == kPlayers.back() ? "." : ",");
    }
    const std::vector<Spike> spikes = FindSpikes(levels);
    out << "\nSpikes (a level some player finishes more than " << std::lround(kSpikeStep * 100)
        << " points less often than the one before): ";
    if (spikes.empty()) out << "none";
    for (std::size_t i = 0; i < spikes.size(); ++i) {
        const std::string& name = spikes[i].level < names.size() ? names[spikes[i].level] : "?";
        out << (i ? ", " : "") << name << " (" << PlayerName(spikes[i].player) << " -"
            << std::lround(spikes[i].drop * 100) << ")";
    }
    out << " [" << spikes.size() << "]\n";
    return out.str();
}

}  // namespace tumbrix::levelgen
