// The catalogue: reading the sets file (strictly: every key is known, every number in range),
// growing the boards on worker threads, settling duplicates in order, writing and tabling.
#include "tools/levelgen/Catalogue.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <thread>

#include "core/DebugLog.h"
#include "levels/FileManager.h"
#include "levels/LevelFileError.h"
#include "tools/levelgen/BoardShape.h"
#include "tools/levelgen/Random.h"
#include "tools/levelgen/TitleLoop.h"

namespace tumbrix::levelgen {
namespace {

using json = nlohmann::json;

// Retries, from derived seeds, of a generated level that turned out an image of an earlier one.
constexpr std::int32_t kDuplicateRetries = 16;

// Looked up by exact spelling, so "easy" is refused. The message in ReadPlan that lists the
// permitted names is written out by hand, so a new entry here needs a change there too.
const std::map<std::string, MapName::MapType> kSetNames = {{"Before", MapName::MapType::Before},
                                                           {"Easy", MapName::MapType::Easy},
                                                           {"Normal", MapName::MapType::Normal},
                                                           {"Hard", MapName::MapType::Hard},
                                                           {"VeryHard", MapName::MapType::VeryHard}};

// Thrown by the readers below at the first fault they meet. It does not derive from
// std::exception, so ReadSetsPlan has a catch clause of its own for it.
struct BadPlan {
    std::string what;
};

// Unknown keys are refused because most options have a fallback: a misspelt "spred" would
// otherwise leave the default in force without a word. Calling this first also establishes that
// the value is an object before the other readers look keys up in it.
void OnlyKeys(const json& object, const std::set<std::string>& allowed, const std::string& where) {
    if (!object.is_object()) throw BadPlan{where + " is not an object"};
    for (const auto& [key, value] : object.items()) {
        if (!allowed.count(key)) throw BadPlan{where + " has the unknown key \"" + key + "\""};
    }
}

// Both bounds are inclusive, and the fallback is returned without being checked against them. A
// value written as 2.0 is refused, since JSON stores it as a floating-point number. Callers narrow
// the result to 32 bits and rely on `hi` to make that lossless.
std::int64_t Int(const json& object, const std::string& key, std::int64_t fallback, std::int64_t lo,
                 std::int64_t hi, const std::string& where) {
    if (!object.contains(key)) return fallback;
    const json& value = object.at(key);
    if (!value.is_number_integer()) throw BadPlan{where + ": \"" + key + "\" is not an integer"};
    const std::int64_t number = value.get<std::int64_t>();
    if (number < lo || number > hi) {
        throw BadPlan{where + ": \"" + key + "\" is " + std::to_string(number) + ", not " +
                      std::to_string(lo) + " to " + std::to_string(hi)};
    }
    return number;
}

// Takes integers as well as fractions, so a weight may be written 1 or 1.0. As in Int, the
// fallback is not held to the bounds.
double Real(const json& object, const std::string& key, double fallback, double lo, double hi,
            const std::string& where) {
    if (!object.contains(key)) return fallback;
    const json& value = object.at(key);
    if (!value.is_number()) throw BadPlan{where + ": \"" + key + "\" is not a number"};
    const double number = value.get<double>();
    // Written as a negated "inside" test so that a NaN, which fails both comparisons, would be
    // refused too.
    if (!(number >= lo && number <= hi)) {
        throw BadPlan{where + ": \"" + key + "\" is out of range " + std::to_string(lo) + " to " +
                      std::to_string(hi)};
    }
    return number;
}

bool Flag(const json& object, const std::string& key, bool fallback, const std::string& where) {
    if (!object.contains(key)) return fallback;
    if (!object.at(key).is_boolean()) throw BadPlan{where + ": \"" + key + "\" is not true or false"};
    return object.at(key).get<bool>();
}

// Unlike the readers above it has no fallback: a missing key is an error. Both ends are inclusive
// and may be equal, so [5, 5] fixes the value at 5.
std::array<std::int32_t, 2> Range(const json& object, const std::string& key, std::int32_t lo,
                                  std::int32_t hi, const std::string& where) {
    if (!object.contains(key)) throw BadPlan{where + ": \"" + key + "\" is missing"};
    const json& value = object.at(key);
    if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() ||
        !value[1].is_number_integer()) {
        throw BadPlan{where + ": \"" + key + "\" is not a pair of integers [from, to]"};
    }
    // Compared as 64-bit numbers and narrowed only after the check, so a huge value is refused
    // instead of wrapping into the permitted range.
    const auto a = value[0].get<std::int64_t>(), b = value[1].get<std::int64_t>();
    if (a < lo || b > hi || a > b) {
        throw BadPlan{where + ": \"" + key + "\" is not within " + std::to_string(lo) + " to " +
                      std::to_string(hi) + " in rising order"};
    }
    return {static_cast<std::int32_t>(a), static_cast<std::int32_t>(b)};
}

// An empty list is refused because empty `rows` in a PlannedLevel means "generated". The text of
// the rows is not examined here: ParseRows does that in Make, so a malformed board costs one level
// rather than the whole plan.
std::vector<std::string> Rows(const json& object, const std::string& where) {
    const json& rows = object.at("rows");
    if (!rows.is_array() || rows.empty()) throw BadPlan{where + ": \"rows\" is not a list of rows"};
    std::vector<std::string> out;
    for (const json& row : rows) {
        if (!row.is_string()) throw BadPlan{where + ": a row is not a string"};
        out.push_back(row.get<std::string>());
    }
    return out;
}

const std::set<std::string> kFixedKeys = {"rows", "cubeSize", "note", "curve"};
const std::set<std::string> kGroupKeys = {"count",
                                          "width",
                                          "height",
                                          "cubeSize",
                                          "optimum",
                                          "spread",
                                          "eGreedy",
                                          "eGreedyWeight",
                                          "obstacles",
                                          "groundShare",
                                          "lyingGoal",
                                          "lyingStart",
                                          "iterations",
                                          "attempts",
                                          "temperature",
                                          "optimumWeight",
                                          "groundWeight",
                                          "candidates",
                                          "note",
                                          "decisionWeight",
                                          "cycleWeight",
                                          "trapWeight",
                                          "openWeight",
                                          "quietWeight",
                                          "greedyWeight",
                                          "shapeWeight",
                                          "minDensity",
                                          "maxQuiet",
                                          "minCycles",
                                          "maxGreedy",
                                          "minDistance",
                                          "eGreedyPick",
                                          "shapes",
                                          "replaced",
                                          "costlyWeight",
                                          "openSquareWeight",
                                          "coverageCap",
                                          "coverageWeight",
                                          "costlyQuietWeight",
                                          "keepPlace",
                                          "ideas",
                                          "ideaWeight",
                                          "crossingWeight",
                                          "stretchCap",
                                          "stretchWeight",
                                          "minDistanceShare"};

SetsPlan ReadPlan(const json& root) {
    OnlyKeys(root, {"maxWidth", "maxHeight", "sets", "main", "note"}, "the sets file");
    SetsPlan plan;
    plan.maxWidth = static_cast<std::int32_t>(Int(root, "maxWidth", 12, 2, 64, "the sets file"));
    plan.maxHeight = static_cast<std::int32_t>(Int(root, "maxHeight", 14, 2, 64, "the sets file"));
    if (!root.contains("sets") || !root.at("sets").is_array())
        throw BadPlan{"the sets file has no \"sets\" list"};
    std::set<std::string> seen;
    for (const json& set : root.at("sets")) {
        OnlyKeys(set, {"set", "seed", "groups", "note", "curveBand"}, "a set");
        if (!set.contains("set") || !set.at("set").is_string() ||
            !kSetNames.count(set.at("set").get<std::string>())) {
            throw BadPlan{"a set's \"set\" is not one of Before, Easy, Normal, Hard, VeryHard"};
        }
        const std::string setName = set.at("set").get<std::string>();
        if (!seen.insert(setName).second) throw BadPlan{"the set " + setName + " is planned twice"};
        const MapName::MapType type = kSetNames.at(setName);
        const auto seed = static_cast<std::uint64_t>(Int(set, "seed", 0, 0, INT64_MAX, setName));
        // Where the naive players all but fail (the top sets), their success tells boards apart
        // by noise; a band makes the boards within it rise by the other players or by length.
        const double curveBand = Real(set, "curveBand", 0.0, 0.0, 1.0, setName);
        if (!set.contains("groups") || !set.at("groups").is_array())
            throw BadPlan{setName + " has no \"groups\" list"};
        std::int32_t index = 0;
        std::int32_t groupIndex = 0;
        for (const json& group : set.at("groups")) {
            const std::string where = setName + " group " + std::to_string(groupIndex + 1);
            if (group.contains("rows")) {
                OnlyKeys(group, kFixedKeys, where);
                PlannedLevel level;
                level.set = type;
                level.index = index;
                level.name = MapName::Filename(type, index++);
                level.rows = Rows(group, where);
                level.cubeSize = static_cast<std::int32_t>(Int(group, "cubeSize", 2, 1, 8, where));
                level.onCurve = Flag(group, "curve", false, where);
                level.group = groupIndex;
                level.curveBand = curveBand;
                plan.levels.push_back(std::move(level));
            } else {
                OnlyKeys(group, kGroupKeys, where);
                const auto count = static_cast<std::int32_t>(Int(group, "count", 1, 1, 1000, where));
                GeneratorOptions o;
                const auto width = Range(group, "width", 1, plan.maxWidth, where);
                const auto height = Range(group, "height", 1, plan.maxHeight, where);
                o.minWidth = width[0];
                o.maxWidth = width[1];
                o.minHeight = height[0];
                o.maxHeight = height[1];
                o.cubeSize = static_cast<std::int32_t>(Int(group, "cubeSize", 2, 1, 8, where));
                const auto optimum = Range(group, "optimum", 1, 100000, where);
                const auto spread = static_cast<std::int32_t>(Int(group, "spread", 1, 0, 100000, where));
                std::array<double, 2> eGreedy{-1.0, -1.0};
                if (group.contains("eGreedy")) {
                    const json& value = group.at("eGreedy");
                    if (!value.is_array() || value.size() != 2 || !value[0].is_number() ||
                        !value[1].is_number() || value[0].get<double>() < 0.0 ||
                        value[0].get<double>() > 1.0 || value[1].get<double>() < 0.0 ||
                        value[1].get<double>() > 1.0)
                        throw BadPlan{where +
                                      ": \"eGreedy\" is not a pair of shares [from, to] within 0 to 1"};
                    eGreedy = {value[0].get<double>(), value[1].get<double>()};
                }
                o.eGreedyWeight = Real(group, "eGreedyWeight", o.eGreedyWeight, 0.0, 1e6, where);
                o.eGreedyPickWeight = Real(group, "eGreedyPick", o.eGreedyWeight, 0.0, 1e6, where);
                o.shapes = Flag(group, "shapes", false, where);
                o.obstacleShare = Real(group, "obstacles", 0.0, 0.0, 1.0, where);
                o.groundShare = Real(group, "groundShare", o.groundShare, 0.0, 1.0, where);
                o.lyingGoal = Flag(group, "lyingGoal", false, where);
                o.lyingStart = Flag(group, "lyingStart", false, where);
                o.iterations = Int(group, "iterations", o.iterations, 0, 1'000'000'000, where);
                o.attempts = static_cast<std::int32_t>(Int(group, "attempts", o.attempts, 1, 10000, where));
                o.temperature = Real(group, "temperature", 0.0, 0.0, 1e6, where);
                o.optimumWeight = Real(group, "optimumWeight", o.optimumWeight, -1e6, 1e6, where);
                o.groundWeight = Real(group, "groundWeight", 0.0, -1e6, 1e6, where);
                o.candidates = static_cast<std::int32_t>(Int(group, "candidates", 1, 1, 10000, where));
                for (const auto& [key, target] :
                     {std::pair{"decisionWeight", &o.decisionWeight},
                      std::pair{"cycleWeight", &o.cycleWeight}, std::pair{"trapWeight", &o.trapWeight},
                      std::pair{"openWeight", &o.openWeight}, std::pair{"quietWeight", &o.quietWeight},
                      std::pair{"greedyWeight", &o.greedyWeight}, std::pair{"shapeWeight", &o.shapeWeight},
                      std::pair{"costlyWeight", &o.costlyWeight},
                      std::pair{"openSquareWeight", &o.openSquareWeight},
                      std::pair{"coverageWeight", &o.coverageWeight},
                      std::pair{"costlyQuietWeight", &o.costlyQuietWeight},
                      std::pair{"ideaWeight", &o.ideaWeight}, std::pair{"crossingWeight", &o.crossingWeight},
                      std::pair{"stretchWeight", &o.stretchWeight}})
                    *target = Real(group, key, *target, -1e6, 1e6, where);
                o.coverageCap = Real(group, "coverageCap", 1.0, 0.0, 1.0, where);
                o.stretchCap = Real(group, "stretchCap", 0.0, 0.0, 1000.0, where);
                // The ideas the group's levels are built around, in turn: level j takes idea j
                // modulo the list's length.
                std::vector<Idea> ideas;
                if (group.contains("ideas")) {
                    const json& value = group.at("ideas");
                    if (!value.is_array() || value.empty())
                        throw BadPlan{where + ": \"ideas\" is not a list of idea names"};
                    for (const json& key : value) {
                        const std::optional<Idea> idea =
                            key.is_string() ? IdeaFromKey(key.get<std::string>()) : std::nullopt;
                        if (!idea)
                            throw BadPlan{where + ": \"ideas\" holds " + key.dump() +
                                          ", not one of standGate, lyingBridge, goalSide, longWay, twoGates"};
                        ideas.push_back(*idea);
                    }
                }
                o.minDensity = Real(group, "minDensity", 0.0, 0.0, 4.0, where);
                o.maxGreedy = Real(group, "maxGreedy", 1.0, 0.0, 1.0, where);
                o.maxQuiet = static_cast<std::int32_t>(Int(group, "maxQuiet", 1000, 0, 100000, where));
                o.minCycles = static_cast<std::int32_t>(Int(group, "minCycles", 0, 0, 100000, where));
                const auto minDistance =
                    static_cast<std::int32_t>(Int(group, "minDistance", 0, 0, 1000, where));
                // Or, where more, this share of the board's ground.
                const double minDistanceShare = Real(group, "minDistanceShare", 0.0, 0.0, 1.0, where);
                const bool keepPlace = Flag(group, "keepPlace", false, where);
                // Levels of the group left out for hand-made boards elsewhere in the set: the
                // others keep their seeds and their places on the group's ramp.
                std::set<std::int32_t> replaced;
                if (group.contains("replaced")) {
                    const json& value = group.at("replaced");
                    if (!value.is_array())
                        throw BadPlan{where + ": \"replaced\" is not a list of level numbers"};
                    for (const json& j : value) {
                        if (!j.is_number_integer() || j.get<std::int64_t>() < 0 ||
                            j.get<std::int64_t>() >= count || !replaced.insert(j.get<std::int32_t>()).second)
                            throw BadPlan{where +
                                          ": \"replaced\" holds something other than distinct level "
                                          "numbers of the group, 0 to " +
                                          std::to_string(count - 1)};
                    }
                }
                for (std::int32_t j = 0; j < count; ++j) {
                    if (replaced.count(j)) continue;
                    PlannedLevel level;
                    level.set = type;
                    level.index = index;
                    level.name = MapName::Filename(type, index++);
                    level.options = o;
                    if (!ideas.empty())
                        level.options.idea = ideas[static_cast<std::size_t>(j) % ideas.size()];
                    level.group = groupIndex;
                    level.minDistance = minDistance;
                    level.minDistanceShare = minDistanceShare;
                    level.curveBand = curveBand;
                    level.keepsPlace = keepPlace;
                    // A group of one level takes the whole range; in a larger group the range
                    // [target, target + spread] walks from the group's first value to its last.
                    if (count == 1) {
                        level.options.minOptimum = optimum[0];
                        level.options.maxOptimum = optimum[1];
                    } else {
                        const std::int32_t target =
                            optimum[0] + ((optimum[1] - optimum[0]) * j + (count - 1) / 2) / (count - 1);
                        level.options.minOptimum = target;
                        level.options.maxOptimum = target + spread;
                    }
                    // The e-greedy player's aimed-at success walks the same way, from first to last.
                    if (eGreedy[0] >= 0.0) {
                        level.options.eGreedyTarget =
                            count == 1
                                ? eGreedy[0]
                                : eGreedy[0] + (eGreedy[1] - eGreedy[0]) * j / static_cast<double>(count - 1);
                    }
                    level.seed =
                        MixSeed(seed, static_cast<std::uint64_t>(groupIndex), static_cast<std::uint64_t>(j));
                    plan.levels.push_back(std::move(level));
                }
            }
            ++groupIndex;
        }
        const std::int32_t expected = MapName::LastLevelIndex(type) + 1;
        if (index != expected) {
            throw BadPlan{setName + " plans " + std::to_string(index) + " levels; the set holds " +
                          std::to_string(expected)};
        }
    }
    if (root.contains("main")) {
        OnlyKeys(root.at("main"), kFixedKeys, "main");
        PlannedLevel level;
        level.name = "main";
        level.rows = Rows(root.at("main"), "main");
        level.cubeSize = static_cast<std::int32_t>(Int(root.at("main"), "cubeSize", 2, 1, 8, "main"));
        plan.main = std::move(level);
    }
    return plan;
}

// What a worker hands back for one planned level: either a level, or no level and the reason why.
struct Outcome {
    std::optional<GeneratedLevel> level;
    std::string reason;
};

// Runs on several threads at once, so it reads the plan without changing it and puts its result in
// an Outcome of its own. It knows nothing of the other levels; comparing them is left to
// GenerateCatalogue.
Outcome Make(const PlannedLevel& planned, const SetsPlan& plan, bool isMain) {
    Outcome outcome;
    if (planned.rows.empty()) {
        // No duplicate test is passed. Which levels are finished at this moment depends on thread
        // timing, and using that would make the result depend on the number of threads.
        outcome.level = GenerateLevel(planned.options, planned.seed, nullptr, outcome.reason);
        return outcome;
    }
    std::string error;
    std::optional<MapData> board = ParseRows(planned.rows, planned.cubeSize, error);
    if (!board) {
        outcome.reason = error;
        return outcome;
    }
    outcome.level = KeepLevel(std::move(*board), plan.maxWidth, plan.maxHeight, outcome.reason);
    if (outcome.level && isMain) {
        // A negative result means that none of the checked rolls was refused. Otherwise it is a
        // position counted from 0, so the message adds one. Resetting the level turns the outcome
        // into a failure.
        const std::int32_t refused = FirstRefusedTitleRoll(outcome.level->board, kTitleLoopChecked);
        if (refused >= 0) {
            outcome.reason = "the title loop's roll " + std::to_string(refused + 1) + " is refused";
            outcome.level.reset();
        }
    }
    return outcome;
}

// The idea a kept level is built around, when its route really turns on it.
Idea IdeaOf(const CatalogueLevel& entry) {
    const Idea idea = entry.plan.options.idea;
    return entry.plan.rows.empty() && IdeaHolds(idea, entry.level.measures.ideas) ? idea : Idea::kNone;
}

// Moves the board in slot `from` to slot `to` of the same set, the boards between shifting one
// slot towards `from`; the slots keep their names and indices.
void MoveBoard(std::vector<CatalogueLevel>& levels, std::size_t from, std::size_t to) {
    auto swapBoards = [&](std::size_t a, std::size_t b) {
        std::swap(levels[a].plan, levels[b].plan);
        std::swap(levels[a].plan.name, levels[b].plan.name);
        std::swap(levels[a].plan.index, levels[b].plan.index);
        std::swap(levels[a].level, levels[b].level);
        std::swap(levels[a].seedUsed, levels[b].seedUsed);
        std::swap(levels[a].players, levels[b].players);
    };
    for (std::size_t k = from; k > to; --k) swapBoards(k, k - 1);
    for (std::size_t k = from; k < to; ++k) swapBoards(k, k + 1);
}

// How much easier (in the players' success) a board may be than the one it is moved in front of to
// keep two neighbours' ideas apart: less than a level may rise on the set's curve.
constexpr double kIdeaMoveSlack = 0.04;

// Whether board b may stand before board a although the curve put it after: by the median of the
// players, a is at most kIdeaMoveSlack easier than b, or the two lie in one band of the set's
// curveBand.
bool MayComeFirst(const CatalogueLevel& b, const CatalogueLevel& a) {
    const double band = a.plan.curveBand;
    std::array<double, kPlayerCount> easier{};
    bool sameBand = band > 0.0;
    for (std::size_t p = 0; p < easier.size(); ++p) {
        easier[p] = a.players.success[p] - b.players.success[p];
        if (sameBand && std::floor(a.players.success[p] / band) != std::floor(b.players.success[p] / band))
            sameBand = false;
    }
    std::sort(easier.begin(), easier.end());
    const double median = (easier[(kPlayerCount - 1) / 2] + easier[kPlayerCount / 2]) / 2.0;
    return median <= kIdeaMoveSlack || sameBand;
}

// Whether taking board j out of its place leaves two neighbours of one idea.
bool ClosesOnTwinIdeas(const std::vector<CatalogueLevel>& levels, std::size_t j) {
    if (j == 0 || j + 1 >= levels.size() || levels[j - 1].plan.set != levels[j + 1].plan.set) return false;
    const Idea before = IdeaOf(levels[j - 1]);
    return before != Idea::kNone && before == IdeaOf(levels[j + 1]);
}

// No two neighbours of a set built around the same idea: where two are, the nearest later board
// of the same run on the curve with another idea moves in between (or, beside a board that keeps
// its place, the nearest earlier one), when the boards it moves in front of are at most a little
// harder than it (MayComeFirst), so the curve keeps its order but for such small steps.
void KeepNeighbourIdeasApart(std::vector<CatalogueLevel>& levels,
                             const std::function<bool(const CatalogueLevel&)>& movable) {
    for (std::size_t i = 1; i < levels.size(); ++i) {
        const Idea idea = IdeaOf(levels[i]);
        if (idea == Idea::kNone || levels[i].plan.set != levels[i - 1].plan.set ||
            IdeaOf(levels[i - 1]) != idea)
            continue;
        auto sameRun = [&](std::size_t a, std::size_t b) {
            return levels[a].plan.set == levels[b].plan.set && movable(levels[a]) && movable(levels[b]);
        };
        if (movable(levels[i])) {
            // Board j moves to slot i, in front of boards i .. j-1.
            for (std::size_t j = i + 1; j < levels.size() && sameRun(i, j); ++j) {
                if (!MayComeFirst(levels[j], levels[i])) break;
                if (IdeaOf(levels[j]) != idea && !ClosesOnTwinIdeas(levels, j)) {
                    MoveBoard(levels, j, i);
                    break;
                }
            }
        } else if (movable(levels[i - 1])) {
            // Board j moves to slot i - 1, behind boards j+1 .. i-1, which come before it.
            for (std::size_t j = i - 1; j-- > 0 && sameRun(i - 1, j);) {
                if (!MayComeFirst(levels[i - 1], levels[j])) break;
                if (IdeaOf(levels[j]) != idea && !ClosesOnTwinIdeas(levels, j)) {
                    MoveBoard(levels, j, i - 1);
                    break;
                }
            }
        }
    }
}

}  // namespace

// Turns the exceptions of parsing and reading into a message. A fault anywhere discards the whole
// plan, and on success `error` is left untouched.
std::optional<SetsPlan> ReadSetsPlan(const std::string& text, std::string& error) {
    try {
        return ReadPlan(json::parse(text));
    } catch (const BadPlan& bad) {
        error = bad.what;
    } catch (const json::exception& e) {
        error = std::string("the sets file is not valid JSON: ") + e.what();
    }
    return std::nullopt;
}

Catalogue GenerateCatalogue(const SetsPlan& plan, std::int32_t threads,
                            const std::function<void(const std::string&)>& progress) {
    std::vector<const PlannedLevel*> all;
    for (const PlannedLevel& level : plan.levels) all.push_back(&level);
    if (plan.main) all.push_back(&*plan.main);
    std::vector<Outcome> outcomes(all.size());

    // The search logs from every worker; nobody reads those lines here.
    const DebugLogSink previous = SetDebugLogSink([](std::string_view) {});
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < all.size(); i = next++) {
            outcomes[i] = Make(*all[i], plan, plan.main && all[i] == &*plan.main);
        }
    };
    std::vector<std::thread> workers;
    for (std::int32_t t = 1; t < std::max(1, threads); ++t) workers.emplace_back(work);
    work();
    for (std::thread& worker : workers) worker.join();

    Catalogue catalogue;
    std::set<std::string> keys;
    const KeyTaken taken = [&](const std::string& key) { return keys.count(key) > 0; };
    // The fewest differing cells to any level kept so far.
    auto nearest = [&](const MapData& board) {
        std::int32_t best = kFarApart;
        for (const CatalogueLevel& kept : catalogue.levels)
            best = std::min(best, NearDuplicateDistance(board, kept.level.board));
        return best;
    };
    for (std::size_t i = 0; i < all.size(); ++i) {
        const PlannedLevel& planned = *all[i];
        const bool isMain = plan.main && all[i] == &*plan.main;
        Outcome& outcome = outcomes[i];
        std::uint64_t seedUsed = planned.rows.empty() ? planned.seed : 0;
        // Why the level may not be kept beside the earlier ones; empty when it may.
        auto tooNear = [&](const GeneratedLevel& level) -> std::string {
            if (taken(CanonicalKey(level.board))) return "an image of an earlier level";
            const std::int32_t need = std::max(
                planned.minDistance, static_cast<std::int32_t>(std::ceil(
                                         planned.minDistanceShare * level.measures.groundCells - 1e-9)));
            if (nearest(level.board) < need)
                return "fewer than " + std::to_string(need) + " cells from an earlier level";
            return "";
        };
        if (outcome.level && !isMain) {
            if (const std::string why = tooNear(*outcome.level); !why.empty()) {
                // Grown again from derived seeds; when every retry is still too near, the one
                // farthest from the earlier levels is kept (never an image of one).
                std::optional<GeneratedLevel> farthest;
                std::uint64_t farthestSeed = 0;
                std::int32_t farthestDistance = -1;
                if (!taken(CanonicalKey(outcome.level->board))) {
                    farthestDistance = nearest(outcome.level->board);
                    farthest = std::move(outcome.level);
                    farthestSeed = seedUsed;
                }
                outcome.level.reset();
                outcome.reason = why;
                for (std::int32_t retry = 1; planned.rows.empty() && retry <= kDuplicateRetries; ++retry) {
                    const std::uint64_t retrySeed =
                        MixSeed(planned.seed, 0xD0B1Eu, static_cast<std::uint64_t>(retry));
                    std::optional<GeneratedLevel> again =
                        GenerateLevel(planned.options, retrySeed, taken, outcome.reason);
                    if (!again) continue;
                    if (tooNear(*again).empty()) {
                        outcome.level = std::move(again);
                        seedUsed = retrySeed;
                        break;
                    }
                    const std::int32_t distance = nearest(again->board);
                    if (!taken(CanonicalKey(again->board)) && distance > farthestDistance) {
                        farthestDistance = distance;
                        farthest = std::move(again);
                        farthestSeed = retrySeed;
                    }
                }
                if (!outcome.level && farthest) {
                    outcome.level = std::move(farthest);
                    seedUsed = farthestSeed;
                    if (!outcome.level->missed.empty()) outcome.level->missed += ", ";
                    outcome.level->missed +=
                        "only " + std::to_string(farthestDistance) + " cells from an earlier level";
                }
            }
        }
        if (!outcome.level) {
            catalogue.failures.push_back(planned.name + ": " + outcome.reason);
            if (progress) progress(planned.name + ": not kept: " + outcome.reason);
            continue;
        }
        if (!isMain) keys.insert(CanonicalKey(outcome.level->board));
        if (progress) {
            const LevelMeasures& m = outcome.level->measures;
            std::ostringstream line;
            line << std::fixed << std::setprecision(2) << planned.name << ": optimum " << m.optimum << " on "
                 << outcome.level->board.boardSizeX << " x " << outcome.level->board.boardSizeY
                 << ", decisions " << m.decisions << " (density " << m.density << ", longest quiet run "
                 << m.longestQuiet << "), traps " << m.traps << ", cycles " << m.cycles << ", greedy "
                 << m.greedySuccess << ", e-greedy " << m.eGreedySuccess;
            if (!outcome.level->missed.empty()) line << "; misses " << outcome.level->missed;
            progress(line.str());
        }
        catalogue.levels.push_back(CatalogueLevel{planned, std::move(*outcome.level), seedUsed});
    }
    SetDebugLogSink(previous);

    for (CatalogueLevel& entry : catalogue.levels) entry.players = MeasurePlayers(entry.level.board);
    OrderCurves(catalogue.levels);
    // Twice: a board moved back beside a showpiece closes a gap behind it.
    auto onCurve = [](const CatalogueLevel& entry) {
        return entry.plan.name != "main" && !entry.plan.keepsPlace &&
               (entry.plan.rows.empty() || entry.plan.onCurve);
    };
    for (int pass = 0; pass < 2; ++pass) KeepNeighbourIdeasApart(catalogue.levels, onCurve);
    for (std::size_t i = 0; i < catalogue.levels.size(); ++i) {
        CatalogueLevel& entry = catalogue.levels[i];
        if (entry.plan.name == "main") continue;
        for (std::size_t j = 0; j < i; ++j)
            entry.nearDuplicate =
                std::min(entry.nearDuplicate,
                         NearDuplicateDistance(entry.level.board, catalogue.levels[j].level.board));
    }
    return catalogue;
}

