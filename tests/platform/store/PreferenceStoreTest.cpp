// PreferenceStore: values by key across a restart, the corrupt-file table (a file that is not a
// JSON object moved aside with one warning and the store on defaults), per-key recovery (a bad
// entry dropped, the good ones kept, the original copied aside), write failures that keep the
// values, planted links never written through, and the service accessor. Relies on a temporary folder per
// test.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/store/PreferenceDeclaration.h"
#include "platform/store/PreferenceStore.h"
#include "tests/platform/store/TempFolder.h"

namespace platform {
namespace {

using testing_support::TempFolder;
namespace fs = std::filesystem;

// Binary mode keeps the bytes exact for comparison. A file that can't be opened reads as an empty
// string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces what the file held. The stream closes on return, so a store built afterwards sees the
// whole text.
void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// Counts line ends, so text after the last newline is not counted as a line.
int LineCount(const std::string& s) {
    return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

TEST(PreferenceStore, ValuesSurviveARestartAndTypesAreKeptApart) {
    TempFolder temp;
    // None of these three levels exists, so the constructor has to create the whole chain.
    const fs::path folder = temp.path() / "not" / "yet" / "there";
    {
        // The inner scope destroys this store before the next one opens, so the later values can
        // only come from the file.
        PreferenceStore store(folder);
        EXPECT_TRUE(fs::is_directory(folder));
        EXPECT_EQ(store.GetInt("SoundState"), 0);
        EXPECT_EQ(store.GetInt("SoundState", 7), 7);
        store.SetInt("Easy-NextLevel", 9);
        // The lowest 32-bit integer, written as a subtraction because 2147483648 doesn't fit in an
        // int before the minus is applied.
        store.SetInt("Big", -2147483647 - 1);
        store.SetString("Name", "Chinese1 \xe7\xb9\x81\xe9\xab\x94");
        store.SetString("Empty", "");
        EXPECT_TRUE(store.Flush());
    }
    PreferenceStore store(folder);
    EXPECT_EQ(store.GetInt("Easy-NextLevel"), 9);
    EXPECT_EQ(store.GetInt("Big"), -2147483647 - 1);
    EXPECT_EQ(store.GetString("Name"), "Chinese1 \xe7\xb9\x81\xe9\xab\x94");
    EXPECT_TRUE(store.HasKey("Empty"));
    // A stored empty string is a value, so the caller's default must not replace it.
    EXPECT_EQ(store.GetString("Empty", "default"), "");
    // The other type reads as the default; setting replaces the type.
    EXPECT_EQ(store.GetInt("Name", -1), -1);
    EXPECT_EQ(store.GetString("Easy-NextLevel", "none"), "none");
    store.SetString("Easy-NextLevel", "x");
    EXPECT_EQ(store.TypeOf("Easy-NextLevel"), PreferenceType::String);
    store.DeleteKey("Big");
    EXPECT_FALSE(store.HasKey("Big"));
    // The keys come back sorted, not in the order they were set.
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"Easy-NextLevel", "Empty", "Name"}));
    store.DeleteAll();
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_TRUE(store.Flush());
    // A new store on the same folder proves that the emptied state reached the file, not just
    // memory.
    EXPECT_TRUE(PreferenceStore(folder).Keys().empty());
    EXPECT_FALSE(fs::exists(store.TempFilePath(0)));
}

TEST(PreferenceStore, InvalidUtf8IsWrittenReplacedNotThrown) {
    TempFolder temp;
    PreferenceStore store(temp.path());
    store.SetString("DeviceName", "bad\xff\xfe name");
    EXPECT_TRUE(store.Flush());
    PreferenceStore again(temp.path());
    // Each of the two invalid bytes becomes one U+FFFD, which is ef bf bd in UTF-8. The rest of
    // the text is unchanged.
    EXPECT_EQ(again.GetString("DeviceName"), "bad\xef\xbf\xbd\xef\xbf\xbd name");
}

