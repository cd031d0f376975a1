// The sets file and the catalogue: strict reading, the optimum ramp over a group, the same
// levels on one thread as on several, duplicates settled in plan order, the title board's loop
// rule, levels replaced by hand-made boards, and the files written in the level-file format under their
// catalogue names.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>

#include "core/DebugLog.h"
#include "levels/FileManager.h"
#include "levels/LevelText.h"
#include "tools/levelgen/BoardShape.h"
#include "tools/levelgen/Catalogue.h"
#include "tools/levelgen/Ideas.h"

namespace tumbrix::levelgen {
namespace {

// Hard and VeryHard hold ten levels each, so a plan of just those two sets is complete: the
// levels a test is about, then nine quick small ones.
#define TUMBRIX_NINE_FILLERS \
    R"({"count": 9, "width": [5, 6], "height": [4, 5], "optimum": [6, 10], "iterations": 300, "attempts": 3})"

constexpr const char* kSmallPlan = R"({
  "maxWidth": 8, "maxHeight": 8,
  "sets": [
    {"set": "Hard", "seed": 5, "groups": [
      {"count": 1, "width": [5, 6], "height": [4, 5], "optimum": [8, 12], "iterations": 1500}, )" TUMBRIX_NINE_FILLERS
                                   R"(]},
    {"set": "VeryHard", "seed": 6, "groups": [
      {"cubeSize": 2, "rows": [".###", "S###", ".#GG"]}, )" TUMBRIX_NINE_FILLERS R"(]}
  ],
  "main": {"cubeSize": 2, "rows": ["########", "########", "########", "#G###o##", "########", "########", ".S######"]}
})";

// Ten ramped levels, nineteen with a fixed optimum and one drawn board make the 30 levels of Easy.
// They are numbered through the set and not per group, so the drawn board of the third group is
// level 29.
TEST(SetsPlan, ReadsGroupsIntoNamedLevelsWithARisingOptimum) {
    std::string error;
    const std::optional<SetsPlan> plan = ReadSetsPlan(R"({"sets": [{"set": "Easy", "seed": 9, "groups": [
        {"count": 10, "width": [4, 6], "height": [3, 5], "optimum": [10, 19], "spread": 2},
        {"count": 19, "width": [4, 6], "height": [3, 5], "optimum": [20, 20], "cubeSize": 3},
        {"rows": ["S##G"]}]}]})",
                                                      error);
    ASSERT_TRUE(plan) << error;
    // An ASSERT, because the checks below index up to levels[29].
    ASSERT_EQ(plan->levels.size(), 30u);
    EXPECT_EQ(plan->levels[0].name, "1-Easy/EasyBoard-0000");
    EXPECT_EQ(plan->levels[29].name, "1-Easy/EasyBoard-0029");
    // The range [10, 19] is spread over the ten levels of the group: the first starts at 10 and
    // the last at 19. The spread is added to a level's own minimum, so level 0 accepts 10 to 10 +
    // 2 = 12.
    EXPECT_EQ(plan->levels[0].options.minOptimum, 10);
    EXPECT_EQ(plan->levels[0].options.maxOptimum, 12);
    EXPECT_EQ(plan->levels[9].options.minOptimum, 19);
    // Neighbours may share a minimum but it must not fall, and their seeds must differ although
    // the set gives just one.
    for (std::size_t i = 1; i < 10; ++i) {
        EXPECT_GE(plan->levels[i].options.minOptimum, plan->levels[i - 1].options.minOptimum);
        EXPECT_NE(plan->levels[i].seed, plan->levels[i - 1].seed);
    }
    // Index 10 is the first level of the second group, so a group's block size applies from
    // exactly there.
    EXPECT_EQ(plan->levels[10].options.cubeSize, 3);
    EXPECT_EQ(plan->levels[29].rows, (std::vector<std::string>{"S##G"}));
    EXPECT_FALSE(plan->main);
}

