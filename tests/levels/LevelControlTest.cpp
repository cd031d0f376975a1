// The progress store as the menus and the level-complete screen use it: unlocks that only grow,
// best scores, check values that reject edited progress, set prefixes, one surviving instance.
#include "levels/LevelControl.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "levels/PreferenceKeys.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/system/RecordingSystem.h"
#include "tests/platform/store/TempFolder.h"

namespace tumbrix {
namespace {

namespace fs = std::filesystem;
using Type = MapName::MapType;

class LevelControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        system_.facts.deviceName = "Pixel of Alice";
        OpenStore();
    }
    void TearDown() override {
        runtime_.reset();
        storeScope_.reset();
        store_.reset();
    }
    // A fresh game start on the same device: new runtime, store read back from disk.
    void OpenStore() {
        runtime_.reset();
        storeScope_.reset();
        store_ = std::make_unique<platform::PreferenceStore>(folder_,
                                                             GamePreferenceKeys());  // as the game opens it
        storeScope_ = std::make_unique<platform::PreferenceStoreScope>(*store_);
        runtime_ = std::make_unique<platform::Runtime>();
    }
    platform::PreferenceStore& store() { return *store_; }

    platform::testing_support::TempFolder temp_;  // one of its own per test, even in parallel runs
    fs::path folder_ = temp_.path();
    platform::RecordingSystem system_;
    platform::SystemFactsScope systemScope_{system_};
    std::unique_ptr<platform::PreferenceStore> store_;
    std::unique_ptr<platform::PreferenceStoreScope> storeScope_;
    std::unique_ptr<platform::Runtime> runtime_;
};

TEST_F(LevelControlTest, InstanceIsOneSurvivingObject) {
    LevelControl* first = LevelControl::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(LevelControl::Instance(), first);
    EXPECT_EQ(first->object().name(), "LevelControl");
    EXPECT_TRUE(first->object().survivesSceneLoad());
    EXPECT_EQ(first->difficultType, Type::Before);
    EXPECT_EQ(first->currentLevel, 0);

    runtime_->RegisterScene("Other", [](platform::Runtime& rt) { rt.CreateObject("thing"); });
    runtime_->LoadScene("Other");
    runtime_->RunFrame(1.0f / 30);
    EXPECT_EQ(LevelControl::Instance(), first) << "a scene load must not replace the progress store";
}

TEST_F(LevelControlTest, FreshInstallHasNothingUnlockedAndNoStars) {
    LevelControl& lc = *LevelControl::Instance();
    for (Type type : {Type::Before, Type::Easy, Type::Normal, Type::Hard, Type::VeryHard}) {
        lc.difficultType = type;
        EXPECT_EQ(lc.nextLevel(), 0);
        EXPECT_EQ(lc.ScoreOfLevel(0), 0);
        EXPECT_EQ(lc.ScoreOfLevel(29), 0);
    }
}

TEST_F(LevelControlTest, UnlockOnlyGrowsAndSurvivesARestart) {
    LevelControl* lc = LevelControl::Instance();
    lc->difficultType = Type::Easy;
    lc->nextLevel(9);
    lc->nextLevel(5);
    EXPECT_EQ(lc->nextLevel(), 9);
    lc->nextLevel(10);
    EXPECT_EQ(store().GetInt("Easy-NextLevel"), 10);
    EXPECT_TRUE(store().HasKey("Code-Easy-NextLevel"));

    OpenStore();  // the unlock was flushed at once: a restart reads it back from the file
    lc = LevelControl::Instance();
    lc->difficultType = Type::Easy;
    EXPECT_EQ(lc->nextLevel(), 10);
    lc->difficultType = Type::Normal;
    EXPECT_EQ(lc->nextLevel(), 0) << "progress is per set";
}

