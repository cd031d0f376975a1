// The preference-key table mechanism: pattern matching and the check of a store's keys against
// a table shaped like the game's. Relies on PreferenceStore in a temporary folder.
#include <gtest/gtest.h>

#include <array>

#include "platform/store/PreferenceTable.h"
#include "tests/platform/store/TempFolder.h"

namespace platform {
namespace {

// Checks how a pattern with * is matched against a whole key, and how a store's keys are held
// against a table of patterns and types. The second rests on the first, since a table row claims a
// key through its pattern. The pattern cases are plain data run through one loop, while the table
// check needs a store in a temporary folder.
TEST(PreferenceTable, KeyPatterns) {
    struct Case {
        std::string_view pattern, key;
        bool matches;
    };
    // A star stands for any run of characters, even none, and the rest must match exactly to both
    // ends: in "aXbYbZc" the final c is the key's last character, so "aXbYbZ" fails.
    const Case cases[] = {
        {"SoundState", "SoundState", true},
        {"SoundState", "SoundStates", false},
        {"SoundState", "soundstate", false},
        {"*NextLevel", "NextLevel", true},
        {"*NextLevel", "Easy-NextLevel", true},
        {"*NextLevel", "Easy-NextLevel2", false},
        {"*Score-*", "Hard-Score-12", true},
        {"*Score-*", "Score-", true},
        {"*Score-*", "Scor-1", false},
        {"Code-*", "Code-Veryhard-NextLevel", true},
        {"a*b*c", "aXbYbZc", true},
        {"a*b*c", "aXbYbZ", false},
        {"*", "", true},
        {"", "", true},
        {"", "x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyMatches(c.pattern, c.key), c.matches) << c.pattern << " vs " << c.key;
}

TEST(PreferenceTable, UndeclaredOrMistypedKeysAreListed) {
    constexpr std::array<PreferenceDeclaration, 4> table = {{
        {"Code-*", PreferenceType::Int, 0, {}, "check value of a progress key"},
        {"*NextLevel", PreferenceType::Int, 0, {}, "highest unlocked level of a set"},
        {"GameLanguage", PreferenceType::Int, 0, {}, "0 English, 1 traditional, 2 simplified"},
        {"PlayerName", PreferenceType::String, 0, "Player", "shown on the share card"},
    }};
    // Declared before the store, so the store is destroyed first and the folder is removed after
    // it.
    testing_support::TempFolder temp;
    PreferenceStore store(temp.path());
    store.SetInt("Easy-NextLevel", 3);
    store.SetInt("Code-Easy-NextLevel", 12345);
    store.SetString("GameLanguage", "1");  // declared as an integer
    store.SetInt("Stray", 1);              // declared nowhere
    store.SetString("PlayerName", "Ann");
    EXPECT_EQ(UndeclaredKeys(store, table), (std::vector<std::string>{"GameLanguage", "Stray"}));
    // This key fits both "Code-*" and "*NextLevel", so the row order decides; the null check is an
    // ASSERT because the next line dereferences the result.
    ASSERT_NE(FindDeclaration(table, "Code-Easy-NextLevel"), nullptr);
    EXPECT_EQ(FindDeclaration(table, "Code-Easy-NextLevel")->pattern, "Code-*");  // first match wins
    EXPECT_EQ(FindDeclaration(table, "Nothing"), nullptr);
}

}  // namespace
}  // namespace platform