double MedianGap(const PlayerFigures& a, const PlayerFigures& b) {
    std::array<double, kPlayerCount> gaps{};
    for (std::size_t p = 0; p < gaps.size(); ++p) gaps[p] = std::abs(a.success[p] - b.success[p]);
    std::sort(gaps.begin(), gaps.end());
    return (gaps[(kPlayerCount - 1) / 2] + gaps[kPlayerCount / 2]) / 2.0;
}

void OrderCurves(std::vector<CatalogueLevel>& levels) {
    auto onCurve = [](const CatalogueLevel& entry) {
        return entry.plan.name != "main" && !entry.plan.keepsPlace &&
               (entry.plan.rows.empty() || entry.plan.onCurve);
    };
    const CatalogueLevel* previousSetLast = nullptr;  // the last level of the set before this one
    for (std::size_t from = 0; from < levels.size();) {
        const CatalogueLevel& first = levels[from];
        const bool opensSet = from > 0 && levels[from - 1].plan.set != first.plan.set;
        if (opensSet) previousSetLast = &levels[from - 1];
        const bool firstRunOfSet = [&] {
            for (std::size_t k = from; k-- > 0 && levels[k].plan.set == first.plan.set;)
                if (onCurve(levels[k])) return false;
            return true;
        }();
        std::size_t to = from + 1;
        while (onCurve(first) && to < levels.size() && onCurve(levels[to]) &&
               levels[to].plan.set == first.plan.set)
            ++to;
        if (!onCurve(first) || to - from < 2) {
            from = to;
            continue;
        }
        std::vector<CatalogueLevel> run(levels.begin() + static_cast<std::ptrdiff_t>(from),
                                        levels.begin() + static_cast<std::ptrdiff_t>(to));
        std::vector<PlayerFigures> figures;
        std::vector<std::int32_t> optima;
        for (const CatalogueLevel& entry : run) {
            figures.push_back(entry.players);
            optima.push_back(entry.level.measures.optimum);
        }
        const std::vector<double> median = MedianRanks(figures, first.plan.curveBand, optima);
        std::vector<std::size_t> order(run.size());
        for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            if (median[a] != median[b]) return median[a] < median[b];
            return run[a].level.measures.optimum < run[b].level.measures.optimum;
        });
        // The set begins about where the one before ended.
        const bool chained = firstRunOfSet && previousSetLast != nullptr &&
                             previousSetLast->plan.set != first.plan.set && first.plan.name != "main";
        if (chained) {
            auto farthest = [&](std::size_t k) {
                return MedianGap(run[k].players, previousSetLast->players);
            };
            // The easiest such level of the run's easier half; where that half has none (the set
            // before ended on a board harder than all of them), the easiest of the rest that is
            // near enough; failing both, the nearest of all.
            const std::size_t half = (order.size() + 1) / 2;
            std::size_t pick = 0;
            bool near = false;
            for (std::size_t k = 0; k < order.size() && !near; ++k) {
                if (farthest(order[k]) <= kSetChainGap &&
                    (k < half || farthest(order[pick]) > kSetChainGap)) {
                    pick = k;
                    near = true;
                } else if (farthest(order[k]) < farthest(order[pick])) {
                    pick = k;
                }
            }
            std::rotate(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(pick),
                        order.begin() + static_cast<std::ptrdiff_t>(pick) + 1);
        }
        for (std::size_t k = 0; k < run.size(); ++k) {
            // The slot keeps its name and index; the board, its seed, its making and its
            // figures move in.
            CatalogueLevel& slot = levels[from + k];
            CatalogueLevel& moved = run[order[k]];
            const std::string name = slot.plan.name;
            const std::int32_t index = slot.plan.index;
            slot.plan = moved.plan;
            slot.plan.name = name;
            slot.plan.index = index;
            slot.level = std::move(moved.level);
            slot.seedUsed = moved.seedUsed;
            slot.players = moved.players;
        }
        from = to;
    }
}