TEST(PreferenceStore, AFileThatIsNotAJsonObjectIsMovedAsideAndTheStoreStartsFromDefaults) {
    // Each text makes the whole file unusable, even where part of it is good. The junk needs its
    // explicit length because its first byte is zero and would otherwise end the string. The huge
    // file is valid JSON, but its wrapper pushes it past kMaxFileBytes. The last case loses its
    // good SoundState too, because nesting 100 deep stops the parse itself.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not JSON", "{\"SoundState\": 1,"},
        {"binary junk", std::string("\x00\x01\x02\xff", 4)},
        {"empty file", ""},
        {"array at the top", "[1, 2, 3]"},
        {"plain number", "5"},
        {"invalid UTF-8 in JSON", "{\"Name\": \"\xff\"}"},
        {"huge file", "{\"pad\": \"" + std::string(PreferenceStore::kMaxFileBytes, 'x') + "\"}"},
        // A file of brackets stops the parse at the nesting limit instead of filling memory.
        {"all brackets", std::string(PreferenceStore::kMaxFileBytes, '[')},
        {"one value nested too deep",
         "{\"SoundState\": 1, \"deep\": " + std::string(100, '[') + std::string(100, ']') + "}"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        // A new folder for each case keeps the number of the moved file at 1.
        TempFolder temp;
        const fs::path file = temp.path() / "prefs.json";
        WriteFile(file, text);
        // Capturing starts before the store is built because loading, and so the warning, happens
        // in the constructor.
        testing::internal::CaptureStderr();
        PreferenceStore store(temp.path());
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(LineCount(log), 1) << log;
        // Searching backwards from position 0 can match only at the start, so this checks the
        // prefix of the line.
        EXPECT_EQ(log.rfind("[Store] ", 0), 0u) << log;
        EXPECT_NE(log.find("prefs.json.corrupt-1"), std::string::npos) << log;
        EXPECT_TRUE(store.Keys().empty());
        // The bad file is renamed rather than copied, which leaves its name free for the next
        // flush.
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(ReadFile(temp.path() / "prefs.json.corrupt-1"), text);  // kept as it was

        // The game goes on: the next flush writes a good file from scratch.
        store.SetInt("SoundState", 1);
        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(PreferenceStore(temp.path()).GetInt("SoundState"), 1);
    }
}

// Keys of the game's kinds, declared the way the game's table declares them.
constexpr PreferenceDeclaration kDeclared[] = {
    {"*NextLevel", PreferenceType::Int},
    {"*Score-*", PreferenceType::Int},
    {"SoundState", PreferenceType::Int},
    {"DeviceName", PreferenceType::String},
};

// One row of the table below. logged is searched for as a part of the line, so it may stop before
// the line's end.
struct BadEntry {
    const char* name;
    std::string member;  // one "key": value member among good ones
    std::string logged;  // what the line about it says
};

