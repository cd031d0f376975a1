// The shipped level catalogue as a plan read from a sets file (seeds, generator options and
// hand-made boards per set, plus the title board "main"), its generation on several threads
// with the same result as on one, the level files written under a resource folder, and the
// per-set table of the levels docs. Relies on Generator.h and the levels library.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "levels/MapName.h"
#include "tools/levelgen/Generator.h"
#include "tools/levelgen/Players.h"

namespace tumbrix::levelgen {

// Title-loop rolls the "main" board must allow.
inline constexpr std::int32_t kTitleLoopChecked = 200;

struct PlannedLevel {
    std::string name;  // resource name: MapName::Filename(set, index), or "main"
    MapName::MapType set = MapName::MapType::Before;
    std::int32_t index = 0;         // index in its set; 0 for "main"
    std::vector<std::string> rows;  // a hand-made board (BoardShape rows); empty = generated
    std::int32_t cubeSize = 2;      // of a hand-made board
    bool onCurve = false;           // a hand-made board that takes its place on the set's curve like a
                                    // generated one (a hand-tuned puzzle, not a teaching board)
    GeneratorOptions options;       // of a generated board
    std::uint64_t seed = 0;         // of a generated board
    std::int32_t group = 0;         // the group of its set in the sets file
    std::int32_t minDistance = 0;   // fewest differing cells to any earlier level (generated boards)
    double minDistanceShare = 0.0;  // or, where more, this share of the board's ground cells
    double curveBand = 0.0;         // of its set: a player's successes this close count as one when the
                                    // set's curve is ordered (0: exact), so the others or the optimum decide
    bool keepsPlace = false;        // a generated board that stays in its slot when the set's curve is
                                    // ordered (a set's closing showpiece)
};

struct SetsPlan {
    std::int32_t maxWidth = 12;  // no kept board is wider or taller than this
    std::int32_t maxHeight = 14;
    std::vector<PlannedLevel> levels;  // in catalogue order: set by set, index by index
    std::optional<PlannedLevel> main;
};

// Reads a sets file. Nothing, with the reason in `error`, for bad JSON, unknown set names,
// missing or out-of-range options, or a set whose groups do not add up to its level count.
std::optional<SetsPlan> ReadSetsPlan(const std::string& text, std::string& error);

struct CatalogueLevel {
    PlannedLevel plan;
    GeneratedLevel level;
    std::uint64_t seedUsed = 0;              // the seed the kept board came from (a retry's seed after a
                                             // duplicate); 0 for hand-made boards
    std::int32_t nearDuplicate = kFarApart;  // fewest differing cells to any earlier level
    PlayerFigures players{};                 // the four simulated players' figures (MeasurePlayers)
};

struct Catalogue {
    std::vector<CatalogueLevel> levels;  // kept levels in plan order, "main" last
    std::vector<std::string> failures;   // "name: reason" for every planned level not kept
};

// Generates (or checks, for hand-made boards) every planned level. Boards are grown on up to
// `threads` threads; duplicates and near-duplicates (closer than the group's minDistance) are
// then settled one level at a time in plan order (such a level is grown again from derived
// seeds), so the result does not depend on `threads`. Each level's players are then measured and
// the sets' curves ordered (OrderCurves). progress, when
// set, is called on the calling thread with a line per level kept or failed.
Catalogue GenerateCatalogue(const SetsPlan& plan, std::int32_t threads,
                            const std::function<void(const std::string&)>& progress = {});

// How far (0.10 = 10 points) a set's first level on the curve may lie from the last level of the
// set before it, by MedianGap.
inline constexpr double kSetChainGap = 0.10;
// The median over the players of the gap between their successes on two levels.
double MedianGap(const PlayerFigures& a, const PlayerFigures& b);

// Orders the sets' curves in place, from the players' figures already in `levels` (catalogue
// order, set by set). Each run of levels on the curve within a set (generated boards and
// hand-made ones marked for the curve; not "main", not a board that keeps its place) is put in
// order of the median of the players' difficulty ranks (MedianRanks, in bands of the set's
// curveBand), easiest first, shorter optimum first where the median ties. Then, for a set's
// first run after the set before it, the easiest level of the run's easier half that lies within
// kSetChainGap of that set's last level (MedianGap) opens the run (the nearest of that half when
// none does), the rest following in order. The boards move; the slots
// (names, indices) stay.
void OrderCurves(std::vector<CatalogueLevel>& levels);

// Writes every kept level as root + "/" + name + ".json" (the level-file format, compact),
// creating the set folders. Throws LevelFileError when a file cannot be written.
void WriteCatalogue(const Catalogue& catalogue, const std::string& root);

// One line on a set as a whole: the mean decision density and costly-decision density, the
// share of decisions that cost nothing, traps per roll, the longest quiet run (and counting only
// costly decisions and traps), the mean route coverage and optimum against the open board's, how
// many levels need a stand-only and a lying-only crossing, and
// the rank correlation of the ground-reading player's success with the e-greedy player's over
// the levels on the curve ("-" with fewer than three).
std::string SetSummaryLine(const std::vector<LevelMeasures>& levels, const std::vector<bool>& onCurve);

// Markdown: one table per set (index, size, block length, optimum, decisions, density, longest
// quiet run, traps, cycles, greedy and e-greedy success, near-duplicate distance, the four
// players' figures in percent), each followed by a text plot of the set's curve, its
// SetSummaryLine and its PlayersSummary, and a line for "main".
std::string CatalogueTable(const Catalogue& catalogue);

// JSON: the name of every kept level built around an idea its route turns on, with the idea's
// name ("3-Hard/HardBoard-0000": "the stand-only gate"), in catalogue order.
std::string CatalogueIdeas(const Catalogue& catalogue);

}  // namespace tumbrix::levelgen
