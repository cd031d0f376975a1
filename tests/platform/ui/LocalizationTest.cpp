// The localization table: loading from text, language switches, the missing-key rule (shows the
// key, logs once), bad table text keeping the old table, and the game's own table file carrying
// every key in all three languages. Uses Localization instances of its own and the table file
// Assets/Resources/Localization.json.
#include "platform/ui/Localization.h"

#include "platform/runtime/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace platform {
namespace {

constexpr const char* kTable = R"({
  "k_easyLevel": {"English": "Easy", "Chinese1": "簡單", "Chinese2": "简单"},
  "k_onlyEnglish": {"English": "Only"},
  "k_noEnglish": {"Chinese1": "僅"}
})";

struct LogLines {
    std::vector<std::string> lines;
    ScopedLogSink sink{[this](std::string_view tag, std::string_view line) {
        lines.push_back(std::string(tag) + ": " + std::string(line));
    }};
};

TEST(Localization, TextForKeyFollowsTheCurrentLanguage) {
    Localization table;
    ASSERT_TRUE(table.LoadFromText(kTable));
    EXPECT_EQ(table.language(), "English");
    EXPECT_EQ(table.Get("k_easyLevel"), "Easy");
    table.SetLanguage("Chinese1");
    EXPECT_EQ(table.Get("k_easyLevel"), "簡單");
    table.SetLanguage("Chinese2");
    EXPECT_EQ(table.Get("k_easyLevel"), "简单");
}

TEST(Localization, MissingKeyShowsTheKeyAndLogsOncePerKey) {
    LogLines log;
    Localization table;
    ASSERT_TRUE(table.LoadFromText(kTable));
    EXPECT_EQ(table.Get("k_missing"), "k_missing");
    EXPECT_EQ(table.Get("k_missing"), "k_missing");
    EXPECT_EQ(table.Get("k_other"), "k_other");
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0], "Localization: no text for key \"k_missing\"");
    // A missing translation falls back to English, then to the key; each logged once.
    table.SetLanguage("Chinese2");
    EXPECT_EQ(table.Get("k_onlyEnglish"), "Only");
    EXPECT_EQ(table.Get("k_onlyEnglish"), "Only");
    EXPECT_EQ(table.Get("k_noEnglish"), "k_noEnglish");
    EXPECT_EQ(log.lines.size(), 4u);
}

TEST(Localization, BadTextKeepsThePreviousTableAndBadEntriesAreSkipped) {
    LogLines log;
    Localization table;
    ASSERT_TRUE(table.LoadFromText(kTable));
    // Brackets past the nesting limit stop the parse at once (4 MB of them cost no memory).
    const std::string brackets(4u << 20, '[');
    const std::string deepEntry =
        R"({"k": {"English": )" + std::string(40, '[') + std::string(40, ']') + "}}";
    for (const std::string& bad :
         {std::string(""), std::string("{"), std::string("[1, 2]"), std::string("\"text\""),
          std::string("{\"k\": {\"English\": \"a\"}} trailing"), brackets, deepEntry}) {
        EXPECT_FALSE(table.LoadFromText(bad)) << bad.substr(0, 40);
    }
    EXPECT_EQ(log.lines.size(), 7u);
    EXPECT_NE(log.lines.back().find("nests deeper than 16 levels"), std::string::npos) << log.lines.back();
    EXPECT_EQ(table.Get("k_easyLevel"), "Easy");

    log.lines.clear();
    ASSERT_TRUE(table.LoadFromText(
        R"({"a": "plain", "b": {"English": 3, "Chinese1": "乙"}, "c": {"English": "C"}})"));
    EXPECT_EQ(log.lines.size(), 2u);  // "a" is not an object, b's English is not a string
    EXPECT_FALSE(table.Has("a"));
    EXPECT_EQ(table.Get("c"), "C");
    EXPECT_FALSE(table.Has("k_easyLevel"));  // a successful load replaces the whole table
}

TEST(Localization, UnknownLanguageSelectsEnglishAndListenersHearRealChanges) {
    LogLines log;
    Localization table;
    int calls = 0;
    const auto id = table.Subscribe([&] { ++calls; });
    table.SetLanguage("Chinese1");
    table.SetLanguage("Chinese1");  // no change, no call
    EXPECT_EQ(calls, 1);
    table.SetLanguage("Klingon");
    EXPECT_EQ(table.language(), "English");
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(log.lines.size(), 1u);
    table.LoadFromText(kTable);
    EXPECT_EQ(calls, 3);
    table.Unsubscribe(id);
    table.SetLanguage("Chinese2");
    EXPECT_EQ(calls, 3);
}

TEST(Localization, ListenerMayUnsubscribeItselfAndOthersDuringANotification) {
    Localization table;
    int first = 0, second = 0, third = 0;
    Localization::ListenerId idFirst = 0, idThird = 0;
    idFirst = table.Subscribe([&] {
        ++first;
        table.Unsubscribe(idFirst);
        table.Unsubscribe(idThird);
    });
    table.Subscribe([&] { ++second; });
    idThird = table.Subscribe([&] { ++third; });
    table.SetLanguage("Chinese1");
    table.SetLanguage("Chinese2");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(third, 0);
}

TEST(Localization, CurrentIsOneProcessWideTable) {
    EXPECT_EQ(&Localization::Current(), &Localization::Current());
}

TEST(Localization, GameTableHasEveryKeyInAllThreeLanguages) {
    std::ifstream file(std::string(TUMBRIX_SOURCE_DIR) + "/Assets/Resources/Localization.json");
    ASSERT_TRUE(file) << "Assets/Resources/Localization.json not found";
    std::stringstream text;
    text << file.rdbuf();
    LogLines log;
    Localization table;
    ASSERT_TRUE(table.LoadFromText(text.str()));
    const char* keys[] = {"k_beforeLevel", "k_easyLevel", "k_normalLevel", "k_hardLevel", "k_veryHardLevel",
                          "k_soundOn",     "k_soundOff",  "k_musicOn",     "k_musicOff"};
    for (const char* language : {"English", "Chinese1", "Chinese2"}) {
        table.SetLanguage(language);
        for (const char* key : keys) {
            const std::string shown = table.Get(key);
            EXPECT_FALSE(shown.empty()) << key;
            EXPECT_NE(shown, key) << key << " in " << language;
        }
    }
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    // Traditional and simplified forms differ where the characters do.
    table.SetLanguage("Chinese1");
    const std::string traditional = table.Get("k_musicOn");
    table.SetLanguage("Chinese2");
    EXPECT_NE(traditional, table.Get("k_musicOn"));
}

}  // namespace
}  // namespace platform
