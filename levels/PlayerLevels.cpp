// PlayerLevels: listing the player's level files, pasting share codes into the folder, and
// renaming and deleting levels there.
#include "levels/PlayerLevels.h"

#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/DebugLog.h"
#include "core/ShortestPath.h"
#include "levels/BlockCells.h"
#include "levels/FileManager.h"
#include "levels/LevelCheck.h"
#include "levels/LevelFileError.h"
#include "levels/ShareCode.h"

namespace tumbrix {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSharedPrefix = "Shared-";

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Whether folder holds a level file named `name` (any letter case): the files of one folder.
bool NameTaken(const std::string& folder, std::string_view name) {
    const std::string wanted = Lower(std::string(name) + ".json");
    std::error_code error;
    for (fs::directory_iterator it(folder, error); !error && it != fs::directory_iterator();
         it.increment(error))
        if (Lower(it->path().filename().string()) == wanted) return true;
    return false;
}

}  // namespace

std::string PlayerLevelsFolder() {
    return FileManager::DocumentPath("levels");
}

namespace {

// The player's words for the first problem of an inspected record.
std::string ReasonKey(const MapSavedData& record, const LevelReport& report) {
    if (report.problems.empty()) return {};
    const std::size_t cells =
        static_cast<std::size_t>(record.boardSizeX) * static_cast<std::size_t>(record.boardSizeY);
    if (record.data.size() != cells) return "k_whyDamaged";
    MapData board;
    try {
        board = record.ToMapData();
    } catch (const LevelFileError&) {
        return "k_whyDamaged";
    }
    if (!WhyNotBlockLength(board.cubeSize).empty()) return "k_whyBlock";
    if (!WhyNotOnGround(board, board.cubeStartPosition).empty()) return "k_whyStartOff";
    if (!WhyNotOnGround(board, board.cubeFinalPosition).empty()) return "k_whyGoalOff";
    if (!report.optimum.reachable) return "k_whyNoRoute";
    return "k_whyBadRoute";  // the stored solution does not finish the level
}

}  // namespace

std::string UnplayableReasonKey(const MapSavedData& record, std::string* problem) {
    const LevelReport report = InspectLevel(record, false);
    if (problem && !report.problems.empty()) *problem = report.problems.front();
    return ReasonKey(record, report);
}

namespace {

// Reads and checks the level file at `file`, named `name`.
PlayerLevel ReadPlayerLevel(std::string file, std::string name) {
    PlayerLevel level;
    level.file = std::move(file);
    level.name = std::move(name);
    {
        try {
            const MapSavedData record = FileManager::Load(level.file, false);
            level.width = record.boardSizeX;
            level.height = record.boardSizeY;
            level.cubeSize = record.cubeSize;
            const LevelReport report = InspectLevel(record, false);
            level.reasonKey = ReasonKey(record, report);
            if (!report.problems.empty()) level.problem = report.problems.front();
            level.optimum = report.optimum.reachable ? report.optimum.length : -1;
        } catch (const LevelFileError& e) {
            level.reasonKey = "k_whyDamaged";
            level.problem = e.Problem();
        }
        if (!level.playable())
            DebugLog("Levels: my level \"" + level.file + "\" cannot be played: " + level.problem);
    }
    return level;
}

// Each level file below folder with its name, in the order of the walk.
template <typename Visit>
void WalkLevelFiles(const std::string& folder, Visit visit) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) return;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::path& path = it->path();
        if (path.extension() != ".json" || !it->is_regular_file(error)) continue;
        visit(path.string(), path.lexically_relative(folder).replace_extension().generic_string());
    }
    if (error) DebugLog("Levels: cannot list all of \"" + folder + "\": " + error.message());
}

}  // namespace

std::vector<PlayerLevel> ListPlayerLevels(const std::string& folder) {
    std::vector<PlayerLevel> levels;
    WalkLevelFiles(folder, [&](std::string file, std::string name) {
        levels.push_back(ReadPlayerLevel(std::move(file), std::move(name)));
    });
    std::sort(levels.begin(), levels.end(),
              [](const PlayerLevel& a, const PlayerLevel& b) { return a.name < b.name; });
    return levels;
}

PlayerLevelCache::Stamp PlayerLevelCache::StampOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return Stamp{};
    return Stamp{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                 static_cast<std::uint64_t>(info.st_size), static_cast<std::int64_t>(info.st_mtim.tv_sec),
                 static_cast<std::int64_t>(info.st_mtim.tv_nsec)};
}

PlayerLevelCache::Stamp PlayerLevelCache::Now() {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    Stamp stamp;
    stamp.seconds = static_cast<std::int64_t>(now.tv_sec);
    stamp.nanoseconds = static_cast<std::int64_t>(now.tv_nsec);
    return stamp;
}

