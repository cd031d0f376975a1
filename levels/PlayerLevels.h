// The player's own levels: the files the installed editor saves into the player's data folder
// (FileManager::DocumentPath("levels"), i.e. ~/.local/share/tumbrix/levels), listed for the "My
// levels" menu, and the share code that carries a level as text (the hexadecimal form of its
// level file). Reading is strict, as for every outside level file: a broken file is left out of
// the list with one log line, a bad code is refused with a message and nothing is stored.
// Plain files only; no platform, no progress (the progress store keeps the stars).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "levels/MapSavedData.h"

namespace tumbrix {

struct PlayerLevel {
    std::string name;  // path below the folder without ".json", "/"-separated: "Shared-0001"
    std::string file;  // the file's full path
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t cubeSize = 0;
    std::int32_t optimum = -1;  // fewest rolls from the start; -1 when the goal cannot be reached
};

// FileManager::DocumentPath("levels").
std::string PlayerLevelsFolder();

// Every level file below folder (".json", any depth), sorted by name. A file that does not read
// as a playable level is left out after one log line naming it and the problem. A missing folder
// is an empty list.
std::vector<PlayerLevel> ListPlayerLevels(const std::string& folder);

// The first name prefix + "0001", prefix + "0002", ... that has no file in folder: the name an
// own level gets when the editor makes one ("MyLevel-0001") or saves a shipped level as the
// author's own ("EasyBoard-0004-copy-0001"). Own levels lie directly in the folder under such
// names; older ones in set folders ("1-Easy/EasyBoard-0004") keep their place.
std::string FreeOwnLevelName(const std::string& folder, std::string_view prefix);

// The share code of a level: its level-file text as hexadecimal (FileManager's encoding).
std::string LevelCode(const MapSavedData& record);

struct ImportedLevel {
    bool ok = false;
    std::string name;     // the new level's name in the folder, when ok
    std::string message;  // what was wrong, when not ok
};

// Reads a pasted code (white space around and inside it is ignored), checks it as
// `tumbrix-levels check` checks a file (a stored route longer than the optimum is allowed), and
// stores it in folder (made when missing) as "Shared-NNNN.json" with the first free number. A
// code that is the same level as one already in the folder is not stored twice: the answer
// names that one.
ImportedLevel ImportLevelCode(std::string_view code, const std::string& folder);

}  // namespace tumbrix