// Levels that failed are not written, and a file already present under such a name is left alone.
// If a write throws, the files written before it stay.
void WriteCatalogue(const Catalogue& catalogue, const std::string& root) {
    for (const CatalogueLevel& level : catalogue.levels) {
        // The folder to create is taken from this path, so a level name may contain a subfolder,
        // while "main" lands directly in the root.
        const std::filesystem::path file = std::filesystem::path(root) / (level.plan.name + ".json");
        // Using the error code form lets a failure here reach the caller as LevelFileError too. A
        // folder that already exists is not an error.
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        if (error)
            throw LevelFileError(file.parent_path().string(), "cannot create the folder: " + error.message());
        MapSavedData record;
        record.ConvertFrom(level.level.board);
        FileManager::Save(record, file.string(), false);
    }
}

std::string SetSummaryLine(const std::vector<LevelMeasures>& levels, const std::vector<bool>& onCurve) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(2);
    if (levels.empty()) return "Set: no levels.";
    double density = 0, costly = 0, trapsPerRoll = 0, coverage = 0, stretch = 0;
    std::int32_t decisions = 0, costlyCount = 0, quietMax = 0, costlyQuietMax = 0, standing = 0, lying = 0;
    std::vector<double> eGreedy, ground;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelMeasures& m = levels[i];
        const double rolls = std::max(1, m.optimum);
        density += m.density;
        costly += m.costlyDecisions / rolls;
        trapsPerRoll += m.traps / rolls;
        coverage += m.coverage;
        stretch += m.openOptimum > 0 ? static_cast<double>(m.optimum) / m.openOptimum : 0.0;
        decisions += m.decisions;
        costlyCount += m.costlyDecisions;
        quietMax = std::max(quietMax, m.longestQuiet);
        standing += m.ideas.standCrossings > 0 ? 1 : 0;
        lying += m.ideas.lyingCrossings > 0 ? 1 : 0;
        costlyQuietMax = std::max(costlyQuietMax, m.longestCostlyQuiet);
        if (i < onCurve.size() && onCurve[i]) {
            eGreedy.push_back(m.eGreedySuccess);
            ground.push_back(m.groundSuccess);
        }
    }
    const double n = static_cast<double>(levels.size());
    out << "Set: density " << density / n << " (costly " << costly / n << "; "
        << std::lround(decisions > 0 ? 100.0 * (decisions - costlyCount) / decisions : 0.0)
        << " % of decisions free), traps per roll " << trapsPerRoll / n << ", longest quiet run " << quietMax
        << " (" << costlyQuietMax << " counting costly decisions and traps only), route coverage "
        << std::lround(100.0 * coverage / n) << " %, optimum " << stretch / n << " x the open board's; "
        << standing << " of " << levels.size() << " levels need a stand-only crossing, " << lying
        << " a lying-only one; ground-reading against e-greedy order: rank correlation ";
    if (eGreedy.size() >= 3)
        out << RankCorrelation(eGreedy, ground);
    else
        out << "-";
    out << ".";
    return out.str();
}

