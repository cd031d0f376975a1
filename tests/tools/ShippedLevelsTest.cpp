// The shipped content in Assets/Resources: every level stores a shortest route (the game's own
// search's when that search, with the generator's node budget, finds one that short, otherwise
// the breadth-first one); no level ships untouchable ground; no two levels are images of each
// other; each set meets its targets level by level (decisions, quiet runs, cycles, the greedy
// player, distance to earlier boards, optimum), rises by the median rank of the four simulated
// players and begins about where the set before it ended; the title board lets the title loop
// make its first 200 rolls.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "core/CanRoll.h"
#include "core/DebugLog.h"
#include "core/FindSolution.h"
#include "core/ShortestPath.h"
#include "levels/MapName.h"
#include "levels/ResourceText.h"
#include "tools/levelgen/BoardShape.h"
#include "tools/levelgen/Catalogue.h"
#include "tools/levelgen/Generator.h"
#include "tools/levelgen/Measures.h"
#include "tools/levelgen/Players.h"
#include "tools/levelgen/PositionGraph.h"
#include "tools/levelgen/TitleLoop.h"

namespace tumbrix::levelgen {
namespace {

using Type = MapName::MapType;

class ShippedLevels : public ::testing::Test {
protected:
    void SetUp() override { SetResourceRoot(std::string(TUMBRIX_SOURCE_DIR) + "/Assets/Resources"); }
    void TearDown() override { SetResourceRoot(""); }

