// The packaged catalogue is complete: for every set and every index up to its last level the
// name MapName.Filename gives is a level file in Assets/Resources that loads through
// MapData::Load, and the title board "main" is there too. Reads the source tree's resources,
// found through TUMBRIX_SOURCE_DIR, which the test registration sets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/MapData.h"
#include "levels/MapName.h"
#include "levels/ResourceText.h"

namespace tumbrix {
namespace {

using Type = MapName::MapType;

TEST(Catalogue, EveryLevelOfEverySetAndTheTitleBoardLoad) {
    const char* source = std::getenv("TUMBRIX_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "TUMBRIX_SOURCE_DIR is not set";
    SetResourceRoot(std::string(source) + "/Assets/Resources");
    const std::pair<Type, std::int32_t> sets[] = {
        {Type::Before, 60}, {Type::Easy, 30}, {Type::Normal, 30}, {Type::Hard, 10}, {Type::VeryHard, 10}};
    for (const auto& [type, levels] : sets) {
        ASSERT_EQ(MapName::LastLevelIndex(type) + 1, levels);
        for (std::int32_t index = 0; index <= MapName::LastLevelIndex(type); ++index) {
            const std::string name = MapName::Filename(type, index);
            std::optional<MapData> map;
            EXPECT_NO_THROW(map = MapData::Load(name)) << name;
            ASSERT_TRUE(map) << name << " is missing";
            EXPECT_GT(map->boardSizeX * map->boardSizeY, 0) << name;
            EXPECT_GT(map->step, 0) << name << " has no stored solution";
        }
    }
    std::optional<MapData> main;
    EXPECT_NO_THROW(main = MapData::Load("main"));
    EXPECT_TRUE(main) << "the title board \"main\" is missing";
    SetResourceRoot("");
}

}  // namespace
}  // namespace tumbrix
