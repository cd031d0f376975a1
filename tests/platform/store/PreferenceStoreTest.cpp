// PreferenceStore: values by key across a restart, the corrupt-file table (each bad file moved
// aside with one warning and the store on defaults), write failures that keep the values, and
// the service accessor. Relies on a temporary folder per test.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/store/PreferenceStore.h"
#include "tests/platform/store/TempFolder.h"

namespace platform {
namespace {

using testing_support::TempFolder;
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

int LineCount(const std::string& s) {
    return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

TEST(PreferenceStore, ValuesSurviveARestartAndTypesAreKeptApart) {
    TempFolder temp;
    const fs::path folder = temp.path() / "not" / "yet" / "there";
    {
        PreferenceStore store(folder);
        EXPECT_TRUE(fs::is_directory(folder));
        EXPECT_EQ(store.GetInt("SoundState"), 0);
        EXPECT_EQ(store.GetInt("SoundState", 7), 7);
        store.SetInt("Easy-NextLevel", 9);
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
    EXPECT_EQ(store.GetString("Empty", "default"), "");
    // The other type reads as the default; setting replaces the type.
    EXPECT_EQ(store.GetInt("Name", -1), -1);
    EXPECT_EQ(store.GetString("Easy-NextLevel", "none"), "none");
    store.SetString("Easy-NextLevel", "x");
    EXPECT_EQ(store.TypeOf("Easy-NextLevel"), PreferenceType::String);
    store.DeleteKey("Big");
    EXPECT_FALSE(store.HasKey("Big"));
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"Easy-NextLevel", "Empty", "Name"}));
    store.DeleteAll();
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(PreferenceStore(folder).Keys().empty());
    EXPECT_FALSE(fs::exists(store.filePath().string() + ".tmp"));
}

TEST(PreferenceStore, InvalidUtf8IsWrittenReplacedNotThrown) {
    TempFolder temp;
    PreferenceStore store(temp.path());
    store.SetString("DeviceName", "bad\xff\xfe name");
    EXPECT_TRUE(store.Flush());
    PreferenceStore again(temp.path());
    EXPECT_EQ(again.GetString("DeviceName"), "bad\xef\xbf\xbd\xef\xbf\xbd name");
}

TEST(PreferenceStore, CorruptFilesAreMovedAsideAndTheStoreStartsFromDefaults) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not JSON", "{\"SoundState\": 1,"},
        {"binary junk", std::string("\x00\x01\x02\xff", 4)},
        {"empty file", ""},
        {"array at the top", "[1, 2, 3]"},
        {"plain number", "5"},
        {"float value", R"({"SoundState": 1.5})"},
        {"bool value", R"({"SoundState": true})"},
        {"null value", R"({"SoundState": null})"},
        {"nested object", R"({"SoundState": {"on": 1}})"},
        {"array value", R"({"SoundState": [1]})"},
        {"above 32 bits", R"({"SoundState": 2147483648})"},
        {"below 32 bits", R"({"SoundState": -2147483649})"},
        {"invalid UTF-8 in JSON", "{\"Name\": \"\xff\"}"},
        {"huge file", "{\"pad\": \"" + std::string(PreferenceStore::kMaxFileBytes, 'x') + "\"}"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        TempFolder temp;
        const fs::path file = temp.path() / "prefs.json";
        WriteFile(file, text);
        testing::internal::CaptureStderr();
        PreferenceStore store(temp.path());
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(LineCount(log), 1) << log;
        EXPECT_EQ(log.rfind("[Store] ", 0), 0u) << log;
        EXPECT_NE(log.find("prefs.json.corrupt-1"), std::string::npos) << log;
        EXPECT_TRUE(store.Keys().empty());
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(ReadFile(temp.path() / "prefs.json.corrupt-1"), text);  // kept as it was

        // The game goes on: the next flush writes a good file from scratch.
        store.SetInt("SoundState", 1);
        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(PreferenceStore(temp.path()).GetInt("SoundState"), 1);
    }
}

TEST(PreferenceStore, EachCorruptFileGetsItsOwnName) {
    TempFolder temp;
    const fs::path file = temp.path() / "prefs.json";
    for (int n = 1; n <= 3; ++n) {
        WriteFile(file, "broken " + std::to_string(n));
        testing::internal::CaptureStderr();
        PreferenceStore store(temp.path());
        testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(ReadFile(temp.path() / "prefs.json.corrupt-1"), "broken 1");
    EXPECT_EQ(ReadFile(temp.path() / "prefs.json.corrupt-3"), "broken 3");
}

TEST(PreferenceStore, AFileThatIsADirectoryIsMovedAsideToo) {
    TempFolder temp;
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
    const std::string before = ReadFile(store.filePath());

    // A directory where the temporary file goes makes the write fail, even for root.
    const fs::path temporary = store.filePath().string() + ".tmp";
    fs::create_directory(temporary);
    store.SetInt("GameLanguage", 2);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.Flush());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(LineCount(log), 1) << log;
    EXPECT_NE(log.find("keeping them in memory"), std::string::npos) << log;
    EXPECT_EQ(store.GetInt("GameLanguage"), 2);
    EXPECT_EQ(ReadFile(store.filePath()), before);

    fs::remove(temporary);
    EXPECT_TRUE(store.Flush());  // still pending, so the next flush writes it
    EXPECT_EQ(PreferenceStore(temp.path()).GetInt("GameLanguage"), 2);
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

TEST(PreferenceStoreDeathTest, CurrentWithoutABackendStopsWithAMessage) {
    ASSERT_FALSE(PreferenceStore::IsInstalled());
    EXPECT_DEATH(PreferenceStore::Current(), "no backend installed a store");
}

TEST(PreferenceStore, ScopeInstallsAndRestores) {
    TempFolder temp;
    PreferenceStore a(temp.path() / "a"), b(temp.path() / "b");
    {
        PreferenceStoreScope outer(a);
        {
            PreferenceStoreScope inner(b);
            EXPECT_EQ(&PreferenceStore::Current(), &b);
        }
        EXPECT_EQ(&PreferenceStore::Current(), &a);
    }
    EXPECT_FALSE(PreferenceStore::IsInstalled());
}

}  // namespace
}  // namespace platform
