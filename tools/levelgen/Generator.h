// The level generator: grows a board by seeded hill climbing (optionally annealed) on its
// breadth-first optimum and how much it misleads, then applies the keep rules: start and goal on
// ground, ground no route touches pruned, the game's own search (FindSolution, no node budget)
// finding a route as short as the optimum, not an image of a board already kept. Deterministic
// for a seed and options. Relies on core's rules and searches; writes no files.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/MapData.h"
#include "tools/levelgen/Measures.h"

namespace tumbrix::levelgen {

struct GeneratorOptions {
    std::int32_t minWidth = 4, maxWidth = 8;    // columns of the grown board (before cropping)
    std::int32_t minHeight = 3, maxHeight = 6;  // rows
    std::int32_t cubeSize = 2;
    double groundShare = 0.55;    // share of ground cells the climb starts from
    double obstacleShare = 0.0;   // share of water cells with two or more ground neighbours that
                                  // become obstacles (the rules treat both alike)
    std::int32_t minOptimum = 4;  // range of the breadth-first optimum
    std::int32_t maxOptimum = 10;
    bool lyingGoal = false;          // the goal may lie as well as stand
    bool lyingStart = false;         // the start may lie as well as stand
    double optimumWeight = 0.5;      // score per roll of optimum, next to the deceptiveness
    double groundWeight = 0.0;       // score taken off per ground cell once the optimum is in range
                                     // (favours lean boards)
    std::int64_t iterations = 3000;  // mutations tried per attempt
    std::int32_t attempts = 12;      // fresh starts when an attempt fails the keep rules
    double temperature = 0.0;        // annealing temperature at the first mutation, falling to 0
    std::int32_t candidates = 1;     // kept boards to collect before choosing the one with the
                                     // highest optimum (then deceptiveness); for showpieces
};

struct GeneratedLevel {
    MapData board;  // with the game's search's step and path stored
    LevelMeasures measures;
    std::int32_t attempt = 0;  // which attempt gave it
    std::int32_t image = 0;    // which mirror/rotation image was kept (see Transformed)
};

// Applies the keep rules to a board whose start and goal are set: prunes and crops it, then runs
// FindSolution on image 0, 1, ... 7 of it (only images within maxWidth x maxHeight) until the
// search's step equals the breadth-first optimum, and stores that search's step and path. The
// images differ only in the order the search tries rolls, so one of them may find the optimum
// when another stops at 31 longer routes. Nothing, with the reason in `reason`, when no image
// passes or the start or goal does not rest on ground or the start is the goal.
// images: how many images to try (8 all, 1 the board as it is, for boards whose orientation
// matters, such as the title board).
std::optional<GeneratedLevel> KeepLevel(MapData board, std::int32_t maxWidth, std::int32_t maxHeight,
                                        std::string& reason, std::int32_t images = 8);

// Whether a kept board's key (CanonicalKey) is already taken.
using KeyTaken = std::function<bool(const std::string& key)>;

// Grows one level. Attempt a uses the seed MixSeed(seed, a); an attempt counts when its board
// passes KeepLevel, lies in the optimum range and its key is not taken. The first `candidates`
// such boards are collected (attempts permitting) and the one with the highest optimum, then
// the highest deceptiveness, the earliest among equals, is returned. Nothing, with the last
// attempt's reason, when no attempt counts.
// FindSolution writes to the development log; callers that run this on several threads must
// install a sink that may be called from any thread first (GenerateInParallel does).
std::optional<GeneratedLevel> GenerateLevel(const GeneratorOptions& options, std::uint64_t seed,
                                            const KeyTaken& taken, std::string& reason);

}  // namespace tumbrix::levelgen