// The same set is read twice, with and without replacements. Taking levels out must not reseed or
// retune the ones that stay, or editing one board by hand would change its neighbours too.
TEST(SetsPlan, ReplacedLevelsLeaveTheOthersAsTheyWereAndCurveBoardsAreMarked) {
    std::string error;
    const std::optional<SetsPlan> all = ReadSetsPlan(R"({"sets": [{"set": "Easy", "seed": 9, "groups": [
        {"count": 30, "width": [4, 6], "height": [3, 5], "optimum": [10, 39], "eGreedy": [0.5, 0.2]}]}]})",
                                                     error);
    ASSERT_TRUE(all) << error;
    // Two of the 30 generated levels are taken out and two drawn boards follow, so the set still
    // totals 28 + 2 = 30.
    const std::optional<SetsPlan> two = ReadSetsPlan(R"({"sets": [{"set": "Easy", "seed": 9, "groups": [
        {"count": 30, "width": [4, 6], "height": [3, 5], "optimum": [10, 39], "eGreedy": [0.5, 0.2], "replaced": [3, 29]},
        {"rows": ["S##G"], "curve": true}, {"rows": ["S###G"]}]}]})",
                                                     error);
    ASSERT_TRUE(two) << error;
    ASSERT_EQ(two->levels.size(), 30u);
    // Pointers into the first plan, which is const and outlives them.
    std::vector<const PlannedLevel*> kept;
    for (std::size_t j = 0; j < 30; ++j)
        if (j != 3 && j != 29) kept.push_back(&all->levels[j]);
    // Names follow the final position while seed and targets follow the original place in the
    // group. At i = 3, for example, the level is named as number 3 but carries the seed of the
    // first plan's level 4.
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const PlannedLevel& level = two->levels[i];
        EXPECT_EQ(level.name, MapName::Filename(MapName::MapType::Easy, static_cast<std::int32_t>(i)));
        EXPECT_EQ(level.seed, kept[i]->seed) << i;
        EXPECT_EQ(level.options.minOptimum, kept[i]->options.minOptimum) << i;
        EXPECT_DOUBLE_EQ(level.options.eGreedyTarget, kept[i]->options.eGreedyTarget) << i;
    }
    // The drawn boards come after the 28 kept levels, at 28 and 29. The mark is set just where the
    // group asks for it; a drawn board without the key and a generated level both stay unmarked.
    EXPECT_TRUE(two->levels[28].onCurve);
    EXPECT_FALSE(two->levels[29].onCurve);
    EXPECT_FALSE(two->levels[0].onCurve);
}

