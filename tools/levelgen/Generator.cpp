// The climb works on one board in place: a mutation toggles a cell or moves the start, the board
// is scored from its position graph, and a worse score is undone (unless annealing accepts it).
// The goal is not mutated: each score picks the farthest allowed goal within the optimum range,
// so the climb pushes the board's depth and the goal follows.
#include "tools/levelgen/Generator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/CanRoll.h"
#include "core/FindSolution.h"
#include "core/ShortestPath.h"
#include "tools/levelgen/BoardShape.h"
#include "tools/levelgen/PositionGraph.h"
#include "tools/levelgen/Random.h"

namespace tumbrix::levelgen {
namespace {

constexpr double kUnusable = -1e18;

struct Score {
    double value = kUnusable;
    std::int32_t goal = -1;  // graph index of the chosen goal
    std::int32_t optimum = -1;
};

class Climber {
public:
    Climber(const GeneratorOptions& options, std::uint64_t seed) : o_(options), random_(seed) {}

    // Grows a board and returns it with start and goal set (the best scored on the way).
    MapData Grow() {
        const std::int32_t width = random_.Between(o_.minWidth, std::max(o_.minWidth, o_.maxWidth));
        const std::int32_t height = random_.Between(o_.minHeight, std::max(o_.minHeight, o_.maxHeight));
        board_.CreateBoard(width, height);
        board_.cubeSize = o_.cubeSize;
        for (std::int32_t y = 0; y < height; ++y) {
            for (std::int32_t x = 0; x < width; ++x) {
                if (random_.Chance(o_.groundShare)) board_.data(x, y) = MapStatus::k_hasGround;
            }
        }
        board_.cubeStartPosition = {random_.Between(0, width - 1), random_.Between(0, height - 1),
                                    kStateStanding};
        board_.data(board_.cubeStartPosition.x, board_.cubeStartPosition.y) = MapStatus::k_hasGround;

        Score current = Evaluate();
        if (current.goal >= 0) bestGoal_ = graph_.Position(current.goal);
        MapData best = board_;
        Score bestScore = current;
        for (std::int64_t i = 0; i < o_.iterations; ++i) {
            const CubePosition oldStart = board_.cubeStartPosition;
            std::int32_t toggledX = -1, toggledY = -1, toggledX2 = -1, toggledY2 = -1;
            const std::uint32_t kind = random_.Below(100);
            if (kind < 10) {
                MoveStart();
            } else {
                toggledX = random_.Between(0, width - 1);
                toggledY = random_.Between(0, height - 1);
                Toggle(toggledX, toggledY);
                if (kind < 25) {  // two cells at once cross some valleys a single toggle cannot
                    toggledX2 = random_.Between(0, width - 1);
                    toggledY2 = random_.Between(0, height - 1);
                    Toggle(toggledX2, toggledY2);
                }
            }
            const Score next = Evaluate();
            bool accept = next.value >= current.value;
            if (!accept && o_.temperature > 0.0 && next.value > kUnusable) {
                const double t =
                    o_.temperature * (1.0 - static_cast<double>(i) / static_cast<double>(o_.iterations));
                accept = t > 0.0 && random_.Unit() < std::exp((next.value - current.value) / t);
            }
            if (accept) {
                current = next;
                if (current.value > bestScore.value) {
                    bestScore = current;
                    best = board_;
                    bestGoal_ = graph_.Position(current.goal);
                }
            } else {
                if (toggledX2 >= 0) Toggle(toggledX2, toggledY2);
                if (toggledX >= 0) Toggle(toggledX, toggledY);
                board_.cubeStartPosition = oldStart;
            }
        }
        best.cubeFinalPosition = bestGoal_;
        return best;
    }

