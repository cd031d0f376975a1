// The level generator: grows a board by seeded hill climbing (optionally annealed) on what it asks
// of a player (decisions along the optimal route, cycles, traps, a greedy player's failure, a
// readable shape), then applies the keep rules: start and goal on ground, ground no route touches
// pruned, a shortest route stored, not an image of a board already kept. Deterministic for a
// seed and options. Relies on core's rules and searches; writes no files.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/MapData.h"
#include "tools/levelgen/Measures.h"

namespace tumbrix::levelgen {

// The game's search (FindSolution) gets this many positions in KeepLevel before its result is
// set aside for the breadth-first route.
inline constexpr std::int64_t kSearchNodeBudget = 3'000'000;

struct GeneratorOptions {
    std::int32_t minWidth = 4, maxWidth = 8;    // columns of the grown board (before cropping)
    std::int32_t minHeight = 3, maxHeight = 6;  // rows
    std::int32_t cubeSize = 2;
    double groundShare = 0.55;    // share of ground cells the climb starts from
    double obstacleShare = 0.0;   // chance that a short straight slot of water enclosed by ground (a
                                  // wall piece) shows as a row of boxes; enclosed single holes always do
    std::int32_t minOptimum = 4;  // range of the breadth-first optimum
    std::int32_t maxOptimum = 10;
    bool lyingGoal = false;   // the goal may lie as well as stand
    bool lyingStart = false;  // the start may lie as well as stand

    // The climb's score (ScoreOf): per roll of optimum, per decision on the route, per cycle (up
    // to twice minCycles), per trap, per roll of the open optimum, taken off per roll of quiet run beyond
    // maxQuiet, for the greedy player's success, per unit of shape penalty and per ground cell.
    double optimumWeight = 0.5;
    double decisionWeight = 4.0;
    double cycleWeight = 1.5;
    double trapWeight = 0.5;
    double quietWeight = 4.0;
    double greedyWeight = 20.0;
    double shapeWeight = 1.0;
    double groundWeight = 0.0;
    double openWeight = 1.0;  // per roll of the optimum with the whole board ground (a far goal)
    // Choices that cost rather than choices alone: per costly decision on the route, and taken
    // off per fully open 3 x 3 square of ground (where choices are free).
    double costlyWeight = 0.0;
    double openSquareWeight = 0.0;
    // A tour rather than a puzzle: taken off per point (0.01) of route coverage above the cap.
    double coverageCap = 1.0;
    double coverageWeight = 0.0;
    // Taken off per roll of the longest run without a costly decision or a trap beyond maxQuiet
    // (it needs the traps: in the choice among kept boards only).
    double costlyQuietWeight = 0.0;
    // The idea the board is built around: the climb starts from an outline that holds its feature
    // (a wall with a one-cell gate, islands joined by a narrow bridge, a ring round a pond, a chain
    // of islands), a lying goal for kGoalSide, and ideaWeight is added while the optimal route
    // really turns on it (IdeaHolds); a kept board without it misses a target.
    Idea idea = Idea::kNone;
    double ideaWeight = 0.0;
    // Per crossing of a cell the block may only cross standing or only lying and that the
    // shortest route cannot do without (up to kCrossingsCounted).
    double crossingWeight = 0.0;
    // A tour rather than a puzzle, by length: taken off per roll of optimum beyond stretchCap
    // times the open board's optimum (0: no cap).
    double stretchCap = 0.0;
    double stretchWeight = 0.0;
    // The e-greedy player's success the board should give (below 0: none), and the score taken
    // off per unit of distance from it. Sets chain their curves with it.
    double eGreedyTarget = -1.0;
    double eGreedyWeight = 40.0;
    // The same weight when the best of the kept boards is chosen (their players play 1,000
    // games, so the distance is known well): how tightly a level keeps to the set's curve.
    double eGreedyPickWeight = 40.0;
    // The climb starts from a designed outline (islands and bridge, a wall with a gap, a ring, an
    // L, a chain of islands) instead of random ground at groundShare.
    bool shapes = false;
    // With shapes: which outline the climb starts from (0 two islands and a bridge, 1 a wall
    // with a gap, 2 a ring round a pond, 3 an L, 4 a chain of islands); below 0 the seed picks.
    std::int32_t outline = -1;

    // Targets a kept board should meet; the best board that meets them is chosen, and when none
    // does, the best board regardless (GeneratedLevel::missed says so).
    double minDensity = 0.0;
    std::int32_t maxQuiet = 1000;
    std::int32_t minCycles = 0;
    double maxGreedy = 1.0;

    std::int64_t iterations = 3000;  // mutations tried per attempt
    std::int32_t attempts = 12;      // climbs from fresh seeds
    double temperature = 0.0;        // annealing temperature at the first mutation, falling to 0
    std::int32_t candidates = 1;     // kept boards meeting the targets to collect before choosing
};

// Crossings counted by crossingWeight.
inline constexpr std::int32_t kCrossingsCounted = 4;

struct GeneratedLevel {
    MapData board;  // with a shortest route stored as step and path
    LevelMeasures measures;
    std::int32_t attempt = 0;    // which attempt gave it
    bool searchOptimal = false;  // the stored route is the game's own search's result
    std::string missed;          // the targets this board misses; empty when it meets them all
};

// The climb's score of measured board (higher is better), from the options' weights; the shape
// penalty is ShapePenalty's.
double ScoreOf(const LevelMeasures& m, double shapePenalty, const GeneratorOptions& options);

// What makes a board hard to take in at a glance: 4 per single-cell hole (a water or obstacle
// cell with ground on four sides: a lone box; or on three, a one-cell bay, unless it is the end
// of a wall beside its gap), 4 per speckle (a ground cell with at
// most one ground neighbour) and a half per corner of the outline (a rectangle has four, every
// notch, bay or lone box adds its own), so that an outline of few straight sides scores best.
double ShapePenalty(const MapData& map);

// The targets of options the measures miss, as text ("density 0.21 < 0.28, ..."); empty when
// none.
std::string MissedTargets(const LevelMeasures& m, const GeneratorOptions& options);

// Applies the keep rules to a board whose start and goal are set: prunes and crops it, and
// stores a shortest route: the game's search's (FindSolution, with a node budget) when its step
// is the breadth-first optimum, otherwise the breadth-first route. Nothing, with the reason in
// `reason`, when the start or goal does not rest on ground, the start is the goal, the goal
// cannot be reached or the cropped board is larger than maxWidth x maxHeight.
std::optional<GeneratedLevel> KeepLevel(MapData board, std::int32_t maxWidth, std::int32_t maxHeight,
                                        std::string& reason);

// Whether a kept board's key (CanonicalKey) is already taken.
using KeyTaken = std::function<bool(const std::string& key)>;

// Grows one level. Attempt a uses the seed MixSeed(seed, a); an attempt counts when its board
// passes KeepLevel, lies in the optimum range and its key is not taken. Attempts run until
// `candidates` boards meeting the targets are collected (or attempts run out); the one with the
// highest score (ScoreOf, measured with the full players) among those meeting the targets, or
// among all when none does, the earliest among equals, is returned. Nothing, with the last
// attempt's reason, when no attempt counts.
// FindSolution writes to the development log; callers that run this on several threads must
// install a sink that may be called from any thread first (GenerateInParallel does).
std::optional<GeneratedLevel> GenerateLevel(const GeneratorOptions& options, std::uint64_t seed,
                                            const KeyTaken& taken, std::string& reason);

}  // namespace tumbrix::levelgen
