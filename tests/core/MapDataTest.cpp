// Board model: CreateBoard's editor defaults and the grid's range check.
// Relies on core/MapData only; level files are tested with the levels library.
#include "core/MapData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tumbrix {
namespace {

using ::testing::HasSubstr;

TEST(MapDataTest, CreateBoardMakesOpenWaterWithMarkersLeftOfTheBoard) {
    MapData map;
    map.CreateBoard(5, 4);
    EXPECT_EQ(map.boardSizeX, 5);
    EXPECT_EQ(map.boardSizeY, 4);
    EXPECT_EQ(map.data.SizeX(), 5);
    EXPECT_EQ(map.data.SizeY(), 4);
    int cells = 0;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x, ++cells) EXPECT_EQ(map.data(x, y), MapStatus::k_noGround);
    }
    EXPECT_EQ(cells, 20);
    EXPECT_EQ(map.cubeStartPosition, (CubePosition{-4, 0, 0}));
    EXPECT_EQ(map.cubeFinalPosition, (CubePosition{-4, 4, 0}));
    EXPECT_EQ(map.step, 0);
    EXPECT_TRUE(map.path.empty());
}

TEST(MapDataTest, CreateBoardResetsOnlyTheThreeMarkerCoordinates) {
    MapData map;
    map.cubeSize = 3;
    map.cubeStartPosition = {7, 2, 1};
    map.cubeFinalPosition = {6, 5, 1};
    map.step = 2;
    map.path = {1, 0};
    map.CreateBoard(3, 2);
    EXPECT_EQ(map.cubeStartPosition, (CubePosition{-4, 2, 1}));
    EXPECT_EQ(map.cubeFinalPosition, (CubePosition{-4, 4, 1}));
    EXPECT_EQ(map.cubeSize, 3);
    EXPECT_EQ(map.step, 2);
    EXPECT_EQ(map.path, (std::vector<std::int32_t>{1, 0}));
}

TEST(MapDataTest, CreateBoardReplacesAnOldGridOfAnotherSize) {
    MapData map;
    map.CreateBoard(2, 2);
    map.data(1, 1) = MapStatus::k_hasGround;
    map.CreateBoard(3, 1);
    EXPECT_EQ(map.data.SizeX(), 3);
    EXPECT_EQ(map.data.SizeY(), 1);
    EXPECT_EQ(map.data(2, 0), MapStatus::k_noGround);
    EXPECT_THROW(map.data(1, 1), BoardRangeError);
}

TEST(MapDataTest, NegativeSizeIsRefusedAndLeavesTheBoardAsItWas) {
    MapData map;
    map.CreateBoard(2, 3);
    map.cubeStartPosition = {1, 1, 0};
    struct Size {
        std::int32_t x, y;
    };
    for (const Size size : {Size{-1, 3}, Size{3, -1}, Size{-2, -2}, Size{0, -1}}) {
        SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
        EXPECT_THROW(map.CreateBoard(size.x, size.y), std::invalid_argument);
        EXPECT_EQ(map.boardSizeX, 2);
        EXPECT_EQ(map.boardSizeY, 3);
        EXPECT_EQ(map.data.SizeX(), 2);
        EXPECT_EQ(map.data.SizeY(), 3);
        EXPECT_EQ(map.cubeStartPosition, (CubePosition{1, 1, 0}));
    }
}

TEST(MapDataTest, GridChecksBothIndicesAndNamesCellAndBoardSize) {
    MapData map;
    map.CreateBoard(5, 4);
    const MapData& constMap = map;
    struct Cell {
        int x, y;
    };
    for (Cell cell : {Cell{5, 0}, Cell{0, 4}, Cell{-1, 0}, Cell{0, -1}, Cell{-4, 1}}) {
        SCOPED_TRACE(testing::Message() << cell.x << "," << cell.y);
        EXPECT_THROW(map.data(cell.x, cell.y), BoardRangeError);
        EXPECT_THROW(constMap.data(cell.x, cell.y), BoardRangeError);
    }
    try {
        (void)constMap.data(-4, 1);
        FAIL() << "no throw";
    } catch (const std::out_of_range& error) {  // BoardRangeError is an out-of-range error
        EXPECT_THAT(error.what(), HasSubstr("[-4, 1]"));
        EXPECT_THAT(error.what(), HasSubstr("5 x 4"));
    }
    EXPECT_NO_THROW(map.data(4, 3) = MapStatus::k_hasObject);
    EXPECT_EQ(constMap.data(4, 3), MapStatus::k_hasObject);
}

TEST(MapDataTest, DefaultBoardHasNoGridAtAll) {
    const MapData map;
    EXPECT_TRUE(map.data.Empty());
    EXPECT_THROW(map.data(0, 0), BoardRangeError);
}

}  // namespace
}  // namespace tumbrix