TEST(PreferenceStore, OneBadEntryIsDroppedAndEveryGoodOneKept) {
    // 1e2 is refused although its value is whole, since any fraction or exponent rules a number
    // out. 2147483648 and -2147483649 are each one step outside the 32-bit range. MusicState
    // matches no declaration and is still dropped, so undeclared keys also need an integer or a
    // string. The last two rows have a storable type but not the one declared for their key.
    const std::vector<BadEntry> cases = {
        {"float", R"("SoundState": 1.5)", R"("SoundState": a number with a fraction or exponent)"},
        {"exponent", R"("Easy-Score-3": 1e2)", R"("Easy-Score-3": a number with a fraction)"},
        {"bool", R"("SoundState": true)", R"("SoundState": a boolean)"},
        {"null", R"("MusicState": null)", R"("MusicState": null)"},
        {"array", R"("SoundState": [1])", R"("SoundState": an array)"},
        {"object", R"("SoundState": {"on": 1})", R"("SoundState": an object)"},
        {"above 32 bits", R"("Hard-NextLevel": 2147483648)",
         R"("Hard-NextLevel": the integer 2147483648 is outside the 32-bit range)"},
        {"below 32 bits", R"("SoundState": -2147483649)",
         R"("SoundState": the integer -2147483649 is outside)"},
        {"string in a number key", R"("Normal-Score-7": "3")",
         R"("Normal-Score-7": a string where an integer belongs)"},
        {"number in a string key", R"("DeviceName": 12)",
         R"("DeviceName": an integer where a string belongs)"},
    };
    // Six good keys. Undeclared and Extreme match no declaration and are kept with the type they
    // have; Extreme sits exactly on the lowest allowed integer.
    const std::string good =
        R"("Easy-NextLevel": 12, "Code-Easy-NextLevel": -99, "Easy-Score-0": 3, "DeviceName": "pad",)"
        R"( "Undeclared": "kept too", "Extreme": -2147483648)";
    for (const BadEntry& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        const fs::path file = temp.path() / "prefs.json";
        // The bad member goes last. In the DeviceName case the key therefore appears twice, and
        // the later 12 displaces the good "pad".
        const std::string text = "{" + good + ", " + c.member + "}";
        WriteFile(file, text);
        testing::internal::CaptureStderr();
        PreferenceStore store(temp.path(), kDeclared);
        const std::string log = testing::internal::GetCapturedStderr();
        ASSERT_EQ(LineCount(log), 2) << log;  // the bad entry, then the copy
        EXPECT_NE(log.find("Dropped the bad preference " + c.logged), std::string::npos) << log;
        EXPECT_NE(log.find("good ones kept; the original is kept as prefs.json.corrupt-1"), std::string::npos)
            << log;

        EXPECT_EQ(store.GetInt("Easy-NextLevel"), 12);
        EXPECT_EQ(store.GetInt("Code-Easy-NextLevel"), -99) << "the check value stays with its value";
        EXPECT_EQ(store.GetInt("Easy-Score-0"), 3);
        EXPECT_EQ(store.GetInt("Extreme"), -2147483647 - 1);
        EXPECT_EQ(store.GetString("Undeclared"), "kept too");
        // For a bad DeviceName nothing is left of that key, so there is no value to compare.
        if (c.member.rfind(R"("DeviceName")", 0) != 0) {
            EXPECT_EQ(store.GetString("DeviceName"), "pad");
        }
        // All six good keys remain, or five when DeviceName itself was the bad entry: 6 - 1.
        EXPECT_EQ(store.Keys().size(), 6u - (c.member.rfind(R"("DeviceName")", 0) == 0 ? 1u : 0u));
        EXPECT_EQ(ReadFile(temp.path() / "prefs.json.corrupt-1"), text) << "the original, as it was";

        // The good values were written back: the next start reads them silently, with no new copy.
        testing::internal::CaptureStderr();
        // The test has not called Flush and the first store is still alive, so the repaired file
        // must have been written while that store was loading. Without that, each start would warn
        // again and add another copy.
        PreferenceStore again(temp.path(), kDeclared);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(again.Keys(), store.Keys());
        EXPECT_EQ(again.GetInt("Easy-NextLevel"), 12);
        EXPECT_FALSE(fs::exists(temp.path() / "prefs.json.corrupt-2"));
    }
}

TEST(PreferenceStore, ManyBadEntriesAreLoggedWithinBounds) {
    TempFolder temp;
    std::string text = R"({"SoundState": 1)";
    // None of these keys is declared, and a boolean can't be stored under any key, so all 500 are
    // dropped.
    for (int i = 0; i < 500; ++i) text += ",\"bad" + std::to_string(i) + "\": true";
    WriteFile(temp.path() / "prefs.json", text + "}");
    testing::internal::CaptureStderr();
    PreferenceStore store(temp.path(), kDeclared);
    const std::string log = testing::internal::GetCapturedStderr();
    // 20 + 1 + 1 = 22 lines, and 500 - 20 = 480 entries are only counted. The bound keeps a badly
    // damaged file from flooding the log.
    EXPECT_EQ(LineCount(log), 22) << "20 named, one count of the rest, one about the copy";
    EXPECT_NE(log.find("Dropped 480 more bad preferences"), std::string::npos) << log;
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"SoundState"}));
}

TEST(PreferenceStore, EachCorruptFileGetsItsOwnName) {
    TempFolder temp;
    const fs::path file = temp.path() / "prefs.json";
    // Every round finds the name prefs.json free again because the store moved the last file
    // aside. The numbers already taken are skipped, so the rounds end up as corrupt-1, corrupt-2
    // and corrupt-3.
    for (int n = 1; n <= 3; ++n) {
        WriteFile(file, "broken " + std::to_string(n));
        testing::internal::CaptureStderr();
        PreferenceStore store(temp.path());
        testing::internal::GetCapturedStderr();
    }
    // The first file still holds its own text, so later rounds did not overwrite it.
    EXPECT_EQ(ReadFile(temp.path() / "prefs.json.corrupt-1"), "broken 1");
    EXPECT_EQ(ReadFile(temp.path() / "prefs.json.corrupt-3"), "broken 3");
}

TEST(PreferenceStore, AFileThatIsADirectoryIsMovedAsideToo) {
    TempFolder temp;
    // A directory can't be read as a file, and a file can't be renamed over it either, so leaving
    // it in place would make every later flush fail.
    fs::create_directory(temp.path() / "prefs.json");
    testing::internal::CaptureStderr();
    PreferenceStore store(temp.path());
    EXPECT_EQ(LineCount(testing::internal::GetCapturedStderr()), 1);
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Flush());
}

