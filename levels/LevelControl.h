// The player's progress and place in the game: the set and level being played (in memory only)
// and, in the preference store, each set's highest unlocked level (with a check value), each
// level's best stars and best count, and the same two records of each of the player's own levels
// under keys of their own. One persistent object "LevelControl", made on first request and kept
// across scene loads. Relies on the engine's runtime, preference store and system facts (the
// device name seeds the check value); it does not load levels or decide what a score is worth.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "levels/MapName.h"
#include "platform/runtime/Component.h"

namespace tumbrix {

// What the play scene plays, as far as records go: a level of the current set (its records are
// the set's keys), one of the player's own levels (records under its name, never a set's), the
// map editor's test play (no records at all: the board is the author's, not the player's) or the
// daily level (records under its date, and the streak).
struct PlayedLevel {
    enum class Kind { SetLevel, PlayerLevel, TestPlay, Daily };
    Kind kind = Kind::SetLevel;
    std::int32_t index = 0;  // SetLevel: the level index within the current set
    std::string name;        // PlayerLevel: the own level's name; Daily: the date, "YYYY-MM-DD"
    std::int64_t day = 0;    // Daily: the date's day number (days since 1970-01-01)
};

class LevelControl : public platform::Component {
public:
    MapName::MapType difficultType = MapName::MapType::Before;  // the set being played
    std::int32_t currentLevel = 0;                              // 0-based index being played
    // Not empty: the play scene plays this level of the player's own (its name in
    // PlayerLevelsFolder()) instead of the set's, and its stars go under its own key.
    std::string playerLevel;
    // Not empty: the play scene plays the daily level of this date ("YYYY-MM-DD") instead of a
    // set's; its stars and best count go under the date, and finishing it counts for the streak.
    std::string dailyDate;

    // The one instance; the first call makes the surviving object "LevelControl" for it
    // (needs a current Runtime).
    static LevelControl* Instance();

    // Last level index of the current set (59 for Before and for any unknown set).
    std::int32_t LastLevel() const;

    // Highest unlocked level index of the current set; a value whose check value does not match,
    // or a negative one, reads as 0.
    std::int32_t nextLevel() const;
    // Stores value (with its check value, flushed at once) only when it is above the stored one.
    void nextLevel(std::int32_t value);

    // Best stars of a level of the current set, 0..3; anything else stored reads as 0.
    std::int32_t ScoreOfLevel(std::int32_t levelnumber) const;
    // Stores score and flushes when it beats the stored best; otherwise nothing.
    void UpdateScoreOfLevel(std::int32_t levelnumber, std::int32_t score);
    // A finished level: unlocks the level after levelnumber (as nextLevel does) and stores score
    // when it beats the stored best (as UpdateScoreOfLevel does), with a single flush, so the
    // file never holds the unlock without the stars.
    void CompleteLevel(std::int32_t levelnumber, std::int32_t score);

    // Fewest moves the player has finished a level of the current set in; 0 when never finished
    // (or when what is stored is not a count above 0).
    std::int32_t BestMovesOfLevel(std::int32_t levelnumber) const;
    // Stores moves (above 0) and flushes when the level has no best yet or moves beats it.
    void UpdateBestMovesOfLevel(std::int32_t levelnumber, std::int32_t moves);

    // Best stars of one of the player's own levels (by name), 0..3; nothing else of the sets'
    // progress is read or written for them.
    std::int32_t ScoreOfPlayerLevel(std::string_view name) const;
    // Stores score and flushes when it beats the stored best of that level; otherwise nothing.
    void CompletePlayerLevel(std::string_view name, std::int32_t score);
    // A renamed own level keeps its records (stars, best count) under the new name; a deleted
    // one leaves none behind (a level pasted later under the same name starts from nothing).
    // Both flush.
    void RenamePlayerLevel(std::string_view from, std::string_view to);
    void ForgetPlayerLevel(std::string_view name);

    // Fewest moves one of the player's own levels (by name) was finished in; 0 when never.
    std::int32_t BestMovesOfPlayerLevel(std::string_view name) const;
    // Stores moves (above 0) and flushes when that own level has no best yet or moves beats it.
    void UpdateBestMovesOfPlayerLevel(std::string_view name, std::int32_t moves);

    // The records of a played level, each kind under its own keys (see PlayedLevel): a finished
    // set level unlocks the next and keeps its stars, an own level keeps its stars, a test play
    // keeps nothing. The best count reads 0 for a test play and its update does nothing.
    void CompletePlayed(const PlayedLevel& level, std::int32_t score);
    std::int32_t BestMovesOfPlayed(const PlayedLevel& level) const;
    void UpdateBestMovesOfPlayed(const PlayedLevel& level, std::int32_t moves);

    // Best stars (0..3) and fewest moves (0: never finished) of the daily level of a date.
    std::int32_t ScoreOfDaily(std::string_view date) const;
    std::int32_t BestMovesOfDaily(std::string_view date) const;
    // A finished daily level of the date whose day number (days since 1970-01-01) is day: keeps
    // better stars and fewer moves, and counts the streak (one more when the last daily finished
    // was the day before, one again after a gap, unchanged on the same day); one flush.
    void CompleteDaily(std::string_view date, std::int64_t day, std::int32_t score, std::int32_t moves);
    // Days in a row the daily level was finished, as of the day number today: 0 when the last
    // one finished was before yesterday (the streak is broken), or never.
    std::int32_t DailyStreak(std::int64_t today) const;

    // The check value of number stored under key on this device; exposed for tests of the rule.
    std::int32_t GenerateCheckcode(std::string_view key, std::int32_t number) const;

    void Awake() override;
    void OnDestroy() override;

private:
    std::int32_t LoadInt(const std::string& key) const;
    void SaveInt(const std::string& key, std::int32_t vaule);
    // SaveInt's two writes without its flush.
    void SetIntWithCode(const std::string& key, std::int32_t vaule);
    // Writes a better score without flushing; false when the stored one is at least as good.
    bool SetBetterScore(std::int32_t levelnumber, std::int32_t score);
    // A best count under key: 0 unless what is stored is a count above 0; stored (flushed) when
    // moves is above 0 and beats it.
    static std::int32_t BestMovesUnder(const std::string& key);
    static void UpdateBestMovesUnder(const std::string& key, std::int32_t moves);
    void CreateHashcodeSeed();

    static LevelControl* _instance;
    std::int32_t hashcode = 0;
};

// The seed of the check value for a device name (FNV-1a over the name's UTF-8 bytes).
std::int32_t HashcodeSeedForDevice(std::string_view deviceName);

}  // namespace tumbrix
