// PlayerLevels: listing the player's level files and reading and writing share codes.
#include "levels/PlayerLevels.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "core/DebugLog.h"
#include "core/ShortestPath.h"
#include "levels/FileManager.h"
#include "levels/LevelCheck.h"
#include "levels/LevelFileError.h"
#include "levels/LevelText.h"

namespace tumbrix {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSharedPrefix = "Shared-";
// Enough for the largest level file the reader takes, in hex.
constexpr std::size_t kMaxCodeChars = 2 * kMaxLevelTextBytes;

std::string WithoutSpace(std::string_view code) {
    std::string kept;
    kept.reserve(std::min(code.size(), kMaxCodeChars + 1));
    for (const char c : code) {
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        kept.push_back(c);
        if (kept.size() > kMaxCodeChars) break;
    }
    return kept;
}

}  // namespace

std::string PlayerLevelsFolder() {
    return FileManager::DocumentPath("levels");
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
            const LevelReport report = InspectLevel(record, false);
            if (!report.problems.empty()) {
                DebugLog("Levels: my level \"" + level.file + "\" left out: " + report.problems.front());
                continue;
            }
            level.width = record.boardSizeX;
            level.height = record.boardSizeY;
            level.cubeSize = record.cubeSize;
            level.optimum = report.optimum.reachable ? report.optimum.length : -1;
        } catch (const LevelFileError& e) {
            DebugLog("Levels: my level \"" + level.file + "\" left out: " + e.Problem());
            continue;
        }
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

std::string LevelCode(const MapSavedData& record) {
    return FileManager::ConvertTextToHex(WriteLevelText(record));
}

ImportedLevel ImportLevelCode(std::string_view code, const std::string& folder) {
    ImportedLevel result;
    const std::string hex = WithoutSpace(code);
    if (hex.empty()) {
        result.message = "the clipboard holds no level code";
        return result;
    }
    if (hex.size() > kMaxCodeChars) {
        result.message = "the code is too long for a level";
        return result;
    }
    MapSavedData record;
    try {
        record = ParseLevelText(FileManager::ConverHexToText(hex), "the level code");
    } catch (const std::invalid_argument&) {
        result.message = "this is not a level code (it must be hexadecimal digits only)";
        return result;
    } catch (const LevelFileError& e) {
        result.message = "the code is not a level: " + e.Problem();
        return result;
    }
    const LevelReport report = InspectLevel(record, false);
    if (!report.problems.empty()) {
        result.message = "the level cannot be played: " + report.problems.front();
        return result;
    }

    std::error_code error;
    fs::create_directories(folder, error);
    // The same level already there (shared twice): point at it instead of a second copy.
    for (const PlayerLevel& level : ListPlayerLevels(folder)) {
        try {
            if (FileManager::Load(level.file, false) == record) {
                result.ok = true;
                result.name = level.name;
                return result;
            }
        } catch (const LevelFileError&) {
        }
    }
    for (int number = 1; number <= 9999; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "%.*s%04d", static_cast<int>(kSharedPrefix.size()),
                      kSharedPrefix.data(), number);
        const std::string file = FileManager::AddPath(folder, std::string(name) + ".json");
        if (fs::exists(file, error)) continue;
        try {
            FileManager::Save(record, file, false);
        } catch (const LevelFileError& e) {
            result.message = "the level could not be stored: " + e.Problem();
            return result;
        }
        result.ok = true;
        result.name = name;
        return result;
    }
    result.message = "there are already 9999 shared levels in " + folder;
    return result;
}

}  // namespace tumbrix
