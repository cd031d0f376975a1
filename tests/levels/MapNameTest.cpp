// The level catalogue as one table of cases: file name, key prefix, name key and last level index
// per set, including values outside the five sets, which act as Before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/MapName.h"

namespace tumbrix {
namespace {

using MapType = MapName::MapType;

// A row holds the inputs and the expected answers for one set and index, and the loop in the test
// runs the same checks on it, so a new case needs only a new row. The set is a plain integer
// because rows such as 7 and -1 lie outside the five sets; the loop casts it to MapType.
struct CatalogueCase {
    std::int32_t set;
    std::int32_t index;
    std::string filename;
    std::string nextLevelKey;  // Key(set, "NextLevel")
    std::string nameKey;
    std::int32_t lastLevelIndex;
};

TEST(MapName, CatalogueTable) {
    const std::vector<CatalogueCase> cases = {
        {0, 12, "0-BeforeMap/Board-0012", "NextLevel", "k_beforeLevel", 59},
        {0, 59, "0-BeforeMap/Board-0059", "NextLevel", "k_beforeLevel", 59},
        {1, 0, "1-Easy/EasyBoard-0000", "Easy-NextLevel", "k_easyLevel", 29},
        {2, 12345, "2-Normal/NormalBoard-12345", "Normal-NextLevel", "k_normalLevel", 29},
        {2, 2147483647, "2-Normal/NormalBoard-2147483647", "Normal-NextLevel", "k_normalLevel", 29},
        {3, 0, "3-Hard/HardBoard-0000", "Hard-NextLevel", "k_hardLevel", 9},
        {4, 7, "4-VeryHard/VeryHardBoard-0007", "Veryhard-NextLevel", "k_veryHardLevel", 9},
        {4, 1000, "4-VeryHard/VeryHardBoard-1000", "Veryhard-NextLevel", "k_veryHardLevel", 9},
        {7, 3, "0-BeforeMap/Board-0003", "NextLevel", "k_beforeLevel", 59},
        {5, 0, "0-BeforeMap/Board-0000", "NextLevel", "k_beforeLevel", 59},
        {-1, 1, "0-BeforeMap/Board-0001", "NextLevel", "k_beforeLevel", 59},
        {1, -3, "1-Easy/EasyBoard--0003", "Easy-NextLevel", "k_easyLevel", 29},
        {1, -2147483647 - 1, "1-Easy/EasyBoard--2147483648", "Easy-NextLevel", "k_easyLevel", 29},
    };
    for (const CatalogueCase& c : cases) {
        SCOPED_TRACE(c.filename);
        const auto type = static_cast<MapType>(c.set);
        EXPECT_EQ(MapName::Filename(type, c.index), c.filename);
        EXPECT_EQ(MapName::Key(type, "NextLevel"), c.nextLevelKey);
        EXPECT_EQ(MapName::NameKey(type), c.nameKey);
        EXPECT_EQ(MapName::DifficultName(type), c.nameKey);  // default text for a key is the key
        EXPECT_EQ(MapName::LastLevelIndex(type), c.lastLevelIndex);
    }
    EXPECT_EQ(MapName::Key(MapType::Before, "Score-"), "Score-");
    EXPECT_EQ(MapName::Key(MapType::Hard, "Score-"), "Hard-Score-");
    EXPECT_EQ(MapName::Folder(MapType::VeryHard), "4-VeryHard");
}

TEST(MapName, DifficultNameUsesTheInstalledTextForKey) {
    // The hook outlives a single test. The check that the previous one is empty holds only while
    // no earlier test in the same process leaves its own installed.
    const MapName::TextForKey previous = MapName::SetTextForKey([](std::string_view key) {
        // The question mark shows that a text came through this function, so the answer for set 9
        // proves both the fall back to Before and the call.
        return key == "k_easyLevel" ? std::string("Easy") : "?" + std::string(key);
    });
    EXPECT_FALSE(previous);
    EXPECT_EQ(MapName::DifficultName(MapType::Easy), "Easy");
    EXPECT_EQ(MapName::DifficultName(static_cast<MapType>(9)), "?k_beforeLevel");
    // Null brings back the default, where the key is its own text. The table test relies on that
    // default.
    MapName::SetTextForKey(nullptr);
    EXPECT_EQ(MapName::DifficultName(MapType::Easy), "k_easyLevel");
}

}  // namespace
}  // namespace tumbrix