TEST(PreferenceStore, AFailedWriteLogsOnceKeepsTheValuesAndTheOldFile) {
    TempFolder temp;
    PreferenceStore store(temp.path());
    store.SetInt("GameLanguage", 1);
    ASSERT_TRUE(store.Flush());
    // The bytes on disk while GameLanguage is 1, to be compared after the failed write of 2.
    const std::string before = ReadFile(store.filePath());

    // Every temporary name taken (directories stop even root) makes the write fail.
    for (int attempt = 0; attempt < PreferenceStore::kTempFileAttempts; ++attempt)
        fs::create_directory(store.TempFilePath(attempt));
    store.SetInt("GameLanguage", 2);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.Flush());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(LineCount(log), 1) << log;
    EXPECT_NE(log.find("every temporary name is taken"), std::string::npos) << log;
    EXPECT_NE(log.find("keeping them in memory"), std::string::npos) << log;
    EXPECT_EQ(store.GetInt("GameLanguage"), 2);
    // The new state goes to a temporary file first and takes the real name only at the end, so a
    // failure before that leaves the old file intact.
    EXPECT_EQ(ReadFile(store.filePath()), before);

    // Frees the names again, so the next flush can succeed.
    for (int attempt = 0; attempt < PreferenceStore::kTempFileAttempts; ++attempt)
        fs::remove(store.TempFilePath(attempt));
    EXPECT_TRUE(store.Flush());  // still pending, so the next flush writes it
    EXPECT_EQ(PreferenceStore(temp.path()).GetInt("GameLanguage"), 2);
}