TEST(SetsPlan, RefusesPlansThatCannotMakeTheCatalogue) {
    struct Case {
        const char* text;
        const char* expected;  // part of the error
    };
    const Case cases[] = {
        {"{", "not valid JSON"},
        {R"({"sets": [{"set": "Hard", "groups": [{"count": 2, "width": [4, 5], "height": [4, 5], "optimum": [5, 6]}]}]})",
         "plans 2 levels"},
        {R"({"sets": [{"set": "Medium", "groups": []}]})", "Before, Easy"},
        {R"({"sets": [{"set": "Hard", "groups": [{"count": 1, "width": [4, 5], "height": [4, 5], "optimum": [5, 6], "colour": 1}]}]})",
         "unknown key"},
        {R"({"sets": [{"set": "Hard", "groups": [{"count": 1, "width": [6, 4], "height": [4, 5], "optimum": [5, 6]}]}]})",
         "width"},
        {R"({"sets": [{"set": "Hard", "groups": [{"count": 1, "width": [4, 40], "height": [4, 5], "optimum": [5, 6]}]}]})",
         "width"},
        {R"({"sets": [{"set": "Hard", "groups": [{"count": 1, "width": [4, 5], "height": [4, 5]}]}]})",
         "optimum"},
        {R"({"sets": [{"set": "Hard", "groups": [{"count": 1, "width": [4, 5], "height": [4, 5], "optimum": [5, 6], "obstacles": 2}]}]})",
         "obstacles"},
        {R"({"sets": [{"set": "Hard", "groups": [{"rows": "S##G"}]}]})", "rows"},
        {R"({"sets": [{"set": "Hard", "groups": [)" TUMBRIX_NINE_FILLERS
         R"(, {"rows": ["S##G"]}]}, {"set": "Hard", "groups": [{"rows": ["S##G"]}]}]})",
         "twice"},
        {R"({"levels": []})", "unknown key"},
        // The curve is ordered by all the players: a set that asks for one player is refused.
        {R"({"sets": [{"set": "Hard", "curveBy": "easiest", "groups": []}]})", "unknown key \"curveBy\""},
        {R"({"sets": [{"set": "Hard", "curveBand": 2, "groups": []}]})", "curveBand"},
        {R"({"sets": [{"set": "Hard", "groups": [{"count": 2, "width": [4, 5], "height": [4, 5], "optimum": [5, 6], "replaced": [2]}]}]})",
         "replaced"},
        {R"({"sets": [{"set": "Hard", "groups": [{"count": 3, "width": [4, 5], "height": [4, 5], "optimum": [5, 6], "replaced": [0, 0]}]}]})",
         "replaced"},
        {R"({"sets": [{"set": "Hard", "groups": [{"count": 1, "width": [4, 5], "height": [4, 5], "optimum": [5, 6], "ideas": ["teleport"]}]}]})",
         "ideas"},
        {R"({"sets": [{"set": "Hard", "groups": [{"count": 1, "width": [4, 5], "height": [4, 5], "optimum": [5, 6], "ideas": []}]}]})",
         "ideas"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ReadSetsPlan(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << "\n  gave: " << error;
    }
}

TEST(Catalogue, SameLevelsOnOneThreadAsOnSeveral) {
    std::string error;
    const std::optional<SetsPlan> plan = ReadSetsPlan(kSmallPlan, error);
    ASSERT_TRUE(plan) << error;
    const Catalogue one = GenerateCatalogue(*plan, 1);
    const Catalogue four = GenerateCatalogue(*plan, 4);
    ASSERT_TRUE(one.failures.empty()) << one.failures.front();
    ASSERT_EQ(one.levels.size(), 21u);
    ASSERT_EQ(four.levels.size(), one.levels.size());
    for (std::size_t i = 0; i < one.levels.size(); ++i) {
        EXPECT_EQ(one.levels[i].plan.name, four.levels[i].plan.name);
        EXPECT_EQ(one.levels[i].level.board, four.levels[i].level.board) << one.levels[i].plan.name;
    }
    EXPECT_EQ(one.levels.back().plan.name, "main");
    const std::string table = CatalogueTable(one);
    EXPECT_NE(table.find("### 3-Hard"), std::string::npos);
    EXPECT_NE(table.find("| 0 | 4 x 3 | 2 | 8 |"), std::string::npos) << table;
    EXPECT_NE(table.find("Title board \"main\""), std::string::npos);
}

// A set's curve by the players' median rank, its teaching boards and closing showpiece in
// their places, and each set opening near where the one before ended. Levels are told apart by
// seedUsed; the slots keep their names.
TEST(Catalogue, CurvesFollowThePlayersMedianRankAndEachSetOpensNearThePreviousEnd) {
    using Type = MapName::MapType;
    enum Kind { Teaching, Curve, HandCurve, Showpiece };
    struct Row {
        Type set;
        Kind kind;
        std::uint64_t id;
        std::array<double, kPlayerCount> success;
    };
    const Row rows[] = {
        {Type::Before, Teaching, 100, {0.9, 0.9, 0.9, 0.9}},
        {Type::Before, Curve, 1, {0.2, 0.2, 0.2, 0.2}},
        {Type::Before, Curve, 2, {0.9, 0.9, 0.1, 0.9}},  // easiest for three of the four
        {Type::Before, Curve, 3, {0.5, 0.5, 0.5, 0.5}},
        {Type::Before, HandCurve, 4, {0.7, 0.7, 0.7, 0.7}},
        // Before ends on 1 (0.2): of Easy's easier half, 7 lies within 10 points of it.
        {Type::Easy, Curve, 5, {0.8, 0.8, 0.8, 0.8}},
        {Type::Easy, Curve, 6, {0.25, 0.25, 0.25, 0.25}},
        {Type::Easy, Curve, 7, {0.28, 0.28, 0.28, 0.28}},
        {Type::Easy, Curve, 8, {0.1, 0.1, 0.1, 0.1}},
        {Type::Easy, Showpiece, 9, {0.0, 0.0, 0.0, 0.0}},
        // Easy ends on 9 (0): nothing of Normal's easier half is near, so 12, near but among the
        // hardest, opens, and the rest follow in order.
        {Type::Normal, Curve, 10, {0.9, 0.9, 0.9, 0.9}},
        {Type::Normal, Curve, 11, {0.5, 0.5, 0.5, 0.5}},
        {Type::Normal, Curve, 12, {0.05, 0.05, 0.05, 0.05}},
        {Type::Normal, Curve, 13, {0.3, 0.3, 0.3, 0.3}},
    };
    std::vector<CatalogueLevel> levels;
    std::map<Type, std::int32_t> next;
    for (const Row& row : rows) {
        CatalogueLevel level;
        level.plan.set = row.set;
        level.plan.index = next[row.set]++;
        level.plan.name = MapName::Filename(row.set, level.plan.index);
        if (row.kind == Teaching || row.kind == HandCurve) level.plan.rows = {"S#G"};
        level.plan.onCurve = row.kind == HandCurve;
        level.plan.keepsPlace = row.kind == Showpiece;
        level.seedUsed = row.id;
        level.players.success = row.success;
        levels.push_back(std::move(level));
    }
    OrderCurves(levels);
    std::vector<std::uint64_t> order;
    for (const CatalogueLevel& level : levels) order.push_back(level.seedUsed);
    EXPECT_EQ(order, (std::vector<std::uint64_t>{100, 2, 4, 3, 1, 7, 5, 6, 8, 9, 12, 10, 11, 13}));
    // The slots kept their names; the figures moved with the boards.
    EXPECT_EQ(levels[1].plan.name, MapName::Filename(Type::Before, 1));
    EXPECT_EQ(levels[1].players.of(Player::OrientationBlind), 0.1);
    EXPECT_FALSE(levels[2].plan.rows.empty()) << "the hand-made board moved with its plan";
}

TEST(Catalogue, AMirroredHandMadeBoardIsRefusedAsADuplicate) {
    std::string error;
    const std::optional<SetsPlan> plan = ReadSetsPlan(R"({"sets": [
        {"set": "Hard", "seed": 1, "groups": [{"rows": [".###", "S###", ".#GG"]}, )" TUMBRIX_NINE_FILLERS
                                                      R"(]},
        {"set": "VeryHard", "seed": 2, "groups": [{"rows": ["###.", "###S", "GG#."]}, )" TUMBRIX_NINE_FILLERS
                                                      R"(]}]})",
                                                      error);
    ASSERT_TRUE(plan) << error;
    const Catalogue catalogue = GenerateCatalogue(*plan, 2);
    ASSERT_EQ(catalogue.levels.size(), 19u);
    ASSERT_EQ(catalogue.failures.size(), 1u);
    EXPECT_NE(catalogue.failures[0].find("4-VeryHard/VeryHardBoard-0000: an image of an earlier level"),
              std::string::npos)
        << catalogue.failures[0];
}

TEST(Catalogue, TheTitleBoardMustAllowTheWholeLoop) {
    std::string error;
    // Two columns short on the right: the loop's rolls to the right run off the board.
    const std::optional<SetsPlan> plan = ReadSetsPlan(R"({"sets": [],
        "main": {"rows": ["######", "######", "######", "#G###o", "######", "######", ".S####"]}})",
                                                      error);
    ASSERT_TRUE(plan) << error;
    const Catalogue catalogue = GenerateCatalogue(*plan, 1);
    EXPECT_TRUE(catalogue.levels.empty());
    ASSERT_EQ(catalogue.failures.size(), 1u);
    // In the title order a two-cell block starting at (1, 0) rolls three up, three right and two
    // down, which brings it to column 4. The next roll right reaches column 5, and the one after
    // needs column 6, past the last column of this board.
    EXPECT_NE(catalogue.failures[0].find("main: the title loop's roll"), std::string::npos)
        << catalogue.failures[0];
}

// A group whose ideas come mostly in pairs, on a set whose curve is one band (any order of its
// boards is as good): after the curve is ordered no two neighbours are built around the same
// idea, and the ideas written out name only levels whose route turns on
// theirs.
TEST(Catalogue, NeighboursAreBuiltAroundDifferentIdeas) {
    constexpr const char* kIdeasPlan = R"({
      "maxWidth": 8, "maxHeight": 8,
      "sets": [
        {"set": "Hard", "seed": 11, "curveBand": 1.0, "groups": [
          {"count": 10, "width": [5, 6], "height": [3, 4], "optimum": [6, 9], "iterations": 800, "attempts": 3,
           "shapes": true, "shapeWeight": 4.0, "eGreedy": [0.9, 0.2], "ideaWeight": 20.0,
           "ideas": ["goalSide", "goalSide", "longWay", "longWay", "twoGates"]}]},
        {"set": "VeryHard", "seed": 12, "groups": [)" TUMBRIX_NINE_FILLERS
                                       R"(, {"cubeSize": 2, "rows": [".###", "S###", ".#GG"]}]}
      ]
    })";
    std::string error;
    const std::optional<SetsPlan> plan = ReadSetsPlan(kIdeasPlan, error);
    ASSERT_TRUE(plan) << error;
    const Catalogue catalogue = GenerateCatalogue(*plan, 4);
    ASSERT_TRUE(catalogue.failures.empty()) << catalogue.failures.front();
    std::int32_t built = 0;
    Idea previous = Idea::kNone;
    const std::string ideas = CatalogueIdeas(catalogue);
    for (const CatalogueLevel& entry : catalogue.levels) {
        if (entry.plan.set != MapName::MapType::Hard) continue;
        const Idea idea = entry.plan.options.idea;
        const bool holds = IdeaHolds(idea, entry.level.measures.ideas);
        EXPECT_EQ(ideas.find(entry.plan.name) != std::string::npos, holds) << entry.plan.name;
        if (!holds) {
            previous = Idea::kNone;
            continue;
        }
        ++built;
        EXPECT_TRUE(idea != previous)
            << entry.plan.name << " shares " << IdeaName(idea) << " with the level before";
        previous = idea;
    }
    EXPECT_GE(built, 5);
    EXPECT_NE(ideas.find("a goal whose side forces an early turn"), std::string::npos) << ideas;
}

TEST(Catalogue, WritesLevelFilesUnderTheirNames) {
    std::string error;
    const std::optional<SetsPlan> plan = ReadSetsPlan(kSmallPlan, error);
    ASSERT_TRUE(plan) << error;
    const Catalogue catalogue = GenerateCatalogue(*plan, 2);
    // The process id keeps test runs going on at the same time out of each other's directory.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("tumbrix-catalogue-" + std::to_string(::getpid()));
    // Files left under this name by an earlier run could satisfy the existence check below. It
    // also means WriteCatalogue has to create the directory itself.
    std::filesystem::remove_all(root);
    WriteCatalogue(catalogue, root.string());
    for (const CatalogueLevel& level : catalogue.levels) {
        // A set level's name holds a slash, as in "1-Easy/EasyBoard-0000", so its file lies in a
        // subdirectory per set, while "main" lies directly under the root.
        const std::string file = (root / (level.plan.name + ".json")).string();
        ASSERT_TRUE(FileManager::isFileExit(file)) << file;
        // Reading back through the game's own loader shows that the board survives the file format
        // unchanged.
        EXPECT_EQ(FileManager::Load(file, false).ToMapData(), level.level.board) << file;
    }
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace tumbrix::levelgen
