// The climb works on one board in place: a mutation toggles a cell, paints a small square or a
// short wall, or moves the start; the board is scored from its position graph, and a worse
// score is undone (unless annealing accepts it). The goal is not mutated: each score picks the
// farthest allowed goal within the optimum range, and the score then weighs what the route
// there asks of a player.
#include "tools/levelgen/Generator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <vector>

#include "core/FindSolution.h"
#include "core/ReplayRoute.h"
#include "core/ShortestPath.h"
#include "tools/levelgen/BoardShape.h"
#include "tools/levelgen/PositionGraph.h"
#include "tools/levelgen/Random.h"

namespace tumbrix::levelgen {
namespace {

constexpr double kUnusable = -1e18;
// Greedy games per score inside the climb; the kept board is measured with the full count.
constexpr std::int32_t kClimbGreedyTries = 12;
constexpr std::int32_t kClimbEGreedyTries = 32;

struct Score {
    double value = kUnusable;
    std::int32_t goal = -1;  // graph index of the chosen goal
    std::int32_t optimum = -1;
};

bool Ground(const MapData& map, std::int32_t x, std::int32_t y) {
    return map.data.Contains(x, y) && map.data(x, y) == MapStatus::k_hasGround;
}

class Climber {
public:
    Climber(const GeneratorOptions& options, std::uint64_t seed) : o_(options), random_(seed) {}

    // Grows a board and returns it with start and goal set (the best scored on the way).
    MapData Grow() {
        const std::int32_t width = random_.Between(o_.minWidth, std::max(o_.minWidth, o_.maxWidth));
        const std::int32_t height = random_.Between(o_.minHeight, std::max(o_.minHeight, o_.maxHeight));
        board_.CreateBoard(width, height);
        board_.cubeSize = o_.cubeSize;
        if (o_.shapes) {
            SeedShape(width, height);
        } else {
            for (std::int32_t y = 0; y < height; ++y) {
                for (std::int32_t x = 0; x < width; ++x) {
                    if (random_.Chance(o_.groundShare)) board_.data(x, y) = MapStatus::k_hasGround;
                }
            }
        }
        board_.cubeStartPosition = {random_.Between(0, width - 1), random_.Between(0, height - 1),
                                    kStateStanding};
        board_.data(board_.cubeStartPosition.x, board_.cubeStartPosition.y) = MapStatus::k_hasGround;

        Score current = Evaluate();
        if (current.goal >= 0) bestGoal_ = graph_.Position(current.goal);
        MapData best = board_;
        Score bestScore = current;
        MapData saved;
        for (std::int64_t i = 0; i < o_.iterations; ++i) {
            saved.data = board_.data;
            saved.cubeStartPosition = board_.cubeStartPosition;
            Mutate(width, height);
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
                board_.data = saved.data;
                board_.cubeStartPosition = saved.cubeStartPosition;
            }
        }
        best.cubeFinalPosition = bestGoal_;
        return best;
    }