TEST_F(LevelControlTest, OwnLevelsKeepTheirStarsAcrossARestartWhateverTheBytesOfTheirNames) {
    // File names need not be UTF-8; each must keep its own stars, distinct from its neighbours.
    const std::vector<std::pair<std::string, int>> levels = {
        {"Crossing", 1},    {"Caf\xc3\xa9", 2},      {"Caf\xe9", 3},
        {"Caf\xe8", 1},     {"Caf%E9", 2},           {"Caf\xed\xa0\x80", 3},
        {"Cut\xe4\xb8", 2}, {"1-Easy/Board\xff", 3}, {"\xe4\xb8\xad", 1}};
    LevelControl* lc = LevelControl::Instance();
    for (const auto& [name, stars] : levels) {
        lc->CompletePlayerLevel(name, stars);
        lc->UpdateBestMovesOfPlayerLevel(name, 10 + stars);
    }
    OpenStore();  // each was flushed at once
    lc = LevelControl::Instance();
    for (const auto& [name, stars] : levels) {
        EXPECT_EQ(lc->ScoreOfPlayerLevel(name), stars) << name;
        EXPECT_EQ(lc->BestMovesOfPlayerLevel(name), 10 + stars) << name;
    }
    EXPECT_TRUE(store().HasKey("MyLevelScore-Caf\xc3\xa9")) << "a UTF-8 name keeps the key it always had";

    lc->RenamePlayerLevel("Caf\xe9", "Caf\xe8 too");
    lc->ForgetPlayerLevel("1-Easy/Board\xff");
    OpenStore();
    lc = LevelControl::Instance();
    EXPECT_EQ(lc->ScoreOfPlayerLevel("Caf\xe8 too"), 3);
    EXPECT_EQ(lc->ScoreOfPlayerLevel("Caf\xe9"), 0);
    EXPECT_EQ(lc->ScoreOfPlayerLevel("Caf\xe8"), 1);
    EXPECT_EQ(lc->ScoreOfPlayerLevel("1-Easy/Board\xff"), 0);
}

TEST_F(LevelControlTest, EditedOrForeignProgressReadsAsNothing) {
    LevelControl* lc = LevelControl::Instance();
    lc->difficultType = Type::Easy;
    lc->nextLevel(4);
    store().SetInt("Easy-NextLevel", 25);  // edited outside the game, check value left alone
    EXPECT_EQ(lc->nextLevel(), 0);
    lc->nextLevel(1);  // the next completed level writes a fresh, valid pair
    EXPECT_EQ(lc->nextLevel(), 1);

    lc->nextLevel(7);
    system_.facts.deviceName = "Another phone";  // the same file carried to another device
    OpenStore();
    lc = LevelControl::Instance();
    lc->difficultType = Type::Easy;
    EXPECT_EQ(lc->nextLevel(), 0);
}

TEST_F(LevelControlTest, BestScoreOnlyImprovesAndBadValuesReadAsZero) {
    LevelControl& lc = *LevelControl::Instance();
    lc.difficultType = Type::Normal;
    lc.UpdateScoreOfLevel(3, 1);
    lc.UpdateScoreOfLevel(3, 2);
    EXPECT_EQ(lc.ScoreOfLevel(3), 2);
    lc.UpdateScoreOfLevel(3, 3);
    lc.UpdateScoreOfLevel(3, 2);
    EXPECT_EQ(lc.ScoreOfLevel(3), 3);
    EXPECT_EQ(store().GetInt("Normal-Score-3"), 3);

    for (int stored : {-1, 4, 1000}) {
        store().SetInt("Normal-Score-5", stored);
        EXPECT_EQ(lc.ScoreOfLevel(5), 0) << stored;
    }
    lc.UpdateScoreOfLevel(5, 1);
    EXPECT_EQ(lc.ScoreOfLevel(5), 1) << "an out-of-range value is replaced by the next score";
}