// The player is told of a failed save once a store's life (the game's run), and not at all when a
// later save mended it before anyone looked; the last flush at exit says when changes are lost.
TEST(PreferenceStore, AFailedSaveOwesOneNoticeAndTheExitFlushSaysWhatIsLost) {
    TempFolder temp;
    auto block = [&](PreferenceStore& store, bool blocked) {
        for (int attempt = 0; attempt < PreferenceStore::kTempFileAttempts; ++attempt) {
            if (blocked)
                fs::create_directory(store.TempFilePath(attempt));
            else
                fs::remove(store.TempFilePath(attempt));
        }
    };
    testing::internal::CaptureStderr();
    {
        PreferenceStore store(temp.path() / "told");
        EXPECT_FALSE(store.TakeFailureNotice()) << "nothing failed yet";
        block(store, true);
        store.SetInt("Easy-NextLevel", 1);
        EXPECT_FALSE(store.Flush());
        EXPECT_EQ(store.failedFlushes(), 1u);
        EXPECT_TRUE(store.TakeFailureNotice());
        EXPECT_FALSE(store.TakeFailureNotice()) << "once";
        store.SetInt("Easy-NextLevel", 2);
        EXPECT_FALSE(store.Flush());
        EXPECT_FALSE(store.TakeFailureNotice()) << "not again at a later failure";
        EXPECT_FALSE(store.FlushAtExit());
        block(store, false);
    }
    {
        PreferenceStore store(temp.path() / "mended");
        block(store, true);
        store.SetInt("Easy-NextLevel", 1);
        EXPECT_FALSE(store.Flush());
        block(store, false);
        EXPECT_TRUE(store.FlushAtExit());
        EXPECT_EQ(store.failedFlushes(), 0u);
        EXPECT_FALSE(store.TakeFailureNotice()) << "a mended failure is nothing to tell";
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("trying again at the next save and at exit"), std::string::npos) << log;
    EXPECT_NE(log.find("could not be saved at exit; the changes of this run since it started are lost"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("written after 1 failed try"), std::string::npos) << log;
    EXPECT_EQ(PreferenceStore(temp.path() / "told").GetInt("Easy-NextLevel"), 0) << "lost, as the log says";
    EXPECT_EQ(PreferenceStore(temp.path() / "mended").GetInt("Easy-NextLevel"), 1);
}

// A link planted where the temporary file goes must never be written through: the old fixed
// name and the first names Flush tries all point at a file outside the folder.
TEST(PreferenceStore, FlushNeverWritesThroughAPlantedLink) {
    TempFolder temp;
    const fs::path folder = temp.path() / "prefs";
    const fs::path victim = temp.path() / "outside.txt";
    WriteFile(victim, "not the game's");
    // The store comes first because its constructor creates the folder the links are planted in.
    PreferenceStore store(folder);
    std::vector<fs::path> links = {store.filePath().string() + ".tmp"};
    for (int attempt = 0; attempt < 5; ++attempt) links.push_back(store.TempFilePath(attempt));
    for (const fs::path& link : links) fs::create_symlink(victim, link);
    // A dangling link too: O_CREAT alone would create its target.
    fs::create_symlink(temp.path() / "created-through-link", store.TempFilePath(5));

    store.SetInt("SoundState", 1);
    testing::internal::CaptureStderr();
    // Names 0 to 5 are taken by links, so Flush has to pass over each of them and write under name
    // 6. Taken names are no failure as long as one is free, hence the empty log.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(ReadFile(victim), "not the game's");
    EXPECT_FALSE(fs::exists(temp.path() / "created-through-link"));
    // The links are left as they were, neither replaced nor deleted by the flush.
    for (const fs::path& link : links) EXPECT_TRUE(fs::is_symlink(link)) << link;
    EXPECT_FALSE(fs::is_symlink(store.filePath()));
    EXPECT_FALSE(fs::exists(store.TempFilePath(6))) << "renamed into place";
    EXPECT_EQ(PreferenceStore(folder).GetInt("SoundState"), 1);
}

TEST(PreferenceStore, LeftoverTemporaryFilesOfAKilledFlushAreRemoved) {
    TempFolder temp;
    const fs::path victim = temp.path() / "outside.txt";
    WriteFile(victim, "not the game's");
    WriteFile(temp.path() / "prefs.json", R"({"SoundState": 1})");
    // Holds 2 where the real file holds 1, so the value read below shows that a leftover is never
    // taken for the saved state.
    WriteFile(temp.path() / "prefs.json.tmp-4242-0", R"({"SoundState": 2})");
    fs::create_symlink(victim, temp.path() / "prefs.json.tmp-4242-1");
    // Doesn't start with the name of the preference file, so the clean-up must leave it alone.
    WriteFile(temp.path() / "other.tmp-1", "someone else's");
    PreferenceStore store(temp.path());
    EXPECT_EQ(store.GetInt("SoundState"), 1);
    EXPECT_FALSE(fs::exists(fs::symlink_status(temp.path() / "prefs.json.tmp-4242-0")));
    // symlink_status looks at the entry itself rather than its target, so this checks that the
    // link is gone. The target has to survive, as the next check shows.
    EXPECT_FALSE(fs::exists(fs::symlink_status(temp.path() / "prefs.json.tmp-4242-1")));
    EXPECT_EQ(ReadFile(victim), "not the game's");
    EXPECT_EQ(ReadFile(temp.path() / "other.tmp-1"), "someone else's");
}

TEST(PreferenceStore, AFolderThatCannotBeMadeIsLoggedAndTheGameGoesOn) {
    TempFolder temp;
    WriteFile(temp.path() / "file", "x");
    testing::internal::CaptureStderr();
    PreferenceStore store(temp.path() / "file" / "prefs");
    store.SetInt("a", 1);
    EXPECT_FALSE(store.Flush());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(LineCount(log), 2) << log;  // the folder, then the write
    EXPECT_EQ(store.GetInt("a"), 1);
}

#if GTEST_HAS_DEATH_TEST  // none where no process can be forked (the wasm build)
TEST(PreferenceStoreDeathTest, CurrentWithoutABackendStopsWithAMessage) {
    ASSERT_FALSE(PreferenceStore::IsInstalled());
    EXPECT_DEATH(PreferenceStore::Current(), "no backend installed a store");
}
#endif

TEST(PreferenceStore, ScopeInstallsAndRestores) {
    TempFolder temp;
    // Both stores are declared outside the scopes so that they outlive them: Current hands back
    // the very object that was installed, as the address checks show.
    PreferenceStore a(temp.path() / "a"), b(temp.path() / "b");
    {
        PreferenceStoreScope outer(a);
        {
            PreferenceStoreScope inner(b);
            EXPECT_EQ(&PreferenceStore::Current(), &b);
        }
        // Ending a scope brings back what was installed before it: b gives way to a here, and a
        // gives way to no store at the end. Scopes therefore have to end in the reverse order of
        // their creation.
        EXPECT_EQ(&PreferenceStore::Current(), &a);
    }
    EXPECT_FALSE(PreferenceStore::IsInstalled());
}

}  // namespace
}  // namespace platform
