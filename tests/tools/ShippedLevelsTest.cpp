// The shipped content in Assets/Resources: every level's stored solution is exactly what the
// game's own search (as the editor runs it, no node budget) finds from its start, and as short
// as the breadth-first optimum; no level ships untouchable ground; no two levels are images of
// each other; the title board lets the title loop make its first 200 rolls.
#include <gtest/gtest.h>

#include <map>

#include "core/DebugLog.h"
#include "core/FindSolution.h"
#include "core/ShortestPath.h"
#include "levels/MapName.h"
#include "levels/ResourceText.h"
#include "tools/levelgen/BoardShape.h"
#include "tools/levelgen/Catalogue.h"
#include "tools/levelgen/PositionGraph.h"
#include "tools/levelgen/TitleLoop.h"

namespace tumbrix::levelgen {
namespace {

using Type = MapName::MapType;

class ShippedLevels : public ::testing::Test {
protected:
    void SetUp() override { SetResourceRoot(std::string(TUMBRIX_SOURCE_DIR) + "/Assets/Resources"); }
    void TearDown() override { SetResourceRoot(""); }
};

TEST_F(ShippedLevels, StoredSolutionsAreTheGameSearchsOptimalRoutes) {
    DebugLogCapture quiet;
    std::map<std::string, std::string> keys;  // canonical key -> level name
    for (const Type type : {Type::Before, Type::Easy, Type::Normal, Type::Hard, Type::VeryHard}) {
        for (std::int32_t index = 0; index <= MapName::LastLevelIndex(type); ++index) {
            const std::string name = MapName::Filename(type, index);
            const std::optional<MapData> map = MapData::Load(name);
            ASSERT_TRUE(map) << name;
            EXPECT_LE(map->boardSizeX, 12) << name;
            EXPECT_LE(map->boardSizeY, 14) << name;
            EXPECT_TRUE(RestsOnGround(*map, map->cubeStartPosition)) << name;
            EXPECT_TRUE(RestsOnGround(*map, map->cubeFinalPosition)) << name;

            FindSolution search;
            search.map = *map;
            search.cube = map->cubeStartPosition;
            search.Find();
            EXPECT_FALSE(search.budgetExceeded);
            EXPECT_EQ(map->step, search.step) << name;
            EXPECT_EQ(map->path, search.path) << name;
            const ShortestRoute optimum = FindShortestRoute(*map, map->cubeStartPosition);
            ASSERT_TRUE(optimum.reachable) << name;
            EXPECT_EQ(map->step, optimum.length) << name;

            MapData pruned = *map;
            EXPECT_EQ(PruneUntouchable(pruned), 0) << name << " has ground no route touches";
            const auto [at, fresh] = keys.emplace(CanonicalKey(*map), name);
            EXPECT_TRUE(fresh) << name << " is an image of " << at->second;
        }
    }
}

TEST_F(ShippedLevels, ShowpiecesAreLong) {
    const std::optional<MapData> hard = MapData::Load(MapName::Filename(Type::Hard, 0));
    const std::optional<MapData> veryHard = MapData::Load(MapName::Filename(Type::VeryHard, 0));
    ASSERT_TRUE(hard && veryHard);
    EXPECT_GE(hard->step, 40);
    EXPECT_GE(veryHard->step, 50);
}

TEST_F(ShippedLevels, TheTitleBoardAllowsTheFirst200RollsOfTheTitleLoop) {
    const std::optional<MapData> main = MapData::Load("main");
    ASSERT_TRUE(main);
    EXPECT_EQ(FirstRefusedTitleRoll(*main, kTitleLoopChecked), -1);
    EXPECT_EQ(kTitleLoopChecked, 200);
}

}  // namespace
}  // namespace tumbrix::levelgen