TEST_F(LevelControlTest, KeysCarryTheSetPrefix) {
    LevelControl& lc = *LevelControl::Instance();
    const struct {
        Type type;
        const char* nextKey;
        const char* scoreKey;
        int lastLevel;
    } cases[] = {
        {Type::Before, "NextLevel", "Score-12", 59},
        {Type::Easy, "Easy-NextLevel", "Easy-Score-12", 29},
        {Type::Normal, "Normal-NextLevel", "Normal-Score-12", 29},
        {Type::Hard, "Hard-NextLevel", "Hard-Score-12", 9},
        {Type::VeryHard, "Veryhard-NextLevel", "Veryhard-Score-12", 9},
        {static_cast<Type>(7), "NextLevel", "Score-12", 59},
    };
    for (const auto& c : cases) {
        store().DeleteAll();
        lc.difficultType = c.type;
        lc.nextLevel(3);
        lc.UpdateScoreOfLevel(12, 2);
        EXPECT_EQ(store().GetInt(c.nextKey), 3) << c.nextKey;
        EXPECT_TRUE(store().HasKey(std::string("Code-") + c.nextKey)) << c.nextKey;
        EXPECT_EQ(store().GetInt(c.scoreKey), 2) << c.scoreKey;
        EXPECT_EQ(lc.LastLevel(), c.lastLevel) << c.nextKey;
        EXPECT_TRUE(platform::UndeclaredKeys(store(), GamePreferenceKeys()).empty()) << c.nextKey;
    }
}

// The daily level's record: stars and fewest moves per date (only ever better), and the streak
// of days in a row, as days are played, skipped, replayed or the clock goes back.
TEST_F(LevelControlTest, TheDailyRecordKeepsTheBestPerDateAndCountsDaysInARow) {
    struct Play {
        const char* date;
        std::int64_t day;
        int stars, moves;
        int streakThatDay;  // DailyStreak(day) right after
    };
    const Play plays[] = {
        {"2027-01-04", 20822, 2, 25, 1},
        {"2027-01-04", 20822, 1, 30, 1},  // the same day again: nothing better, no second day
        {"2027-01-05", 20823, 3, 19, 2},
        {"2027-01-06", 20824, 1, 40, 3},
        {"2027-01-06", 20824, 3, 22, 3},  // better the same day
        {"2027-01-05", 20823, 2, 18, 0},  // an earlier day (the clock set back): only its record
        {"2027-01-09", 20827, 2, 24, 1},  // two days skipped: a new streak
    };
    LevelControl& lc = *LevelControl::Instance();
    for (const Play& p : plays) {
        lc.CompleteDaily(p.date, p.day, p.stars, p.moves);
        EXPECT_EQ(lc.DailyStreak(p.day), p.streakThatDay) << p.date << " " << p.moves;
    }
    EXPECT_EQ(lc.ScoreOfDaily("2027-01-04"), 2);
    EXPECT_EQ(lc.BestMovesOfDaily("2027-01-04"), 25);
    EXPECT_EQ(lc.ScoreOfDaily("2027-01-05"), 3);
    EXPECT_EQ(lc.BestMovesOfDaily("2027-01-05"), 18);
    EXPECT_EQ(lc.ScoreOfDaily("2027-01-06"), 3);
    EXPECT_EQ(lc.BestMovesOfDaily("2027-01-06"), 22);
    EXPECT_EQ(lc.ScoreOfDaily("2027-01-07"), 0) << "a day not played";
    EXPECT_EQ(lc.BestMovesOfDaily("2027-01-07"), 0);
    // The streak as the days pass without a play: still standing the next day, gone after.
    EXPECT_EQ(lc.DailyStreak(20828), 1);
    EXPECT_EQ(lc.DailyStreak(20829), 0);
    EXPECT_EQ(lc.DailyStreak(20826), 0) << "a today before the last day played (the clock set back)";
    // None of it touches the sets' progress, and every key is declared.
    lc.difficultType = Type::Easy;
    EXPECT_EQ(lc.nextLevel(), 0);
    EXPECT_EQ(lc.ScoreOfLevel(0), 0);
    EXPECT_TRUE(platform::UndeclaredKeys(store(), GamePreferenceKeys()).empty());
    // It is in the file, not only in memory.
    OpenStore();
    EXPECT_EQ(LevelControl::Instance()->BestMovesOfDaily("2027-01-05"), 18);
    EXPECT_EQ(LevelControl::Instance()->DailyStreak(20827), 1);
}

