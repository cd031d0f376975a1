// The player's own levels: the files the installed editor saves into the player's data folder
// (FileManager::DocumentPath("levels"), i.e. ~/.local/share/tumbrix/levels), listed for the "My
// levels" menu, shared and pasted as codes (levels/ShareCode.h), renamed and deleted from the
// list. Reading is strict, as for every outside level file: a file that does not read as a
// playable level is still listed, with the reason in the player's words, and cannot be played
// until it is mended. A bad code is refused with a sentence for the player and nothing is stored.
// Plain files only; no platform, no progress (the progress store keeps the stars).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "levels/MapSavedData.h"

namespace tumbrix {

struct PlayerLevel {
    std::string name;  // path below the folder without ".json", "/"-separated: "Crossing"
    std::string file;  // the file's full path
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t cubeSize = 0;
    std::int32_t optimum = -1;  // fewest rolls from the start; -1 when the goal cannot be reached
    // Empty for a level that can be played; otherwise the localization key of why not, in the
    // player's words ("k_whyNoRoute"), and the developer's words for the log.
    std::string reasonKey;
    std::string problem;

    bool playable() const { return reasonKey.empty(); }
};

// FileManager::DocumentPath("levels").
std::string PlayerLevelsFolder();

// Every level file below folder (".json", any depth), sorted by name. A file that does not read
// as a playable level is listed with its reason (and one log line naming it and the problem). A
// missing folder is an empty list.
std::vector<PlayerLevel> ListPlayerLevels(const std::string& folder);

// ListPlayerLevels kept between calls, so opening My levels, pasting a code and going on to the
// next level stay cheap with thousands of levels. Levels(folder) looks at the folder and its
// folders only: while none of them changed (no file came, went or was replaced, as every save of
// the game and the editor does) the kept list is the answer. When one did, the folder is walked
// again and only the files that came or changed (file, size or time) are read and checked. A file
// written over in place by another program, its folder unchanged, is seen at the folder's next
// change. A folder or file changed within the last second is not trusted to show its next change
// (file times may be as coarse as that), so it is looked at again. The list is what
// ListPlayerLevels would give, in the same order, with one log line per unplayable level when it
// is read. A different folder starts afresh.
class PlayerLevelCache {
public:
    const std::vector<PlayerLevel>& Levels(const std::string& folder);
    // Level files read and checked so far (the work the cache saves).
    std::uint64_t reads() const { return reads_; }

private:
    struct Stamp {
        std::uint64_t device = 0, inode = 0, size = 0;
        std::int64_t seconds = 0, nanoseconds = 0;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    struct Entry {
        Stamp stamp;
        bool settled = false;  // its time was over a second old when it was read
        PlayerLevel level;
    };
    static Stamp StampOf(const std::string& path);
    static Stamp Now();  // the wall clock, as file times are

    std::string folder_;
    std::vector<std::pair<std::string, Stamp>> folders_;  // the folder and those below it, as last walked
    std::vector<Entry> entries_;                          // sorted by level name
    bool settled_ = false;  // every folder's time was over a second old at the last walk
    std::vector<PlayerLevel> levels_;
    std::uint64_t reads_ = 0;
};

// The cache the game's screens share (the main thread's).
PlayerLevelCache& SharedPlayerLevels();

// The first name prefix + "0001", prefix + "0002", ... that has no file in folder: the name an
// own level gets when the editor makes one ("MyLevel-0001") or saves a shipped level as the
// author's own ("EasyBoard-0004-copy-0001"). Own levels lie directly in the folder under such
// names; older ones in set folders ("1-Easy/EasyBoard-0004") keep their place.
std::string FreeOwnLevelName(const std::string& folder, std::string_view prefix);

// Why a level record cannot be played, as a localization key of the player's words; empty when
// it can. ("k_whyDamaged", "k_whyBlock", "k_whyStartOff", "k_whyGoalOff", "k_whyNoRoute",
// "k_whyBadRoute".) A stored route longer than the optimum is allowed.
std::string UnplayableReasonKey(const MapSavedData& record, std::string* problem = nullptr);

// The share code of a level under its name.
std::string LevelCode(const MapSavedData& record, std::string_view name);

struct ImportedLevel {
    enum class Outcome { Added, AlreadyThere, Refused };
    Outcome outcome = Outcome::Refused;
    std::string name;        // the level added, or the one already in the list
    std::string messageKey;  // when refused: the sentence ("k_codeDamaged", "k_levelUnplayable", ...)
    std::string reasonKey;   // with "k_levelUnplayable": why (UnplayableReasonKey)
    std::string problem;     // when refused: the developer's words, for the log
};

// Reads a pasted code (ReadShareCode), checks that its level can be played, and stores it in
// folder (made when missing) under the name the code carries, made unique ("Crossing (2)"); a
// code without a name (made before codes had one) takes "Shared-NNNN", the first free number. A
// level that is already in the folder is not stored twice: the answer names that one.
ImportedLevel ImportLevelCode(std::string_view code, const std::string& folder);

// A name not yet taken in folder for `wanted` (SafeLevelName of it): itself, else with " (2)",
// " (3)" ... after it. Names are compared without regard to ASCII case, as some file systems do.
std::string FreeLevelName(std::string_view wanted, const std::string& folder);

struct RenamedLevel {
    bool ok = false;
    std::string name;        // the level's name now
    std::string messageKey;  // when not ok: "k_nameEmpty", "k_nameTaken" or "k_nameNotStored"
};

// Gives a level a new name (SafeLevelName of `wanted`) in the folder its file is in. Refused
// when nothing is left of the name or another level has it; the same name is no change.
RenamedLevel RenamePlayerLevel(const PlayerLevel& level, std::string_view wanted, const std::string& folder);

// Removes the level's file; false (after a log line) when it cannot be removed.
bool DeletePlayerLevel(const PlayerLevel& level);

}  // namespace tumbrix