std::string CatalogueTable(const Catalogue& catalogue) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(2);
    std::string current;
    std::vector<const CatalogueLevel*> inSet;
    auto plot = [&] {
        if (inSet.size() < 2) return;
        // One row per level: the optimum as '#' (one per two rolls) and the e-greedy success.
        out << "\n```\nindex  optimum (one # per 2 rolls)                    e-greedy success\n";
        for (const CatalogueLevel* entry : inSet) {
            const LevelMeasures& m = entry->level.measures;
            std::string bar(static_cast<std::size_t>(std::max(0, m.optimum) / 2), '#');
            bar.resize(40, ' ');
            std::string rate(static_cast<std::size_t>(std::lround(m.eGreedySuccess * 20)), '*');
            out << std::setw(5) << entry->plan.index << "  " << std::setw(3) << m.optimum << " " << bar << " "
                << std::setw(4) << std::lround(m.eGreedySuccess * 100) << "% " << rate << "\n";
        }
        out << "```\n";
        std::vector<LevelMeasures> measures;
        std::vector<bool> curve;
        for (const CatalogueLevel* entry : inSet) {
            measures.push_back(entry->level.measures);
            curve.push_back(entry->plan.rows.empty() || entry->plan.onCurve);
        }
        out << "\n" << SetSummaryLine(measures, curve) << "\n";
        std::vector<PlayerFigures> figures;
        std::vector<std::string> names;
        for (const CatalogueLevel* entry : inSet) {
            figures.push_back(entry->players);
            names.push_back(std::to_string(entry->plan.index));
        }
        out << "\n" << PlayersSummary(figures, names);
    };
    for (const CatalogueLevel& entry : catalogue.levels) {
        const LevelMeasures& m = entry.level.measures;
        const MapData& b = entry.level.board;
        if (entry.plan.name == "main") {
            plot();
            inSet.clear();
            out << "\nTitle board \"main\": " << b.boardSizeX << " x " << b.boardSizeY << ", block of length "
                << b.cubeSize << ", goal " << m.optimum
                << " rolls from the start (not used by the title loop).\n";
            continue;
        }
        const std::string folder(MapName::Folder(entry.plan.set));
        if (folder != current) {
            plot();
            inSet.clear();
            out << (current.empty() ? "" : "\n") << "### " << folder << "\n\n"
                << "| index | size | block | optimum | open | decisions | density | quiet | traps | cycles | "
                   "greedy | e-greedy | ground | costly | c. quiet | cover | near | made | players | idea |\n"
                << "|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---"
                   "|---|---|\n";
            current = folder;
        }
        inSet.push_back(&entry);
        out << "| " << entry.plan.index << " | " << b.boardSizeX << " x " << b.boardSizeY << " | "
            << b.cubeSize << " | " << m.optimum << " | " << m.openOptimum << " | " << m.decisions << " | "
            << m.density << " | " << m.longestQuiet << " | " << m.traps << " | " << m.cycles << " | "
            << std::lround(m.greedySuccess * 100) << " % | " << std::lround(m.eGreedySuccess * 100) << " % | "
            << std::lround(m.groundSuccess * 100) << " % | " << m.costlyDecisions << " | "
            << m.longestCostlyQuiet << " | " << std::lround(m.coverage * 100) << " % | "
            << (entry.nearDuplicate >= kFarApart ? std::string("-") : std::to_string(entry.nearDuplicate))
            << " | " << (entry.plan.rows.empty() ? "generated" : "by hand") << " | ";
        for (const Player player : kPlayers)
            out << (player == kPlayers.front() ? "" : " / ") << std::lround(entry.players.of(player) * 100);
        out << " | " << (IdeaOf(entry) == Idea::kNone ? "-" : IdeaName(IdeaOf(entry))) << " |\n";
    }
    plot();
    return out.str();
}

std::string CatalogueIdeas(const Catalogue& catalogue) {
    json levels = json::object();
    for (const CatalogueLevel& entry : catalogue.levels)
        if (IdeaOf(entry) != Idea::kNone) levels[entry.plan.name] = IdeaName(IdeaOf(entry));
    json root;
    root["note"] =
        "Written by scripts/make-levels: the idea each generated level is built around, where its "
        "shortest route really turns on it (docs/levels.md says how that is told).";
    root["levels"] = std::move(levels);
    return root.dump(2) + "\n";
}

}  // namespace tumbrix::levelgen
