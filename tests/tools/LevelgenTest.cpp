// The generator's parts against the game's own rules and searches: the position graph against
// CanRoll, the measures on hand-worked boards, the shape operations and their keys, the keep
// rules and the climb's determinism. Boards are ASCII rows (top row = largest y).
#include <gtest/gtest.h>

#include <set>

#include "core/CanRoll.h"
#include "core/DebugLog.h"
#include "core/FindSolution.h"
#include "core/ShortestPath.h"
#include "tools/levelgen/BoardShape.h"
#include "tools/levelgen/Generator.h"
#include "tools/levelgen/Ideas.h"
#include "tools/levelgen/Measures.h"
#include "tools/levelgen/PositionGraph.h"
#include "tools/levelgen/Random.h"
#include "tools/levelgen/TitleLoop.h"

namespace tumbrix::levelgen {
namespace {

MapData Board(std::vector<std::string> rows, std::int32_t n = 2) {
    std::string error;
    std::optional<MapData> map = ParseRows(rows, n, error);
    EXPECT_TRUE(map) << error;
    return map.value_or(MapData{});
}

MapData RandomBoard(Random& random, std::int32_t n) {
    MapData map;
    map.CreateBoard(random.Between(1, 9), random.Between(1, 9));
    map.cubeSize = n;
    for (std::int32_t y = 0; y < map.boardSizeY; ++y)
        for (std::int32_t x = 0; x < map.boardSizeX; ++x)
            map.data(x, y) = static_cast<MapStatus>(static_cast<std::int32_t>(random.Below(3)) - 1);
    return map;
}

TEST(PositionGraph, RollsAgreeWithTheRulesOnRandomBoards) {
    Random random(7);
    for (int board = 0; board < 300; ++board) {
        const std::int32_t n = 1 + static_cast<std::int32_t>(random.Below(3));
        const MapData map = RandomBoard(random, n);
        PositionGraph graph;
        graph.Build(map);
        for (std::int32_t i = 0; i < graph.Size(); ++i) {
            const CubePosition at = graph.Position(i);
            ASSERT_EQ(graph.Index(at), i);
            ASSERT_EQ(graph.Rests(i), RestsOnGround(map, at)) << "board " << board << " position " << i;
            if (!graph.Rests(i)) continue;
            for (std::int32_t direction = 0; direction < 4; ++direction) {
                CanRoll roll;
                roll.map = &map;
                roll.cube = at;
                const bool allowed = roll.Roll(direction);
                const std::int32_t target = graph.Next(i)[static_cast<std::size_t>(direction)];
                ASSERT_EQ(allowed, target >= 0) << "board " << board << " direction " << direction;
                if (allowed) {
                    ASSERT_EQ(graph.Position(target), roll.cube);
                }
            }
        }
    }
}

TEST(Measures, ACorridorHasNoDecisionsNoCyclesAndOneRoute) {
    // Standing on 0, 3 and 6, lying on 1-2 and 4-5: every position has one roll on and one back.
    const LevelMeasures m = Measure(Board({"S#####G"}));
    EXPECT_EQ(m.optimum, 4);
    EXPECT_EQ(m.reachable, 5);
    EXPECT_EQ(m.edges, 4);
    EXPECT_EQ(m.cycles, 0);
    EXPECT_EQ(m.shortestRoutes, 1);
    EXPECT_EQ(m.decisions, 0);
    EXPECT_EQ(m.density, 0.0);
    EXPECT_EQ(m.longestQuiet, 4);
    EXPECT_EQ(m.traps, 0);
    EXPECT_EQ(m.deadEnds, 0);
    EXPECT_EQ(m.groundCells, 7);
    // Nothing to choose, so both players always get through.
    EXPECT_EQ(m.greedySuccess, 1.0);
    EXPECT_EQ(m.eGreedySuccess, 1.0);
}

TEST(Measures, ARingHasOneCycleAndOneDecisionAtItsStart) {
    // A hollow 4 x 4 square: standing on the corners, lying between them, eight positions in one
    // ring. The goal is the far corner, four rolls either way round: the start is the only choice.
    const LevelMeasures m = Measure(Board({"###G", "#..#", "#..#", "S###"}));
    EXPECT_EQ(m.optimum, 4);
    EXPECT_EQ(m.reachable, 8);
    EXPECT_EQ(m.edges, 8);
    EXPECT_EQ(m.cycles, 1);
    EXPECT_EQ(m.shortestRoutes, 2);
    EXPECT_EQ(m.decisions, 1);
    EXPECT_DOUBLE_EQ(m.density, 0.25);
    EXPECT_EQ(m.longestQuiet, 3);
    EXPECT_EQ(m.traps, 0);  // the other way round is as short
    EXPECT_EQ(m.greedySuccess, 1.0);
}

TEST(Measures, APocketOfFourIsATrapAndADecisionOneOfOneIsNeither) {
    // The corridor with a one-cell-wide spur of six cells up from x = 3: rolled into from the
    // route's standing block on (3, 0), the spur holds four positions (lying on 3,1-2, standing
    // on 3,3, lying on 3,4-5, standing on 3,6) and not the goal: a trap, and a real second choice.
    std::vector<std::string> rows = {"...#...", "...#...", "...#...", "...#...",
                                     "...#...", "...#...", "S#####G"};
    const LevelMeasures trap = Measure(Board(rows));
    EXPECT_EQ(trap.optimum, 4);
    EXPECT_EQ(trap.cycles, 0);
    EXPECT_EQ(trap.traps, 1);
    EXPECT_EQ(trap.decisions, 1);
    EXPECT_EQ(trap.longestQuiet, 2);     // the start and the lying block before (3, 0)
    EXPECT_EQ(trap.deadEnds, 1);         // standing on (3, 6)
    EXPECT_EQ(trap.greedySuccess, 1.0);  // the goal's way is the nearer one

    // Two cells up: the spur holds one position (lying on 3,1-2), a pocket, so no choice; and
    // going in and out costs two rolls, no trap.
    const LevelMeasures pocket = Measure(Board({"...#...", "...#...", "S#####G"}));
    EXPECT_EQ(pocket.decisions, 0);
    EXPECT_EQ(pocket.traps, 0);
    EXPECT_EQ(pocket.longestQuiet, 4);

    // An off-route roll that costs six rolls more than the optimum is a trap even though the
    // region behind it holds the goal: a long loop back round.
    const LevelMeasures loop = Measure(Board({"#######", "#.....#", "#.....#", "S##G###"}));
    EXPECT_GE(loop.cycles, 1);
    EXPECT_GE(loop.traps, 1);
}

// Which choices cost: the ring's one choice is free (both ways round are as short), the spur's
// is costly and a trap; a corridor tours all its ground, the ring's route half of it.
TEST(Measures, CostlyDecisionsQuietRunsAndCoverage) {
    const struct {
        const char* what;
        std::vector<std::string> rows;
        std::int32_t decisions, costly, costlyQuiet;
        double coverage;
    } cases[] = {
        {"corridor", {"S#####G"}, 0, 0, 4, 1.0},
        {"ring", {"###G", "#..#", "#..#", "S###"}, 1, 0, 4, 7.0 / 12.0},
        {"spur of six",
         {"...#...", "...#...", "...#...", "...#...", "...#...", "...#...", "S#####G"},
         1,
         1,
         2,
         7.0 / 13.0},
        {"spur of two", {"...#...", "...#...", "S#####G"}, 0, 0, 4, 7.0 / 9.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const LevelMeasures m = Measure(Board(c.rows));
        EXPECT_EQ(m.decisions, c.decisions);
        EXPECT_EQ(m.costlyDecisions, c.costly);
        EXPECT_EQ(m.longestCostlyQuiet, c.costlyQuiet);
        EXPECT_DOUBLE_EQ(m.coverage, c.coverage);
    }
}

// A water inlet between start and goal, open on the far side: heading straight for the goal
// (the greedy and e-greedy players' way) runs into the water, reading the ground leads round it.
TEST(Measures, TheGroundReadingPlayerGoesRoundTheWaterTheOthersRunInto) {
    const LevelMeasures m = Measure(
        Board({"G##########", "###########", "........###", "........###", "S##########", "###########"}));
    ASSERT_GT(m.optimum, 0);
    EXPECT_GT(m.groundSuccess, m.eGreedySuccess + 0.2) << m.groundSuccess << " " << m.eGreedySuccess;
    // On a corridor every player gets through.
    EXPECT_EQ(Measure(Board({"S#####G"})).groundSuccess, 1.0);
}

TEST(Measures, RankCorrelationOrdersAlikeOrReversed) {
    const struct {
        std::vector<double> a, b;
        double expected;
    } cases[] = {
        {{0.1, 0.5, 0.9}, {1.0, 2.0, 3.0}, 1.0},
        {{0.1, 0.5, 0.9}, {3.0, 2.0, 1.0}, -1.0},
        {{0.2, 0.2, 0.9, 0.4}, {0.0, 0.0, 5.0, 1.0}, 1.0},  // ties take their mean rank
        {{1.0, 2.0, 3.0, 4.0}, {1.0, 3.0, 2.0, 4.0}, 0.8},
        {{0.3, 0.3, 0.3}, {1.0, 2.0, 3.0}, 0.0},  // one value throughout: no order
        {{0.5}, {0.5}, 0.0},
    };
    for (const auto& c : cases) EXPECT_NEAR(RankCorrelation(c.a, c.b), c.expected, 1e-9);
}

TEST(Measures, TheStoredPathIsMeasuredWhenItIsOptimalOtherwiseTheBreadthFirstRoute) {
    // The ring again: the stored route up the left side first is measured as stored; a path that
    // is not a shortest route is set aside for the breadth-first one; both give the same counts here.
    MapData ring = Board({"###G", "#..#", "#..#", "S###"});
    ring.path = {0, 0, 1, 1};
    ring.step = 4;
    EXPECT_EQ(Measure(ring).decisions, 1);
    ring.path = {1, 1, 3, 3, 0, 0, 1, 1};
    ring.step = 8;
    const LevelMeasures fallback = Measure(ring);
    EXPECT_EQ(fallback.decisions, 1);
    EXPECT_EQ(fallback.longestQuiet, 3);

    // No players asked for: both rates stay 0.
    PlayerOptions none;
    none.tries = 0;
    EXPECT_EQ(Measure(ring, none).greedySuccess, 0.0);
    // Unreachable goal: no optimum and no route measures.
    const LevelMeasures cut = Measure(Board({"S##..##G"}));
    EXPECT_EQ(cut.optimum, -1);
    EXPECT_EQ(cut.decisions, 0);
}

TEST(Measures, TheGreedyPlayerArrivesOnTheWrongFootTheEGreedyOneSometimesNot) {
    // The goal stands at the end of the bottom row, seven cells from the start. Straight along
    // the row the block stands on 0, 3 and 6 and can never stand on 7: it must change step in the
    // field above first. The greedy player rolls straight for the goal, is sent back from 6, and
    // every way into the field leads it away from the goal, so it keeps returning to the row; the
    // e-greedy player's random rolls carry it into the field now and then.
    const std::vector<std::string> rows = {"####....", "####....", "####....", "S######G"};
    const LevelMeasures m = Measure(Board(rows));
    EXPECT_EQ(m.optimum, 7);
    EXPECT_LT(m.greedySuccess, 0.05);
    EXPECT_GT(m.eGreedySuccess, m.greedySuccess + 0.2);
    EXPECT_GE(m.traps, 1);  // rolling on from 3 to the row's far end and back
    // The players are seeded: the same board gives the same rates.
    EXPECT_EQ(Measure(Board(rows)).eGreedySuccess, m.eGreedySuccess);
}

TEST(Measures, NearDuplicateDistanceCountsDifferingCellsUnderSymmetryAndPlacement) {
    const MapData a = Board({".###", "S###", ".#GG", "..o."});
    EXPECT_EQ(NearDuplicateDistance(a, a), 0);
    for (std::int32_t t = 0; t < 8; ++t) EXPECT_EQ(NearDuplicateDistance(a, Transformed(a, t)), 0) << t;
    MapData one = a;
    one.data(0, 3) = MapStatus::k_hasGround;
    EXPECT_EQ(NearDuplicateDistance(a, one), 1);
    EXPECT_EQ(NearDuplicateDistance(one, a), 1);
    // Obstacles count as water; a wider board holding the same cells differs by its extra ones.
    EXPECT_EQ(NearDuplicateDistance(Board({"S##G"}), Board({"oS##G"})), 0);
    EXPECT_EQ(NearDuplicateDistance(Board({"S##G"}), Board({"#S##G"})), 1);
    EXPECT_EQ(NearDuplicateDistance(Board({"S##G"}), Board({"G", "#", "#", "S"})), 0);
    EXPECT_EQ(NearDuplicateDistance(Board({"S##G"}), Board({"S##G"}, 3)), kFarApart);
}

TEST(BoardShape, RowsRoundTripAndRefuseBadDrawings) {
    const std::vector<std::string> rows = {"o##GG", "S###.", "..#.."};
    const MapData map = Board(rows);
    EXPECT_EQ(map.boardSizeX, 5);
    EXPECT_EQ(map.boardSizeY, 3);
    EXPECT_EQ(map.cubeStartPosition, (CubePosition{0, 1, kStateStanding}));
    EXPECT_EQ(map.cubeFinalPosition, (CubePosition{3, 2, kStateAlongX}));
    EXPECT_EQ(map.data(0, 2), MapStatus::k_hasObject);
    EXPECT_EQ(map.data(2, 0), MapStatus::k_hasGround);
    EXPECT_EQ(DrawRows(map), rows);

    struct Bad {
        std::vector<std::string> rows;
        std::int32_t n;
        const char* why;
    };
    for (const Bad& bad : {Bad{{"S#G", "##"}, 2, "ragged"}, Bad{{"S#x#G"}, 2, "unknown cell"},
                           Bad{{"S#S#G"}, 2, "start cells not one block"}, Bad{{"S###"}, 2, "no goal"},
                           Bad{{"SS#GGG"}, 2, "goal longer than the block"}, Bad{{}, 2, "no rows"},
                           Bad{{"S#G"}, 0, "no block"}}) {
        std::string error;
        EXPECT_FALSE(ParseRows(bad.rows, bad.n, error)) << bad.why;
        EXPECT_FALSE(error.empty()) << bad.why;
    }
}

TEST(BoardShape, ImagesKeepThePuzzleAndShareOneKey) {
    const MapData map = Board({".###", "S###", ".#GG", "..o."});
    const std::int32_t optimum = FindShortestRoute(map, map.cubeStartPosition).length;
    const std::string key = CanonicalKey(map);
    std::set<std::vector<std::string>> drawings;
    for (std::int32_t t = 0; t < 8; ++t) {
        const MapData image = Transformed(map, t);
        EXPECT_EQ(FindShortestRoute(image, image.cubeStartPosition).length, optimum) << "image " << t;
        EXPECT_TRUE(RestsOnGround(image, image.cubeStartPosition));
        EXPECT_TRUE(RestsOnGround(image, image.cubeFinalPosition));
        EXPECT_EQ(CanonicalKey(image), key) << "image " << t;
        drawings.insert(DrawRows(image));
    }
    EXPECT_EQ(drawings.size(), 8u);  // this board has no symmetry of its own
    EXPECT_EQ(DrawRows(Transformed(map, 0)), DrawRows(map));

    MapData backwards = map;
    std::swap(backwards.cubeStartPosition, backwards.cubeFinalPosition);
    EXPECT_EQ(CanonicalKey(backwards), key);
    MapData elsewhere = map;
    elsewhere.cubeStartPosition = {2, 2, kStateStanding};
    EXPECT_EQ(CanonicalKey(elsewhere), key);
    MapData walled = map;
    walled.data(2, 0) = MapStatus::k_noGround;  // the obstacle becomes water
    EXPECT_EQ(CanonicalKey(walled), key);
    MapData longer = map;
    longer.cubeSize = 3;
    EXPECT_NE(CanonicalKey(longer), key);
    MapData other = map;
    other.data(0, 3) = MapStatus::k_hasGround;
    EXPECT_NE(CanonicalKey(other), key);
}

TEST(BoardShape, PruneDropsUntouchableGroundAndCropMovesTheBlock) {
    // The island on the right and the lone obstacle far from ground are decoration.
    MapData map = Board({"......o", "S##G..#", "......#"});
    EXPECT_EQ(PruneUntouchable(map), 3);
    CropToContent(map);
    EXPECT_EQ(DrawRows(map), (std::vector<std::string>{"S##G"}));
    EXPECT_EQ(map.cubeStartPosition, (CubePosition{0, 0, 0}));
    EXPECT_EQ(map.cubeFinalPosition, (CubePosition{3, 0, 0}));

    // Ground that only a lying block covers is touched, so it stays; an obstacle beside kept
    // ground stays too.
    MapData lying = Board({".o..", "S##G", "...."});
    EXPECT_EQ(PruneUntouchable(lying), 0);
    CropToContent(lying);
    EXPECT_EQ(lying.boardSizeY, 2);
    EXPECT_EQ(lying.cubeStartPosition, (CubePosition{0, 0, 0}));
}

TEST(KeepLevel, StoresTheGameSearchResultWhenItIsOptimal) {
    DebugLogCapture quiet;
    std::string reason;
    const std::optional<GeneratedLevel> kept = KeepLevel(Board({".###", "S###", ".#GG"}), 12, 14, reason);
    ASSERT_TRUE(kept) << reason;
    FindSolution search;
    search.map = kept->board;
    search.cube = kept->board.cubeStartPosition;
    search.Find();
    EXPECT_TRUE(kept->searchOptimal);
    EXPECT_EQ(kept->board.step, search.step);
    EXPECT_EQ(kept->board.path, search.path);
    EXPECT_EQ(kept->board.step, FindShortestRoute(kept->board, kept->board.cubeStartPosition).length);

    EXPECT_FALSE(KeepLevel(Board({"S##..##G"}), 12, 14, reason));
    EXPECT_NE(reason.find("cannot be reached"), std::string::npos);
    MapData same = Board({"S##G"});
    same.cubeFinalPosition = same.cubeStartPosition;
    EXPECT_FALSE(KeepLevel(same, 12, 14, reason));
    MapData floating = Board({"S##G"});
    floating.cubeFinalPosition = {1, 0, kStateStanding};
    floating.data(1, 0) = MapStatus::k_hasObject;
    EXPECT_FALSE(KeepLevel(floating, 12, 14, reason));
    EXPECT_NE(reason.find("ground"), std::string::npos);
    EXPECT_FALSE(KeepLevel(Board({"S#####G"}), 3, 3, reason));
    EXPECT_NE(reason.find("larger"), std::string::npos);
}

// An open board where the goal is two rolls down from the start. The game's search tries up
// and right first and stops at 31 long routes before it ever rolls down from the start, so
// KeepLevel stores the breadth-first route instead, on the board as drawn.
TEST(KeepLevel, StoresTheBreadthFirstRouteWhenTheSearchMissesTheOptimum) {
    DebugLogCapture quiet;
    const MapData map = Board({"S########", "#########", "#########", "G########", "#########", "#########"});
    FindSolution asDrawn;
    asDrawn.map = map;
    asDrawn.cube = map.cubeStartPosition;
    asDrawn.Find();
    const ShortestRoute optimum = FindShortestRoute(map, map.cubeStartPosition);
    ASSERT_GT(asDrawn.step, optimum.length) << "the fixture no longer fools the search as drawn";
    std::string reason;
    const std::optional<GeneratedLevel> kept = KeepLevel(map, 12, 14, reason);
    ASSERT_TRUE(kept) << reason;
    EXPECT_FALSE(kept->searchOptimal);
    EXPECT_EQ(DrawRows(kept->board), DrawRows(map));
    EXPECT_EQ(kept->board.step, optimum.length);
    EXPECT_EQ(kept->board.path, optimum.path);
}

// The score's terms for choices that cost: each costly decision adds, each open 3 x 3 field and
// each point of route coverage above the cap and each roll of costly quiet beyond maxQuiet takes
// off; with their weights at 0 (every set but the top two) none of them counts.
TEST(Generator, TheScoreRewardsCostlyChoicesAndChargesToursAndOpenFields) {
    LevelMeasures m;
    m.optimum = 40;
    m.openOptimum = 10;
    m.cycles = 4;
    m.costlyDecisions = 10;
    m.openSquares = 3;
    m.coverage = 0.70;
    m.longestCostlyQuiet = 9;
    GeneratorOptions plain;
    plain.maxQuiet = 7;
    GeneratorOptions o = plain;
    o.costlyWeight = 4.0;
    o.openSquareWeight = 2.0;
    o.coverageCap = 0.6;
    o.coverageWeight = 1.0;
    o.costlyQuietWeight = 8.0;
    const double base = ScoreOf(m, 0.0, plain);
    EXPECT_NEAR(ScoreOf(m, 0.0, o) - base, 4.0 * 10 - 2.0 * 3 - 1.0 * 10 - 8.0 * 2, 1e-9);
    LevelMeasures better = m;
    better.costlyDecisions = 11;
    EXPECT_NEAR(ScoreOf(better, 0.0, o) - ScoreOf(m, 0.0, o), 4.0, 1e-9);
    LevelMeasures under = m;
    under.coverage = 0.55;  // below the cap: no charge
    under.longestCostlyQuiet = 7;
    EXPECT_NEAR(ScoreOf(under, 0.0, o) - base, 4.0 * 10 - 2.0 * 3, 1e-9);
    EXPECT_DOUBLE_EQ(ScoreOf(under, 0.0, plain), base);
}

TEST(Measures, OpenSquaresAreThreeByThreeFieldsOfGround) {
    EXPECT_EQ(Measure(Board({"S##", "###", "##G"})).openSquares, 1);
    EXPECT_EQ(Measure(Board({"S###", "####", "###G"})).openSquares, 2);
    EXPECT_EQ(Measure(Board({"S###", "#.##", "###G"})).openSquares, 0);
    EXPECT_EQ(Measure(Board({"S#####G"})).openSquares, 0);
}

TEST(Generator, TheShapePenaltyCountsLoneBoxesSpeckleAndOutlineCorners) {
    // Worked by hand: 4 per single-cell hole, 4 per speckle cell, a half per outline corner.
    struct Case {
        std::vector<std::string> rows;
        double penalty;
        const char* what;
    };
    for (const Case& c : {
             Case{{"####", "S##G", "####"}, 2.0, "a rectangle: four corners"},
             Case{{"##...", "##...", "#####", "S###G"}, 3.0, "an L: six corners"},
             Case{{"#####", "S#o#G", "#####"}, 8.0, "a lone box: a hole and four more corners"},
             Case{{"##..##", "S####G", "##..##"}, 6.0, "two islands and a bridge: twelve corners"},
             Case{{"##.##", "##.##", "S###G", "##.##", "##.##"},
                  6.0,
                  "a wall with a gap: twelve corners, its ends beside the gap are no holes"},
             Case{{"#####", "S###G", "##.##"}, 8.0, "a one-cell bay: a hole and four more corners"},
             Case{{"S#....", "......", "....#G"}, 20.0, "two dominoes: four speckle cells, eight corners"},
         }) {
        EXPECT_DOUBLE_EQ(ShapePenalty(Board(c.rows, 1)), c.penalty) << c.what;
    }
}

TEST(Generator, SameSeedSameBoardAndEveryKeptBoardObeysTheRules) {
    DebugLogCapture quiet;
    GeneratorOptions options;
    options.minOptimum = 8;
    options.maxOptimum = 12;
    options.obstacleShare = 0.4;
    options.iterations = 1500;
    std::set<std::string> keys;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        options.shapes = seed % 2 == 0;  // from a designed outline, or from random ground
        std::string reason;
        const std::optional<GeneratedLevel> a = GenerateLevel(options, seed, nullptr, reason);
        ASSERT_TRUE(a) << "seed " << seed << ": " << reason;
        const std::optional<GeneratedLevel> b = GenerateLevel(options, seed, nullptr, reason);
        ASSERT_TRUE(b);
        EXPECT_EQ(a->board, b->board) << "seed " << seed;
        keys.insert(CanonicalKey(a->board));

        const MapData& board = a->board;
        EXPECT_LE(board.boardSizeX, options.maxWidth);
        EXPECT_LE(board.boardSizeY, options.maxHeight);
        EXPECT_TRUE(RestsOnGround(board, board.cubeStartPosition));
        EXPECT_TRUE(RestsOnGround(board, board.cubeFinalPosition));
        EXPECT_EQ(board.cubeFinalPosition.state, kStateStanding);
        const ShortestRoute bfs = FindShortestRoute(board, board.cubeStartPosition);
        EXPECT_EQ(board.step, bfs.length);
        EXPECT_GE(board.step, options.minOptimum);
        EXPECT_LE(board.step, options.maxOptimum);
        MapData pruned = board;
        EXPECT_EQ(PruneUntouchable(pruned), 0) << "seed " << seed << " ships decoration";
        EXPECT_EQ(a->missed, MissedTargets(a->measures, options));
    }
    EXPECT_GT(keys.size(), 1u);

    // A key that is always taken leaves nothing to keep.
    std::string reason;
    options.attempts = 2;
    EXPECT_FALSE(GenerateLevel(
        options, 1, [](const std::string&) { return true; }, reason));
    EXPECT_NE(reason.find("image"), std::string::npos);
}

// The ideas read off small boards. In the corridor the block stands on every third cell and lies
// over the others; forbid it to stand on (3, 0) or to lie over any other cell between start and
// goal and the goal is out of reach. At the row's end of the second board only a standing block
// fits the goal, so it must stand on (4, 0), the first narrow cell, and lie over the next two. The
// open field needs none of it. With the lying goal, two rolls lay the block on the goal's cell
// (4, 0) the wrong way, five rolls before the optimum; on the short board a block lying up column
// 3 is beside the goal after two rolls and still many rolls from it.
TEST(Ideas, CrossingsTheRouteNeedsAndTheOtherIdeas) {
    const struct {
        const char* what;
        std::vector<std::string> rows;
        std::int32_t stand, lying, wrongSideLead;
        bool nearButFar;
        Idea holds;
    } cases[] = {
        {"corridor", {"S#####G"}, 1, 4, 0, false, Idea::kLyingBridge},
        {"row's end", {"####....", "####....", "####....", "S######G"}, 1, 2, 0, false, Idea::kStandGate},
        {"open field", {"####", "####", "####", "S##G"}, 0, 0, 0, false, Idea::kNone},
        {"goal side", {"######", "##S###", "####GG"}, 0, 0, 5, true, Idea::kGoalSide},
        {"long way", {"####G", "#####", "##S.."}, 0, 0, 0, true, Idea::kLongWay},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const LevelMeasures m = Measure(Board(c.rows));
        EXPECT_EQ(m.ideas.standCrossings, c.stand);
        EXPECT_EQ(m.ideas.lyingCrossings, c.lying);
        EXPECT_EQ(m.ideas.wrongSideLead, c.wrongSideLead);
        EXPECT_EQ(m.ideas.nearButFar, c.nearButFar);
        EXPECT_TRUE(IdeaHolds(c.holds, m.ideas));
        EXPECT_EQ(IdeaHolds(Idea::kStandGate, m.ideas), c.stand > 0);
        EXPECT_EQ(IdeaHolds(Idea::kLyingBridge, m.ideas), c.lying > 0);
        EXPECT_EQ(IdeaHolds(Idea::kGoalSide, m.ideas), c.wrongSideLead >= kIdeaLead);
    }
}

// The way that looks nearer the goal is a trap: standing on (3, 0) after three rolls, the block can
// roll right and lie beside the goal, the wrong way; from there the goal is six rolls or more
// further than by the route, which turns back west first. A corridor has no trap at all.
TEST(Ideas, ATemptingTrapIsARollTowardsTheGoalIntoATrap) {
    const LevelMeasures tempting = Measure(Board({"#####.", "S#####", "#####G"}));
    const LevelMeasures plain = Measure(Board({"S#####G"}));
    EXPECT_TRUE(IdeaHolds(Idea::kTwoGates, tempting.ideas)) << tempting.optimum;
    EXPECT_FALSE(IdeaHolds(Idea::kTwoGates, plain.ideas));
}

// An idea adds its weight only while the route turns on it; crossings count up to a cap; an optimum
// beyond the cap times the open board's is charged per roll.
TEST(Generator, TheScoreRewardsTheIdeaAndCrossingsAndChargesStretch) {
    LevelMeasures m;
    m.optimum = 40;
    m.openOptimum = 10;
    m.ideas.standCrossings = 3;
    m.ideas.lyingCrossings = 3;
    GeneratorOptions plain;
    GeneratorOptions o = plain;
    o.idea = Idea::kStandGate;
    o.ideaWeight = 30.0;
    o.crossingWeight = 2.0;
    o.stretchCap = 3.0;
    o.stretchWeight = 1.5;
    const double base = ScoreOf(m, 0.0, plain);
    EXPECT_NEAR(ScoreOf(m, 0.0, o) - base, 30.0 + 2.0 * kCrossingsCounted - 1.5 * 10, 1e-9);
    o.idea = Idea::kGoalSide;  // not on this route
    EXPECT_NEAR(ScoreOf(m, 0.0, o) - base, 2.0 * kCrossingsCounted - 1.5 * 10, 1e-9);
    EXPECT_NE(MissedTargets(m, o).find("a goal whose side forces an early turn"), std::string::npos);
    m.optimum = 30;  // at the cap: no charge
    EXPECT_NEAR(ScoreOf(m, 0.0, o) - ScoreOf(m, 0.0, plain), 2.0 * kCrossingsCounted, 1e-9);
}

TEST(TitleLoop, RollsInTheTitleOrderAndFindsTheFirstRefusal) {
    EXPECT_EQ(TitleLoopRolls(16),
              (std::vector<std::int32_t>{0, 0, 0, 1, 1, 1, 2, 2, 1, 1, 0, 0, 3, 3, 2, 2}));
    // Room for the first three rolls up only: the fourth (right) is refused.
    EXPECT_EQ(FirstRefusedTitleRoll(Board({"#", "#", "#", "#", "#", "G", "S"}), 200), 3);
    // An 8 x 7 field with room for the whole loop.
    EXPECT_EQ(
        FirstRefusedTitleRoll(
            Board({"########", "########", "########", "#G######", "########", "########", "#S######"}), 200),
        -1);
}

}  // namespace
}  // namespace tumbrix::levelgen