// A hand-edited record reads as nothing, never as more than three stars or a negative best.
TEST_F(LevelControlTest, AnOddDailyRecordReadsAsNothing) {
    store().SetInt("Daily-Score-2027-01-04", 9);
    store().SetInt("Daily-Best-2027-01-04", -4);
    store().SetInt("DailyStreak", -3);
    store().SetInt("DailyLastDay", 20822);
    LevelControl& lc = *LevelControl::Instance();
    EXPECT_EQ(lc.ScoreOfDaily("2027-01-04"), 0);
    EXPECT_EQ(lc.BestMovesOfDaily("2027-01-04"), 0);
    EXPECT_EQ(lc.DailyStreak(20822), 0);
    lc.CompleteDaily("2027-01-05", 20823, 2, 20);
    EXPECT_EQ(lc.DailyStreak(20823), 1) << "a broken count starts again";
}

// A valid pair of value and check value belongs to its key: copied under another set's keys it
// reads as nothing there, and the original stays.
TEST_F(LevelControlTest, ProgressCopiedToAnotherSetReadsAsNothing) {
    LevelControl& lc = *LevelControl::Instance();
    lc.difficultType = Type::Easy;
    lc.nextLevel(4);
    store().SetInt("Normal-NextLevel", store().GetInt("Easy-NextLevel"));
    store().SetInt("Code-Normal-NextLevel", store().GetInt("Code-Easy-NextLevel"));
    lc.difficultType = Type::Normal;
    EXPECT_EQ(lc.nextLevel(), 0);
    lc.difficultType = Type::Easy;
    EXPECT_EQ(lc.nextLevel(), 4);
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One value of the wrong kind anywhere in the file costs that value only, never the progress.
TEST_F(LevelControlTest, ABadValueInTheFileLeavesTheRestOfTheProgress) {
    LevelControl* lc = LevelControl::Instance();
    lc->difficultType = Type::Easy;
    lc->nextLevel(9);
    lc->UpdateScoreOfLevel(3, 2);
    store().SetInt("MusicState", 1);
    ASSERT_TRUE(store().Flush());
    const fs::path file = store().filePath();
    std::string text = ReadAll(file);
    ASSERT_EQ(text.front(), '{');
    text.insert(1,
                R"("SoundState": true, "Easy-Score-5": "2", "GameLanguage": 1.5, "Easy-SelectPage": null,)");
    std::ofstream(file, std::ios::binary) << text;

    testing::internal::CaptureStderr();
    OpenStore();
    testing::internal::GetCapturedStderr();
    lc = LevelControl::Instance();
    lc->difficultType = Type::Easy;
    EXPECT_EQ(lc->nextLevel(), 9) << "the unlock and its check value are kept";
    EXPECT_EQ(lc->ScoreOfLevel(3), 2);
    EXPECT_EQ(lc->ScoreOfLevel(5), 0);
    EXPECT_EQ(store().GetInt("MusicState"), 1);
    EXPECT_FALSE(store().HasKey("SoundState"));
    EXPECT_FALSE(store().HasKey("Easy-Score-5"));
    EXPECT_EQ(ReadAll(file.string() + ".corrupt-1"), text);
    EXPECT_TRUE(platform::UndeclaredKeys(store(), GamePreferenceKeys()).empty());
}

// Every row of the game's key table, whatever it declares: a value of the other type under a key
// of that row is dropped on reading, and a value of its own type is kept.
TEST_F(LevelControlTest, EveryDeclaredKeyKeepsItsOwnTypeAndDropsTheOther) {
    for (const platform::PreferenceDeclaration& row : GamePreferenceKeys()) {
        std::string key(row.pattern);
        for (char& c : key)
            if (c == '*') c = 'Q';  // a key of the row's family, matched by no earlier row
        if (platform::FindDeclaration(GamePreferenceKeys(), key) != &row) continue;
        SCOPED_TRACE(key);
        const bool isInt = row.type == platform::PreferenceType::Int;
        const std::string own = isInt ? "7" : "\"seven\"";
        const std::string other = isInt ? "\"7\"" : "7";
        for (const bool wrong : {false, true}) {
            runtime_.reset();
            storeScope_.reset();
            store_.reset();
            fs::remove_all(folder_);
            fs::create_directories(folder_);
            std::ofstream(folder_ / "prefs.json") << "{\"" << key << "\": " << (wrong ? other : own) << "}";
            testing::internal::CaptureStderr();
            OpenStore();
            const std::string log = testing::internal::GetCapturedStderr();
            EXPECT_EQ(store().HasKey(key), !wrong) << log;
            EXPECT_EQ(log.empty(), !wrong) << log;
            if (!wrong && isInt) {
                EXPECT_EQ(store().GetInt(key), 7);
            } else if (!wrong) {
                EXPECT_EQ(store().GetString(key), "seven");
            }
        }
    }
}

// Progress files already on players' devices hold check values made by the shipped rule. A change
// to its constants, byte order or key encoding would read all of them as edited and wipe every
// player's progress, so the values of a few keys on a known device are pinned here.
TEST_F(LevelControlTest, CheckValuesStayThoseOfThePlayersFiles) {
    EXPECT_EQ(HashcodeSeedForDevice("Pixel of Alice"), 659595808);
    EXPECT_EQ(HashcodeSeedForDevice(""), -2128831035);
    LevelControl* lc = LevelControl::Instance();
    struct Pinned {
        const char* key;
        std::int32_t number;
        std::int32_t code;
    };
    const Pinned pinned[] = {
        {"Easy-NextLevel", 10, 1328394870},
        {"NextLevel", 0, -1271251265},
        {"VeryHard-Score-29", 3, 416034771},
        {"MyLevelScore-\xE6\xB0\xB4\xE9\x81\x93", 2, -238900103},  // a key outside ASCII
    };
    for (const Pinned& p : pinned)
        EXPECT_EQ(lc->GenerateCheckcode(p.key, p.number), p.code) << p.key << " = " << p.number;

    // A file as the shipped game left it reads back as the player's progress.
    runtime_.reset();
    std::ofstream(folder_ / "prefs.json", std::ios::binary)
        << R"({"Easy-NextLevel": 10, "Code-Easy-NextLevel": )" << 1328394870 << "}";
    OpenStore();
    lc = LevelControl::Instance();
    lc->difficultType = Type::Easy;
    EXPECT_EQ(lc->nextLevel(), 10);
}

// An own level's stars and best count are on disk as soon as they are earned, renamed or
// forgotten: a game killed right after (a phone closing it from the task list) keeps them. The
// store is opened again from the file with nothing flushed in between, as after a kill.
TEST_F(LevelControlTest, OwnLevelRecordsReachTheDiskAtOnce) {
    LevelControl* lc = LevelControl::Instance();
    lc->CompletePlayerLevel("Mine", 2);
    OpenStore();
    lc = LevelControl::Instance();
    EXPECT_EQ(lc->ScoreOfPlayerLevel("Mine"), 2) << "stars earned";

    lc->UpdateBestMovesOfPlayerLevel("Mine", 14);
    OpenStore();
    lc = LevelControl::Instance();
    EXPECT_EQ(lc->BestMovesOfPlayerLevel("Mine"), 14) << "best count";

    lc->RenamePlayerLevel("Mine", "Crossing");
    OpenStore();
    lc = LevelControl::Instance();
    EXPECT_EQ(lc->ScoreOfPlayerLevel("Crossing"), 2) << "renamed";
    EXPECT_EQ(lc->BestMovesOfPlayerLevel("Crossing"), 14);
    EXPECT_EQ(lc->ScoreOfPlayerLevel("Mine"), 0);

    lc->ForgetPlayerLevel("Crossing");
    OpenStore();
    lc = LevelControl::Instance();
    EXPECT_EQ(lc->ScoreOfPlayerLevel("Crossing"), 0) << "forgotten";
    EXPECT_EQ(lc->BestMovesOfPlayerLevel("Crossing"), 0);
}

}  // namespace
}  // namespace tumbrix