const std::vector<PlayerLevel>& PlayerLevelCache::Levels(const std::string& folder) {
    if (folder != folder_) {
        folder_ = folder;
        folders_.clear();
        entries_.clear();
        levels_.clear();
    } else if (settled_ && std::all_of(folders_.begin(), folders_.end(), [](const auto& known) {
                   return StampOf(known.first) == known.second;
               })) {
        return levels_;  // nothing came, went or was replaced
    }
    // The folders' times are taken before the walk, so a change during it is seen next time.
    const Stamp now = Now();
    const auto settled = [&](const Stamp& stamp) {
        return stamp.seconds + 1 < now.seconds ||
               (stamp.seconds + 1 == now.seconds && stamp.nanoseconds < now.nanoseconds);
    };
    std::vector<std::pair<std::string, Stamp>> folders;
    std::error_code error;
    if (fs::is_directory(folder, error)) {
        folders.emplace_back(folder, StampOf(folder));
        fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
        for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            std::error_code typeError;
            if (it->is_directory(typeError))
                folders.emplace_back(it->path().string(), StampOf(it->path().string()));
        }
    }
    std::vector<Entry> found;
    found.reserve(entries_.size());
    WalkLevelFiles(folder, [&](std::string file, std::string name) {
        const Stamp stamp = StampOf(file);
        found.push_back(Entry{stamp, false, PlayerLevel{}});
        found.back().level.file = std::move(file);
        found.back().level.name = std::move(name);
    });
    std::sort(found.begin(), found.end(),
              [](const Entry& a, const Entry& b) { return a.level.name < b.level.name; });
    // Both lists are sorted by name: what is unchanged is taken over, the rest read afresh.
    auto old = entries_.begin();
    for (Entry& entry : found) {
        while (old != entries_.end() && old->level.name < entry.level.name) ++old;
        entry.settled = settled(entry.stamp);
        if (old != entries_.end() && old->level.name == entry.level.name && old->stamp == entry.stamp &&
            old->settled && old->stamp != Stamp{}) {
            entry.level = std::move(old->level);
        } else {
            entry.level = ReadPlayerLevel(std::move(entry.level.file), std::move(entry.level.name));
            ++reads_;
        }
    }
    entries_ = std::move(found);
    folders_ = std::move(folders);
    settled_ = !folders_.empty() && std::all_of(folders_.begin(), folders_.end(),
                                                [&](const auto& known) { return settled(known.second); });
    levels_.clear();
    levels_.reserve(entries_.size());
    for (const Entry& entry : entries_) levels_.push_back(entry.level);
    return levels_;
}

PlayerLevelCache& SharedPlayerLevels() {
    static PlayerLevelCache cache;
    return cache;
}

std::string FreeOwnLevelName(const std::string& folder, std::string_view prefix) {
    std::error_code error;
    for (int number = 1;; ++number) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%04d", number);
        std::string name = std::string(prefix) + digits;
        if (!fs::exists(FileManager::AddPath(folder, name + ".json"), error)) return name;
    }
}

std::string LevelCode(const MapSavedData& record, std::string_view name) {
    return MakeShareCode(record, name);
}

std::string FreeLevelName(std::string_view wanted, const std::string& folder) {
    const std::string base = SafeLevelName(wanted);
    if (!NameTaken(folder, base)) return base;
    for (int n = 2;; ++n) {
        const std::string candidate = base + " (" + std::to_string(n) + ")";
        if (!NameTaken(folder, candidate)) return candidate;
    }
}

ImportedLevel ImportLevelCode(std::string_view code, const std::string& folder) {
    ImportedLevel result;
    const DecodedCode decoded = ReadShareCode(code);
    if (decoded.fault != CodeFault::None) {
        result.messageKey = CodeFaultKey(decoded.fault);
        result.problem = decoded.problem;
        return result;
    }
    result.reasonKey = UnplayableReasonKey(decoded.record, &result.problem);
    if (!result.reasonKey.empty()) {
        result.messageKey = "k_levelUnplayable";
        return result;
    }

    std::error_code error;
    fs::create_directories(folder, error);
    // The same level already there (shared twice): point at it instead of a second copy.
    for (const PlayerLevel& level : ListPlayerLevels(folder)) {
        try {
            if (FileManager::Load(level.file, false) == decoded.record) {
                result.outcome = ImportedLevel::Outcome::AlreadyThere;
                result.name = level.name;
                return result;
            }
        } catch (const LevelFileError&) {
        }
    }
    std::string name;
    if (!decoded.name.empty()) {
        name = FreeLevelName(decoded.name, folder);
    } else {
        for (int number = 1; number <= 9999 && name.empty(); ++number) {
            char numbered[32];
            std::snprintf(numbered, sizeof numbered, "%.*s%04d", static_cast<int>(kSharedPrefix.size()),
                          kSharedPrefix.data(), number);
            if (!NameTaken(folder, numbered)) name = numbered;
        }
        if (name.empty()) name = FreeLevelName("Shared", folder);
    }
    try {
        FileManager::Save(decoded.record, FileManager::AddPath(folder, name + ".json"), false);
    } catch (const LevelFileError& e) {
        result.messageKey = "k_codeNotStored";
        result.problem = e.Problem();
        return result;
    }
    result.outcome = ImportedLevel::Outcome::Added;
    result.name = name;
    return result;
}

RenamedLevel RenamePlayerLevel(const PlayerLevel& level, std::string_view wanted, const std::string& folder) {
    RenamedLevel result;
    const std::string safe = SafeLevelName(wanted);
    if (safe.empty()) {
        result.messageKey = "k_nameEmpty";
        return result;
    }
    const fs::path from(level.file);
    const fs::path to = from.parent_path() / (safe + ".json");
    const std::string newName = to.lexically_relative(folder).replace_extension().generic_string();
    if (newName == level.name) {
        result.ok = true;
        result.name = newName;
        return result;
    }
    // Another level of that name (only the letter case differing is this level itself).
    if (Lower(newName) != Lower(level.name) && NameTaken(from.parent_path().string(), safe)) {
        result.messageKey = "k_nameTaken";
        return result;
    }
    std::error_code error;
    fs::rename(from, to, error);
    if (error) {
        DebugLog("Levels: cannot rename \"" + level.file + "\" to \"" + to.string() +
                 "\": " + error.message());
        result.messageKey = "k_nameNotStored";
        return result;
    }
    result.ok = true;
    result.name = newName;
    return result;
}

bool DeletePlayerLevel(const PlayerLevel& level) {
    std::error_code error;
    if (fs::remove(level.file, error) && !error) return true;
    DebugLog("Levels: cannot delete \"" + level.file + "\": " + (error ? error.message() : "no such file"));
    return false;
}

}  // namespace tumbrix