    // Turns some water cells beside the ground into obstacles.
    void PlaceObstacles(MapData& map) {
        if (o_.obstacleShare <= 0.0) return;
        for (std::int32_t y = 0; y < map.boardSizeY; ++y) {
            for (std::int32_t x = 0; x < map.boardSizeX; ++x) {
                if (map.data(x, y) != MapStatus::k_noGround) continue;
                int ground = 0;
                for (const auto& [dx, dy] : {std::array<int, 2>{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const std::int32_t nx = x + dx, ny = y + dy;
                    ground += map.data.Contains(nx, ny) && map.data(nx, ny) == MapStatus::k_hasGround ? 1 : 0;
                }
                if (ground >= 2 && random_.Chance(o_.obstacleShare)) map.data(x, y) = MapStatus::k_hasObject;
            }
        }
    }

private:
    void Toggle(std::int32_t x, std::int32_t y) {
        MapStatus& cell = board_.data(x, y);
        cell = cell == MapStatus::k_hasGround ? MapStatus::k_noGround : MapStatus::k_hasGround;
    }

    void MoveStart() {
        const std::int32_t x = random_.Between(0, board_.boardSizeX - 1);
        const std::int32_t y = random_.Between(0, board_.boardSizeY - 1);
        const std::int32_t state = o_.lyingStart ? random_.Between(0, 2) : kStateStanding;
        board_.cubeStartPosition = {x, y, state};
    }

    Score Evaluate() {
        Score score;
        graph_.Build(board_);
        const std::int32_t start = graph_.Index(board_.cubeStartPosition);
        if (start < 0 || !graph_.Rests(start)) return score;
        const std::int32_t reached = graph_.Distances(start, fromStart_, order_);
        std::int32_t goal = -1, optimum = -1;
        for (std::int32_t k = 0; k < reached; ++k) {
            const std::int32_t i = order_[static_cast<std::size_t>(k)];
            const std::int32_t d = fromStart_[static_cast<std::size_t>(i)];
            if (d < 1 || d > o_.maxOptimum) continue;
            if (!o_.lyingGoal && graph_.Position(i).state != kStateStanding) continue;
            if (d >= optimum) {  // the last one queued at the largest distance
                optimum = d;
                goal = i;
            }
        }
        if (goal < 0) return score;
        score.goal = goal;
        score.optimum = optimum;
        std::int32_t ground = 0;
        for (std::int32_t y = 0; y < board_.boardSizeY; ++y) {
            for (std::int32_t x = 0; x < board_.boardSizeX; ++x) {
                ground += board_.data(x, y) == MapStatus::k_hasGround ? 1 : 0;
            }
        }
        if (optimum < o_.minOptimum) {
            // Below the range only depth counts: charging for ground here would refuse the
            // neutral moves the climb needs to grow new paths.
            score.value = -1e6 + 1000.0 * optimum;
            return score;
        }
        // The misleading measures, as Measure() defines them, from two breadth-first passes.
        graph_.Distances(goal, fromGoal_, goalOrder_);
        const CubePosition goalPosition = graph_.Position(goal);
        const std::int32_t farEnough = std::max(4, (optimum + 1) / 2);
        LevelMeasures m;
        m.optimum = optimum;
        m.resting = graph_.RestingCount();
        m.reachable = reached;
        m.reachableShare = static_cast<double>(reached) / m.resting;
        ways_.assign(static_cast<std::size_t>(graph_.Size()), 0);
        ways_[static_cast<std::size_t>(start)] = 1;
        for (std::int32_t k = 0; k < reached; ++k) {
            const std::int32_t i = order_[static_cast<std::size_t>(k)];
            const auto at = static_cast<std::size_t>(i);
            const bool onShortest = fromStart_[at] + fromGoal_[at] == optimum;
            if (!onShortest) ++m.detours;
            int exits = 0;
            for (const std::int32_t target : graph_.Next(i)) {
                if (target < 0) continue;
                ++exits;
                const auto to = static_cast<std::size_t>(target);
                if (onShortest && fromStart_[to] == fromStart_[at] + 1 &&
                    fromStart_[to] + fromGoal_[to] == optimum) {
                    ways_[to] = std::min(kRouteCountCap, ways_[to] + ways_[at]);
                }
            }
            if (exits == 1 && i != start && i != goal) ++m.deadEnds;
            const CubePosition p = graph_.Position(i);
            if (std::abs(p.x - goalPosition.x) + std::abs(p.y - goalPosition.y) <= 2 &&
                fromGoal_[at] >= farEnough) {
                ++m.falseNear;
            }
        }
        m.shortestRoutes = ways_[static_cast<std::size_t>(goal)];
        score.value = m.Deceptiveness() + o_.optimumWeight * optimum - o_.groundWeight * ground;
        return score;
    }

    const GeneratorOptions& o_;
    Random random_;
    MapData board_;
    PositionGraph graph_;
    std::vector<std::int32_t> fromStart_, fromGoal_, order_, goalOrder_;
    std::vector<std::int64_t> ways_;
    CubePosition bestGoal_{-1, -1, 0};
};

bool ReplaysToGoal(const MapData& map, const std::vector<std::int32_t>& path) {
    CanRoll roll;
    roll.map = &map;
    CubePosition at = map.cubeStartPosition;
    for (const std::int32_t code : path) {
        roll.cube = at;
        if (!roll.Roll(code)) return false;
        at = roll.cube;
    }
    return at == map.cubeFinalPosition;
}

}  // namespace

std::optional<GeneratedLevel> KeepLevel(MapData board, std::int32_t maxWidth, std::int32_t maxHeight,
                                        std::string& reason, std::int32_t images) {
    if (!RestsOnGround(board, board.cubeStartPosition) || !RestsOnGround(board, board.cubeFinalPosition)) {
        reason = "the start or the goal does not rest on ground";
        return std::nullopt;
    }
    if (board.cubeStartPosition == board.cubeFinalPosition) {
        reason = "the start is the goal";
        return std::nullopt;
    }
    PruneUntouchable(board);
    CropToContent(board);
    const ShortestRoute optimum = FindShortestRoute(board, board.cubeStartPosition);
    if (!optimum.reachable) {
        reason = "the goal cannot be reached";
        return std::nullopt;
    }
    std::int32_t closest = 0;
    for (std::int32_t t = 0; t < std::clamp(images, 1, 8); ++t) {
        MapData image = Transformed(board, t);
        if (image.boardSizeX > maxWidth || image.boardSizeY > maxHeight) continue;
        FindSolution search;
        search.map = image;
        search.cube = image.cubeStartPosition;
        search.Find();
        if (search.step == optimum.length && ReplaysToGoal(image, search.path)) {
            image.step = search.step;
            image.path = search.path;
            GeneratedLevel level;
            level.measures = Measure(image);
            level.board = std::move(image);
            level.image = t;
            return level;
        }
        if (closest == 0 || (search.step > 0 && search.step < closest)) closest = search.step;
    }
    reason = "the game's search finds " + std::to_string(closest) + " rolls at best, the optimum is " +
             std::to_string(optimum.length);
    return std::nullopt;
}

std::optional<GeneratedLevel> GenerateLevel(const GeneratorOptions& options, std::uint64_t seed,
                                            const KeyTaken& taken, std::string& reason) {
    reason = "no attempt was made";
    std::optional<GeneratedLevel> chosen;
    std::int32_t collected = 0;
    for (std::int32_t attempt = 0; attempt < std::max(1, options.attempts); ++attempt) {
        Climber climber(options, MixSeed(seed, static_cast<std::uint64_t>(attempt)));
        MapData board = climber.Grow();
        if (board.cubeFinalPosition.x < 0) {
            reason = "the climb found no goal";
            continue;
        }
        climber.PlaceObstacles(board);
        std::optional<GeneratedLevel> level =
            KeepLevel(std::move(board), options.maxWidth, options.maxHeight, reason);
        if (!level) continue;
        if (level->measures.optimum < options.minOptimum || level->measures.optimum > options.maxOptimum) {
            reason = "the optimum " + std::to_string(level->measures.optimum) + " is outside the range";
            continue;
        }
        if (taken && taken(CanonicalKey(level->board))) {
            reason = "the board is an image of one already kept";
            continue;
        }
        level->attempt = attempt;
        const bool better = !chosen || level->measures.optimum > chosen->measures.optimum ||
                            (level->measures.optimum == chosen->measures.optimum &&
                             level->measures.Deceptiveness() > chosen->measures.Deceptiveness());
        if (better) chosen = std::move(level);
        if (++collected >= std::max(1, options.candidates)) break;
    }
    return chosen;
}

}  // namespace tumbrix::levelgen
