// PlayerLevels: listing the player's level files, pasting share codes into the folder, and
// renaming and deleting levels there.
#include "levels/PlayerLevels.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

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

std::vector<PlayerLevel> ListPlayerLevels(const std::string& folder) {
    std::vector<PlayerLevel> levels;
    std::error_code error;
    if (!fs::is_directory(folder, error)) return levels;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::path& path = it->path();
        if (path.extension() != ".json" || !it->is_regular_file(error)) continue;
        PlayerLevel level;
        level.file = path.string();
        level.name = path.lexically_relative(folder).replace_extension().generic_string();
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
        levels.push_back(std::move(level));
    }
    if (error) DebugLog("Levels: cannot list all of \"" + folder + "\": " + error.message());
    std::sort(levels.begin(), levels.end(),
              [](const PlayerLevel& a, const PlayerLevel& b) { return a.name < b.name; });
    return levels;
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