    // Water inside the island is drawn as obstacles where that reads better: an enclosed single
    // hole always shows as a box, and a short straight slot of water enclosed by ground (a wall
    // piece of two to four cells) shows as a row of boxes as a whole, at the chance
    // obstacleShare; ponds and water open to the sea stay water. The rules treat both alike.
    void PlaceObstacles(MapData& map) {
        const std::int32_t w = map.boardSizeX, h = map.boardSizeY;
        std::vector<bool> seen(static_cast<std::size_t>(w * h), false);
        std::vector<std::array<std::int32_t, 2>> cells;
        for (std::int32_t y0 = 0; y0 < h; ++y0) {
            for (std::int32_t x0 = 0; x0 < w; ++x0) {
                if (map.data(x0, y0) != MapStatus::k_noGround || seen[static_cast<std::size_t>(y0 * w + x0)])
                    continue;
                // One 4-connected region of water, flooded from (x0, y0); open when it reaches
                // the board's edge.
                cells.clear();
                cells.push_back({x0, y0});
                seen[static_cast<std::size_t>(y0 * w + x0)] = true;
                bool open = false;
                for (std::size_t k = 0; k < cells.size(); ++k) {
                    const auto [x, y] = cells[k];
                    for (const auto& [dx, dy] :
                         {std::array<std::int32_t, 2>{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                        const std::int32_t nx = x + dx, ny = y + dy;
                        if (!map.data.Contains(nx, ny)) {
                            open = true;
                            continue;
                        }
                        if (map.data(nx, ny) != MapStatus::k_noGround ||
                            seen[static_cast<std::size_t>(ny * w + nx)])
                            continue;
                        seen[static_cast<std::size_t>(ny * w + nx)] = true;
                        cells.push_back({nx, ny});
                    }
                }
                if (open) continue;
                bool row = true, column = true;
                for (const auto& cell : cells) {
                    row = row && cell[1] == cells[0][1];
                    column = column && cell[0] == cells[0][0];
                }
                const bool boxes = cells.size() == 1 ||
                                   (cells.size() <= 4 && (row || column) && random_.Chance(o_.obstacleShare));
                if (boxes)
                    for (const auto& [x, y] : cells) map.data(x, y) = MapStatus::k_hasObject;
            }
        }
    }

private:
    void Set(std::int32_t x, std::int32_t y, MapStatus status) {
        if (board_.data.Contains(x, y)) board_.data(x, y) = status;
    }

    // The climb starts from a designed outline rather than from noise: two islands joined by a
    // narrow bridge, an island cut by a wall with a gap, a ring round a pond open at one side, an
    // L of two arms, or three islands in a chain. The climb then reshapes it; the shape penalty
    // keeps it readable. Drawn along x; a tall board gets the same shape turned.
    void SeedShape(std::int32_t width, std::int32_t height) {
        const bool turned = height > width || (height == width && random_.Chance(0.5));
        const std::int32_t w = turned ? height : width, h = turned ? width : height;
        MapGrid shape(w, h);
        auto fill = [&](std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                        MapStatus status) {
            for (std::int32_t y = std::max(0, y0); y <= std::min(h - 1, y1); ++y)
                for (std::int32_t x = std::max(0, x0); x <= std::min(w - 1, x1); ++x) shape(x, y) = status;
        };
        const MapStatus ground = MapStatus::k_hasGround, water = MapStatus::k_noGround;
        switch (OutlineFor()) {
            case 0: {  // two islands, a bridge of one to three cells
                const std::int32_t gap =
                    o_.idea == Idea::kLyingBridge
                        ? std::min(o_.cubeSize + random_.Between(0, 1), std::max(1, w - 4))
                        : std::min(random_.Between(1, 3), std::max(1, w - 4));
                const std::int32_t left = std::max(1, random_.Between((w - gap) / 2 - 1, (w - gap) / 2));
                // Each island's top is drawn before its foot: the order the shipped boards were
                // grown in. (Two draws as arguments of one call would leave the order to the
                // compiler, and the same seed would grow other boards in the browser build.)
                const std::int32_t leftTop = h - 1 - random_.Between(0, h / 4);
                const std::int32_t leftFoot = random_.Between(0, h / 4);
                fill(0, leftFoot, left - 1, leftTop, ground);
                const std::int32_t rightTop = h - 1 - random_.Between(0, h / 4);
                const std::int32_t rightFoot = random_.Between(0, h / 4);
                fill(left + gap, rightFoot, w - 1, rightTop, ground);
                const std::int32_t row = random_.Between(h / 4, h - 1 - h / 4);
                fill(left, row, left + gap - 1, row, ground);
                break;
            }
            case 1: {  // one island, a wall across it with a gap
                fill(0, 0, w - 1, h - 1, ground);
                const std::int32_t column = random_.Between(w / 3, w - 1 - w / 3);
                fill(column, 0, column, h - 1, water);
                const std::int32_t gap = random_.Between(0, h - 2);
                // The stand-only gate: one cell, and a wall a block's length thick round it, so
                // that a block lying across the gate would hang over the wall.
                const bool gate = o_.idea == Idea::kStandGate;
                if (gate) fill(column, 0, std::min(w - 2, column + o_.cubeSize - 1), h - 1, water);
                fill(column, gap, gate ? std::min(w - 2, column + o_.cubeSize - 1) : column,
                     gap + (gate ? 0 : random_.Between(0, 1)), ground);
                break;
            }
            case 2: {  // a ring round a pond, the ring broken on one side
                fill(0, 0, w - 1, h - 1, ground);
                const std::int32_t t = h >= 6 ? 2 : 1;
                fill(t, t, w - 1 - t, h - 1 - t, water);
                const std::int32_t gap = random_.Between(t, w - 1 - t);
                fill(gap, 0, gap, t - 1, water);
                break;
            }
            case 3: {  // an L: a long arm and a short one
                const std::int32_t thick = std::max(2, h / 2);
                fill(0, 0, w - 1, thick - 1, ground);
                const std::int32_t arm = std::max(2, w / 3);
                fill(0, 0, arm - 1, h - 1, ground);
                break;
            }
            default: {  // three islands in a chain
                const std::int32_t third = std::max(2, (w - 2) / 3);
                const std::int32_t b1 = random_.Between(1, h - 2), b2 = random_.Between(1, h - 2);
                fill(0, random_.Between(0, 1), third - 1, h - 1, ground);
                fill(third + 1, 0, 2 * third, h - 1 - random_.Between(0, 1), ground);
                fill(2 * third + 2, random_.Between(0, 1), w - 1, h - 1, ground);
                fill(third, b1, third, b1, ground);
                fill(2 * third + 1, b2, 2 * third + 1, b2, ground);
                break;
            }
        }
        for (std::int32_t y = 0; y < height; ++y)
            for (std::int32_t x = 0; x < width; ++x) board_.data(x, y) = turned ? shape(y, x) : shape(x, y);
    }

    // The outline the climb starts from: the one that holds the idea's feature, else the options'
    // or the seed's choice.
    std::uint32_t OutlineFor() {
        switch (o_.idea) {
            case Idea::kStandGate:
                return 1;  // a wall with a gate
            case Idea::kLyingBridge:
                return 0;  // islands and a bridge
            case Idea::kLongWay:
                return 2;  // a ring round a pond
            case Idea::kTwoGates:
                return 4;  // a chain of islands, two crossings
            default:
                break;
        }
        return o_.outline >= 0 ? static_cast<std::uint32_t>(o_.outline % 5) : random_.Below(5);
    }

    void Mutate(std::int32_t width, std::int32_t height) {
        const std::uint32_t kind = random_.Below(100);
        const std::int32_t x = random_.Between(0, width - 1), y = random_.Between(0, height - 1);
        const MapStatus flipped =
            board_.data(x, y) == MapStatus::k_hasGround ? MapStatus::k_noGround : MapStatus::k_hasGround;
        if (kind < 10) {
            board_.cubeStartPosition = {x, y, o_.lyingStart ? random_.Between(0, 2) : kStateStanding};
        } else if (kind < 50) {
            Set(x, y, flipped);
        } else if (kind < 62) {
            Set(x, y, flipped);
            const std::int32_t x2 = random_.Between(0, width - 1), y2 = random_.Between(0, height - 1);
            Set(x2, y2,
                board_.data(x2, y2) == MapStatus::k_hasGround ? MapStatus::k_noGround
                                                              : MapStatus::k_hasGround);
        } else if (kind < 80) {  // a 2 x 2 square of one kind: islands and ponds, not speckle
            for (std::int32_t dy = 0; dy < 2; ++dy)
                for (std::int32_t dx = 0; dx < 2; ++dx) Set(x + dx, y + dy, flipped);
        } else {  // a straight piece of wall or of bridge, three cells
            const bool alongX = random_.Chance(0.5);
            for (std::int32_t k = 0; k < 3; ++k) Set(alongX ? x + k : x, alongX ? y : y + k, flipped);
        }
    }

    Score Evaluate() {
        Score score;
        graph_.Build(board_);
        const std::int32_t start = graph_.Index(board_.cubeStartPosition);
        if (start < 0 || !graph_.Rests(start)) return score;
        const std::int32_t reached = graph_.Distances(start, fromStart_, order_);
        // The goal: among the allowed positions within the optimum range, the one whose block
        // lies farthest from the start's on the board (then the farthest in rolls), so that the
        // way is long because the goal is far, not because the board winds; below the range,
        // the farthest in rolls.
        std::int32_t goal = -1, optimum = -1, span = -1;
        const CubePosition from = board_.cubeStartPosition;
        for (std::int32_t k = 0; k < reached; ++k) {
            const std::int32_t i = order_[static_cast<std::size_t>(k)];
            const std::int32_t d = fromStart_[static_cast<std::size_t>(i)];
            if (d < 1 || d > o_.maxOptimum) continue;
            const CubePosition p = graph_.Position(i);
            if (!o_.lyingGoal && o_.idea != Idea::kGoalSide && p.state != kStateStanding) continue;
            if (o_.idea == Idea::kGoalSide && p.state == kStateStanding) continue;
            const std::int32_t apart = std::abs(p.x - from.x) + std::abs(p.y - from.y);
            const bool inRange = d >= o_.minOptimum;
            const bool better =
                inRange ? (optimum < o_.minOptimum || apart > span || (apart == span && d >= optimum))
                        : (optimum < o_.minOptimum && d >= optimum);
            if (better) {
                optimum = d;
                goal = i;
                span = apart;
            }
        }
        if (goal < 0) return score;
        score.goal = goal;
        score.optimum = optimum;
        if (optimum < o_.minOptimum) {
            // Below the range only depth counts: charging for anything else here would refuse
            // the neutral moves the climb needs to grow new paths.
            score.value = -1e6 + 1000.0 * optimum;
            return score;
        }
        LevelMeasures m;
        m.optimum = optimum;
        m.reachable = reached;
        std::int32_t degrees = 0;
        for (std::int32_t k = 0; k < reached; ++k) {
            for (const std::int32_t target : graph_.Next(order_[static_cast<std::size_t>(k)]))
                degrees += target >= 0 ? 1 : 0;
        }
        m.edges = degrees / 2;
        m.cycles = m.edges - reached + 1;
        graph_.Distances(goal, fromGoal_, goalOrder_);
        const std::vector<std::int32_t> route = BreadthFirstRoute(graph_, start, fromGoal_);
        const std::vector<bool> decisions = RouteDecisions(graph_, route);
        m.decisions = static_cast<std::int32_t>(std::count(decisions.begin(), decisions.end(), true));
        m.density = static_cast<double>(m.decisions) / optimum;
        m.longestQuiet = LongestQuietRun(decisions);
        if (o_.costlyWeight != 0.0) {
            const std::vector<bool> costly = CostlyDecisions(graph_, route, fromGoal_);
            m.costlyDecisions = static_cast<std::int32_t>(std::count(costly.begin(), costly.end(), true));
        }
        // Traps need a full search per roll: they count in the choice among kept boards only.
        m.greedySuccess = PlayerSuccess(graph_, board_.cubeSize, start, goal, optimum, 0.0, kClimbGreedyTries,
                                        10, random_.Next());
        if (o_.eGreedyTarget >= 0.0)
            m.eGreedySuccess = PlayerSuccess(graph_, board_.cubeSize, start, goal, optimum, 0.2,
                                             kClimbEGreedyTries, 10, random_.Next());
        for (std::int32_t y = 0; y < board_.boardSizeY; ++y)
            for (std::int32_t x = 0; x < board_.boardSizeX; ++x)
                m.groundCells += board_.data(x, y) == MapStatus::k_hasGround ? 1 : 0;
        if (o_.idea != Idea::kNone || o_.crossingWeight != 0.0)
            m.ideas = ReadIdeas(board_, graph_, start, goal, route, fromStart_, fromGoal_,
                                o_.idea == Idea::kTwoGates);
        if (o_.openSquareWeight != 0.0) m.openSquares = OpenSquares(board_);
        if (o_.coverageWeight != 0.0) m.coverage = RouteCoverage(board_, graph_, route, m.groundCells);
        {
            const CubePosition savedGoal = board_.cubeFinalPosition;
            board_.cubeFinalPosition = graph_.Position(goal);
            m.openOptimum = OpenOptimum(board_, openGraph_);
            board_.cubeFinalPosition = savedGoal;
        }
        score.value = ScoreOf(m, ShapePenalty(board_), o_);
        return score;
    }

    const GeneratorOptions& o_;
    Random random_;
    MapData board_;
    PositionGraph graph_, openGraph_;
    std::vector<std::int32_t> fromStart_, fromGoal_, order_, goalOrder_;
    CubePosition bestGoal_{-1, -1, 0};
};

bool ReplaysToGoal(const MapData& map, const std::vector<std::int32_t>& path) {
    return ReplayRoute(map, map.cubeStartPosition, path).reachesGoal(map);
}

}  // namespace

double ShapePenalty(const MapData& map) {
    std::int32_t holes = 0, speckle = 0, corners = 0;
    for (std::int32_t y = 0; y < map.boardSizeY; ++y) {
        for (std::int32_t x = 0; x < map.boardSizeX; ++x) {
            const int around =
                Ground(map, x - 1, y) + Ground(map, x + 1, y) + Ground(map, x, y - 1) + Ground(map, x, y + 1);
            if (Ground(map, x, y)) {
                speckle += around <= 1 ? 1 : 0;
            } else if (around == 4) {
                ++holes;
            } else if (around == 3) {
                // Open on one side: the end of a wall beside its gap when both cells diagonally
                // beyond that side are ground (the wall goes on between them), else a one-cell bay.
                const std::int32_t ox = !Ground(map, x - 1, y) ? -1 : (!Ground(map, x + 1, y) ? 1 : 0);
                const std::int32_t oy = ox != 0 ? 0 : (!Ground(map, x, y - 1) ? -1 : 1);
                const bool wallEnd = ox != 0 ? Ground(map, x + ox, y - 1) && Ground(map, x + ox, y + 1)
                                             : Ground(map, x - 1, y + oy) && Ground(map, x + 1, y + oy);
                holes += wallEnd ? 0 : 1;
            }
        }
    }
    // Corners of the outline: every 2 x 2 window (the board's edge included) with one or three
    // ground cells holds one, with two diagonal ones two. A rectangle has four.
    for (std::int32_t y = -1; y < map.boardSizeY; ++y) {
        for (std::int32_t x = -1; x < map.boardSizeX; ++x) {
            const bool a = Ground(map, x, y), b = Ground(map, x + 1, y), c = Ground(map, x, y + 1),
                       d = Ground(map, x + 1, y + 1);
            const int count = a + b + c + d;
            corners += count == 1 || count == 3 ? 1 : (count == 2 && a == d ? 2 : 0);
        }
    }
    return 4.0 * holes + 4.0 * speckle + 0.5 * corners;
}

double ScoreOf(const LevelMeasures& m, double shapePenalty, const GeneratorOptions& o) {
    if (m.optimum <= 0) return kUnusable;
    const std::int32_t cycles = std::min(m.cycles, 2 * std::max(1, o.minCycles) + 2);
    return o.optimumWeight * m.optimum + o.openWeight * std::max(0, m.openOptimum) +
           o.decisionWeight * m.decisions + o.cycleWeight * cycles +
           o.trapWeight * std::min(m.traps, m.optimum) -
           o.quietWeight * std::max(0, m.longestQuiet - o.maxQuiet) - o.greedyWeight * m.greedySuccess -
           (o.eGreedyTarget >= 0.0 ? o.eGreedyWeight * std::abs(m.eGreedySuccess - o.eGreedyTarget) : 0.0) -
           o.shapeWeight * shapePenalty - o.groundWeight * m.groundCells +
           o.costlyWeight * m.costlyDecisions - o.openSquareWeight * m.openSquares -
           o.coverageWeight * 100.0 * std::max(0.0, m.coverage - o.coverageCap) -
           o.costlyQuietWeight * std::max(0, m.longestCostlyQuiet - o.maxQuiet) +
           (o.idea != Idea::kNone && IdeaHolds(o.idea, m.ideas) ? o.ideaWeight : 0.0) +
           o.crossingWeight * std::min(kCrossingsCounted, m.ideas.standCrossings + m.ideas.lyingCrossings) -
           (o.stretchCap > 0.0 && m.openOptimum > 0
                ? o.stretchWeight * std::max(0.0, m.optimum - o.stretchCap * m.openOptimum)
                : 0.0);
}

std::string MissedTargets(const LevelMeasures& m, const GeneratorOptions& o) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(2);
    const char* comma = "";
    if (m.density < o.minDensity) {
        out << comma << "density " << m.density << " < " << o.minDensity;
        comma = ", ";
    }
    if (m.longestQuiet > o.maxQuiet) {
        out << comma << "quiet run " << m.longestQuiet << " > " << o.maxQuiet;
        comma = ", ";
    }
    if (m.cycles < o.minCycles) {
        out << comma << "cycles " << m.cycles << " < " << o.minCycles;
        comma = ", ";
    }
    if (m.greedySuccess > o.maxGreedy) {
        out << comma << "greedy " << m.greedySuccess << " > " << o.maxGreedy;
        comma = ", ";
    }
    if (!IdeaHolds(o.idea, m.ideas)) out << comma << "the route does not turn on " << IdeaName(o.idea);
    return out.str();
}

std::optional<GeneratedLevel> KeepLevel(MapData board, std::int32_t maxWidth, std::int32_t maxHeight,
                                        std::string& reason) {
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
    if (board.boardSizeX > maxWidth || board.boardSizeY > maxHeight) {
        reason = "the board is larger than " + std::to_string(maxWidth) + " x " + std::to_string(maxHeight);
        return std::nullopt;
    }
    const ShortestRoute optimum = FindShortestRoute(board, board.cubeStartPosition);
    if (!optimum.reachable) {
        reason = "the goal cannot be reached";
        return std::nullopt;
    }
    GeneratedLevel level;
    FindSolution search;
    search.map = board;
    search.cube = board.cubeStartPosition;
    search.maxNodes = kSearchNodeBudget;
    search.Find();
    level.searchOptimal =
        !search.budgetExceeded && search.step == optimum.length && ReplaysToGoal(board, search.path);
    board.step = optimum.length;
    board.path = level.searchOptimal ? search.path : optimum.path;
    level.measures = Measure(board);
    level.board = std::move(board);
    return level;
}

std::optional<GeneratedLevel> GenerateLevel(const GeneratorOptions& options, std::uint64_t seed,
                                            const KeyTaken& taken, std::string& reason) {
    reason = "no attempt was made";
    // Kept boards are measured with the full players, so among them the e-greedy player's
    // success can be held to its target much more tightly than inside the climb.
    GeneratorOptions choosing = options;
    choosing.eGreedyWeight = std::max(options.eGreedyWeight, options.eGreedyPickWeight);
    std::optional<GeneratedLevel> chosen;
    double chosenScore = kUnusable;
    std::int32_t chosenTier = -1;
    GeneratorOptions withoutIdea = options;
    withoutIdea.idea = Idea::kNone;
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
        level->missed = MissedTargets(level->measures, options);
        const double score = ScoreOf(level->measures, ShapePenalty(level->board), choosing);
        // Boards that meet every target come first, then those that miss only the idea, then
        // the rest: an idea never buys a board below the set's targets.
        const bool ideaHolds = IdeaHolds(options.idea, level->measures.ideas);
        const bool meetsOthers = MissedTargets(level->measures, withoutIdea).empty();
        const std::int32_t tier = meetsOthers ? (ideaHolds ? 2 : 1) : 0;
        const bool better = !chosen || tier > chosenTier || (tier == chosenTier && score > chosenScore);
        if (better) {
            chosen = std::move(level);
            chosenScore = score;
            chosenTier = tier;
        }
        if (tier == 2 && ++collected >= std::max(1, options.candidates)) break;
    }
    return chosen;
}

}  // namespace tumbrix::levelgen