    // Every level in catalogue order, set by set.
    static std::vector<std::pair<std::string, MapData>> AllLevels() {
        std::vector<std::pair<std::string, MapData>> all;
        for (const Type type : {Type::Before, Type::Easy, Type::Normal, Type::Hard, Type::VeryHard}) {
            for (std::int32_t index = 0; index <= MapName::LastLevelIndex(type); ++index) {
                const std::string name = MapName::Filename(type, index);
                std::optional<MapData> map = MapData::Load(name);
                EXPECT_TRUE(map) << name;
                if (map) all.emplace_back(name, std::move(*map));
            }
        }
        return all;
    }
};

bool Replays(const MapData& map) {
    CanRoll roll;
    roll.map = &map;
    CubePosition at = map.cubeStartPosition;
    for (const std::int32_t code : map.path) {
        roll.cube = at;
        if (!roll.Roll(code)) return false;
        at = roll.cube;
    }
    return at == map.cubeFinalPosition;
}

TEST_F(ShippedLevels, StoredSolutionsAreShortestRoutesTheSearchsWhenItFindsOne) {
    DebugLogCapture quiet;
    std::map<std::string, std::string> keys;  // canonical key -> level name
    for (const auto& [name, map] : AllLevels()) {
        EXPECT_LE(map.boardSizeX, 12) << name;
        EXPECT_LE(map.boardSizeY, 14) << name;
        EXPECT_TRUE(RestsOnGround(map, map.cubeStartPosition)) << name;
        EXPECT_TRUE(RestsOnGround(map, map.cubeFinalPosition)) << name;
        EXPECT_TRUE(map.cubeSize == 2 || map.cubeSize == 3) << name;

        const ShortestRoute optimum = FindShortestRoute(map, map.cubeStartPosition);
        ASSERT_TRUE(optimum.reachable) << name;
        EXPECT_EQ(map.step, optimum.length) << name;
        EXPECT_EQ(map.path.size(), static_cast<std::size_t>(map.step)) << name;
        EXPECT_TRUE(Replays(map)) << name;
        FindSolution search;
        search.map = map;
        search.cube = map.cubeStartPosition;
        search.maxNodes = kSearchNodeBudget;
        search.Find();
        const bool searchOptimal = !search.budgetExceeded && search.step == optimum.length;
        EXPECT_EQ(map.path, searchOptimal ? search.path : optimum.path) << name;

        MapData pruned = map;
        EXPECT_EQ(PruneUntouchable(pruned), 0) << name << " has ground no route touches";
        const auto [at, fresh] = keys.emplace(CanonicalKey(map), name);
        EXPECT_TRUE(fresh) << name << " is an image of " << at->second;
    }
}

// The targets of the levels docs, by set, for the levels after the hand-made teaching boards
// (and, in Before, after the first twenty gentle ones).
struct Target {
    Type set;
    std::int32_t first, last;  // level indices the row holds for
    std::int32_t minOptimum, maxOptimum;
    std::int32_t startOptimum, endOptimum;  // about where the set's curve begins and ends
    double minDensity;
    std::int32_t maxQuiet;
    std::int32_t minCycles;
    double greedyBelow;    // greedy success must be below this (0 means exactly 0)
    std::int32_t minNear;  // fewest differing cells to any earlier level; 0 = not asked
};

const Target kTargets[] = {
    {Type::Before, 20, 59, 6, 24, 11, 22, 0.25, 8, 1, 0.50, 4},
    {Type::Easy, 0, 29, 16, 34, 18, 32, 0.28, 8, 2, 0.20, 4},
    {Type::Normal, 4, 29, 22, 44, 30, 42, 0.30, 8, 2, 0.10, 4},
    {Type::Hard, 0, 9, 38, 58, 43, 52, 0.30, 8, 3, 0.0, 6},
    {Type::VeryHard, 0, 9, 48, 72, 55, 66, 0.30, 8, 3, 0.0, 6},
};

TEST_F(ShippedLevels, EachSetMeetsItsTargetsLevelByLevel) {
    const auto all = AllLevels();
    for (const Target& target : kTargets) {
        std::vector<std::int32_t> optima;
        for (std::int32_t index = target.first; index <= target.last; ++index) {
            const std::string name = MapName::Filename(target.set, index);
            std::size_t at = 0;
            while (at < all.size() && all[at].first != name) ++at;
            ASSERT_LT(at, all.size()) << name;
            const MapData& map = all[at].second;
            const LevelMeasures m = Measure(map);
            EXPECT_GE(m.optimum, target.minOptimum) << name;
            EXPECT_LE(m.optimum, target.maxOptimum) << name;
            EXPECT_GE(m.density, target.minDensity) << name;
            EXPECT_LE(m.longestQuiet, target.maxQuiet) << name;
            EXPECT_GE(m.cycles, target.minCycles) << name;
            if (target.greedyBelow > 0.0) {
                EXPECT_LT(m.greedySuccess, target.greedyBelow) << name;
            } else {
                EXPECT_EQ(m.greedySuccess, 0.0) << name;
            }
            if (target.minNear > 0) {
                std::int32_t nearest = kFarApart;
                for (std::size_t j = 0; j < at; ++j)
                    nearest = std::min(nearest, NearDuplicateDistance(map, all[j].second));
                EXPECT_GE(nearest, target.minNear) << name;
            }
            optima.push_back(m.optimum);
        }
        // The optimum starts and ends about where the set should.
        const std::size_t few = std::min<std::size_t>(5, optima.size());
        double head = 0, tail = 0;
        for (std::size_t i = 0; i < few; ++i) {
            head += optima[i];
            tail += optima[optima.size() - 1 - i];
        }
        head /= static_cast<double>(few);
        tail /= static_cast<double>(few);
        if (optima.size() > 1) {
            EXPECT_NEAR(head, target.startOptimum, 5.0) << MapName::Filename(target.set, target.first);
            EXPECT_NEAR(tail, target.endOptimum, 5.0) << MapName::Filename(target.set, target.last);
            EXPECT_LT(head, tail) << "the optimum rises through "
                                  << MapName::Filename(target.set, target.first);
        }
    }
}

// The sets file, which says which slots of a set are on its curve and the set's band.
SetsPlan ShippedPlan() {
    std::ifstream setsFile(std::string(TUMBRIX_SOURCE_DIR) + "/Assets/levelgen/sets.json", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(setsFile), std::istreambuf_iterator<char>()};
    std::string error;
    std::optional<SetsPlan> plan = ReadSetsPlan(text, error);
    EXPECT_TRUE(plan) << error;
    return plan.value_or(SetsPlan{});
}

// Through each run of levels on a set's curve the players' median difficulty rank rises (the
// shorter optimum first where it ties), but for the opener a set may take from its easier half to
// begin near where the set before ended; every set's first level on the curve lies within 10
// points of that end by the median of the players' gaps; and the players who get through a
// set's first levels at all get through its last ones less often.
TEST_F(ShippedLevels, EachSetRisesByThePlayersMedianRankAndBeginsNearWhereTheLastEnded) {
    const SetsPlan plan = ShippedPlan();
    ASSERT_FALSE(plan.levels.empty());
    auto onCurve = [](const PlannedLevel& planned) {
        return !planned.keepsPlace && (planned.rows.empty() || planned.onCurve);
    };
    std::map<std::string, PlayerFigures> figures;
    std::map<std::string, std::int32_t> optimum;
    for (const auto& [name, map] : AllLevels()) {
        figures[name] = MeasurePlayers(map);
        optimum[name] = map.step;
    }
    const std::vector<PlannedLevel>& slots = plan.levels;
    for (std::size_t from = 0; from < slots.size();) {
        std::size_t to = from + 1;
        while (onCurve(slots[from]) && to < slots.size() && onCurve(slots[to]) &&
               slots[to].set == slots[from].set)
            ++to;
        if (!onCurve(slots[from])) {
            from = to;
            continue;
        }
        // The first run of a set after the first set: the set before ends at `previous`.
        bool firstRun = true;
        std::size_t opens = from;
        for (; opens > 0 && slots[opens - 1].set == slots[from].set; --opens)
            firstRun = firstRun && !onCurve(slots[opens - 1]);
        const bool chained = firstRun && opens > 0;
        std::vector<PlayerFigures> run;
        std::vector<std::int32_t> optima;
        for (std::size_t k = from; k < to; ++k) {
            run.push_back(figures[slots[k].name]);
            optima.push_back(optimum[slots[k].name]);
        }
        const std::vector<double> median = MedianRanks(run, slots[from].curveBand, optima);
        for (std::size_t k = chained ? 2 : 1; k < run.size(); ++k) {
            const std::string &before = slots[from + k - 1].name, &name = slots[from + k].name;
            // A board may be moved a little ahead of its place to part two neighbours built
            // around one idea: then, by the median of the players, it is at most 4 points
            // harder than the one it was moved in front of.
            std::array<double, kPlayerCount> harder{};
            for (std::size_t p = 0; p < harder.size(); ++p)
                harder[p] = figures[name].success[p] - figures[before].success[p];
            std::sort(harder.begin(), harder.end());
            const double smallStep = (harder[(kPlayerCount - 1) / 2] + harder[kPlayerCount / 2]) / 2.0;
            EXPECT_TRUE(median[k - 1] < median[k] ||
                        (median[k - 1] == median[k] && optimum[before] <= optimum[name]) ||
                        smallStep <= 0.04 + 1e-9)
                << name << " (median rank " << median[k] << ") comes after the harder " << before << " ("
                << median[k - 1] << ")";
        }
        if (chained) {
            const std::string& previous = slots[opens - 1].name;
            EXPECT_LE(MedianGap(figures[slots[from].name], figures[previous]), kSetChainGap + 1e-9)
                << slots[from].name << " begins far from where " << previous << " ends";
        }
        if (run.size() >= 10) {
            for (const Player player : kPlayers) {
                double head = 0, tail = 0;
                for (std::size_t i = 0; i < 5; ++i) {
                    head += run[i].of(player) / 5;
                    tail += run[run.size() - 1 - i].of(player) / 5;
                }
                // A set that begins where a player is nearly always lost cannot show its rise by
                // that player; there the optimum's rise (the targets) and the showpiece do.
                if (head >= 0.10) {
                    EXPECT_LT(tail, head - 0.05)
                        << slots[from].name << "'s run does not get harder for " << PlayerName(player);
                }
            }
        }
        from = to;
    }
}

// Hard and VeryHard rise to a showpiece: each set's last level is its longest, and VeryHard's
// last is the longest board of the game, one no naive player gets through.
TEST_F(ShippedLevels, TheTopSetsEndOnTheirShowpieces) {
    std::int32_t longestElsewhere = 0;
    for (const auto& [name, map] : AllLevels())
        if (name != MapName::Filename(Type::VeryHard, MapName::LastLevelIndex(Type::VeryHard)))
            longestElsewhere = std::max(longestElsewhere, map.step);
    for (const Type type : {Type::Hard, Type::VeryHard}) {
        const std::int32_t last = MapName::LastLevelIndex(type);
        ASSERT_EQ(last, 9) << MapName::Folder(type) << " is a set of ten";
        const std::optional<MapData> showpiece = MapData::Load(MapName::Filename(type, last));
        ASSERT_TRUE(showpiece);
        for (std::int32_t index = 0; index < last; ++index)
            EXPECT_LE(MapData::Load(MapName::Filename(type, index))->step, showpiece->step)
                << MapName::Filename(type, index) << " is longer than the set's last level";
        if (type == Type::VeryHard) {
            EXPECT_GE(showpiece->step, longestElsewhere);
            const LevelMeasures m = Measure(*showpiece);
            EXPECT_EQ(m.greedySuccess, 0.0);
            EXPECT_LE(m.eGreedySuccess, 0.01);
            EXPECT_LE(m.groundSuccess, 0.05);
        }
    }
}

TEST_F(ShippedLevels, TheNormalSetOpensWithTheLongBlockOnSmallBoardsAndARamp) {
    for (std::int32_t index = 0; index < 2; ++index) {
        const std::optional<MapData> map = MapData::Load(MapName::Filename(Type::Normal, index));
        ASSERT_TRUE(map);
        EXPECT_EQ(map->cubeSize, 3) << index;
        EXPECT_LE(map->boardSizeX * map->boardSizeY, 45) << index;
        EXPECT_LE(map->step, 12) << index;
    }
    // Then a ramp of two short boards for it, before the first full puzzle.
    std::int32_t previous = 0;
    for (std::int32_t index = 2; index < 4; ++index) {
        const std::optional<MapData> map = MapData::Load(MapName::Filename(Type::Normal, index));
        ASSERT_TRUE(map);
        EXPECT_EQ(map->cubeSize, 3) << index;
        EXPECT_GE(map->step, 10) << index;
        EXPECT_LE(map->step, 15) << index;
        EXPECT_GE(map->step, previous) << index;
        previous = map->step;
    }
    // Before never uses it.
    for (std::int32_t index = 0; index <= MapName::LastLevelIndex(Type::Before); ++index)
        EXPECT_EQ(MapData::Load(MapName::Filename(Type::Before, index))->cubeSize, 2) << index;
}

TEST_F(ShippedLevels, TheTitleBoardAllowsTheFirst200RollsOfTheTitleLoop) {
    const std::optional<MapData> main = MapData::Load("main");
    ASSERT_TRUE(main);
    EXPECT_EQ(FirstRefusedTitleRoll(*main, kTitleLoopChecked), -1);
    EXPECT_EQ(kTitleLoopChecked, 200);
    // The loop shows the block in all three orientations and passes beside water.
    CanRoll roll;
    roll.map = &*main;
    CubePosition at = main->cubeStartPosition;
    std::set<std::int32_t> states{at.state};
    bool besideWater = false;
    for (const std::int32_t code : TitleLoopRolls(kTitleLoopChecked)) {
        roll.cube = at;
        ASSERT_TRUE(roll.Roll(code));
        at = roll.cube;
        states.insert(at.state);
        for (const auto& [x, y] : BlockCells(at, main->cubeSize))
            for (const auto& [dx, dy] : {std::array<int, 2>{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                besideWater = besideWater || !main->data.Contains(x + dx, y + dy) ||
                              main->data(x + dx, y + dy) == MapStatus::k_noGround;
    }
    EXPECT_EQ(states.size(), 3u);
    EXPECT_TRUE(besideWater);
}

// The generator still makes the shipped levels: for every generated group of a set, a level of
// the group's first few grown again from the sets file's seed and options is, written as the
// catalogue writes it, byte for byte one of the set's committed files (the catalogue may have
// moved it along the set's curve, or grown it again when it came too close to an earlier one,
// so it is looked for among the set's files and the next level of the group tried). A change
// to the climb, the measures or the writer that would change what scripts/make-levels makes
// shows here. One case a set, so ctest runs them side by side.
class RegeneratedLevels : public ::testing::TestWithParam<const char*> {};

TEST_P(RegeneratedLevels, AGroupsLevelGrownAgainIsOneOfTheCommittedFilesByteForByte) {
    const std::string source = TUMBRIX_SOURCE_DIR;
    std::ifstream setsFile(source + "/Assets/levelgen/sets.json", std::ios::binary);
    const std::string setsText{std::istreambuf_iterator<char>(setsFile), std::istreambuf_iterator<char>()};
    std::string error;
    const std::optional<SetsPlan> plan = ReadSetsPlan(setsText, error);
    ASSERT_TRUE(plan) << error;
    const std::string folder = GetParam();
    auto readAll = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    };
    std::set<std::string> committed;
    for (const auto& entry : std::filesystem::directory_iterator(source + "/Assets/Resources/" + folder))
        committed.insert(readAll(entry.path()));
    ASSERT_FALSE(committed.empty());

    const std::filesystem::path out = std::filesystem::temp_directory_path() /
                                      ("tumbrix-regenerated-" + folder + "-" + std::to_string(::getpid()));
    std::map<std::int32_t, std::vector<const PlannedLevel*>> groups;
    for (const PlannedLevel& planned : plan->levels)
        if (planned.rows.empty() && planned.name.rfind(folder + "/", 0) == 0)
            groups[planned.group].push_back(&planned);
    ASSERT_FALSE(groups.empty());
    constexpr std::size_t kTries = 3;
    for (const auto& [group, levels] : groups) {
        bool found = false;
        std::string tried;
        for (std::size_t k = 0; k < std::min(kTries, levels.size()) && !found; ++k) {
            const PlannedLevel& planned = *levels[k];
            std::string reason;
            std::optional<GeneratedLevel> level =
                GenerateLevel(planned.options, planned.seed, nullptr, reason);
            ASSERT_TRUE(level) << planned.name << ": " << reason;
            Catalogue one;
            one.levels.push_back(CatalogueLevel{planned, std::move(*level), planned.seed});
            WriteCatalogue(one, out.string());
            found = committed.count(readAll(out / (planned.name + ".json"))) != 0;
            tried += " " + planned.name;
        }
        EXPECT_TRUE(found) << folder << " group " << group << ": none of" << tried
                           << " grows again into a committed file";
    }
    std::filesystem::remove_all(out);
}

INSTANTIATE_TEST_SUITE_P(Sets, RegeneratedLevels,
                         ::testing::Values("0-BeforeMap", "1-Easy", "2-Normal", "3-Hard", "4-VeryHard"),
                         [](const auto& info) {
                             std::string name = info.param;
                             return name.substr(name.find('-') + 1);
                         });

}  // namespace
}  // namespace tumbrix::levelgen
