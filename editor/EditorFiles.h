// The map editor's files: which level names it accepts, the free names a new board or a copy of a
// shipped level takes, where a loaded board may be saved back without asking, the Open list (the
// author's own levels and the sets' levels, newest first) and the level edited last. The
// installed editor saves the author's own levels into the player's levels folder, each under its
// own name; run from the repository it saves the sets' levels below Assets/Resources. Relies on
// the level files, the player's levels folder and the preference store; shows nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/MapData.h"
#include "levels/MapName.h"

namespace tumbrix::editor {

// Why `name` cannot be a level name (a folder path below the authoring folder whose parts are
// names My levels would give: SafeLevelName of themselves), or nothing.
std::optional<std::string> NameProblem(const std::string& name);

// The set and index of a catalogue level name ("1-Easy/EasyBoard-0004" -> Easy, 4), or nothing
// when the name is not one MapName::Filename makes (the title board "main", an own level).
std::optional<std::pair<MapName::MapType, std::int32_t>> CatalogueLevelOf(std::string_view name);

// Whether the editor saves into the player's own levels folder (the installed editor).
bool SavesOwnLevels();
// Whether `name` is one of the author's own levels' names: no set folder in it.
bool IsOwnLevelName(const std::string& name);

// The first index of `set` from `from` on that has no level file yet, saved or packaged, and the
// catalogue name of the first such index from 0.
std::int32_t FreeSetIndex(MapName::MapType set, std::int32_t from);
std::string NextFreeSetName(MapName::MapType set);
// A free own name for a new board ("MyLevel-0001") or for a shipped level saved as the author's
// own (its file name and "-copy-0001").
std::string FreeOwnName(const std::string& copyOf = {});

// The authoring file of `name` when it holds `loaded` (so saving there replaces what was opened),
// else empty: a shipped level read from the package that is not the file Save would write.
std::string OwnFileOf(const std::string& name, const MapData& loaded);

// Where Save puts the board named `name` that came from `ownFile` (the file it was loaded from or
// last saved to; empty for none) and whether it came from a level file at all. The rule that no
// level is lost: a file that holds another level is never written unasked, and the installed
// editor keeps shipped levels (and set names) out of the player's folder's set folders.
struct SaveTarget {
    std::string name;             // the level name to save under (a new own name for a copy)
    std::string copiedFrom;       // the shipped level this saves a copy of, else empty
    bool asks = false;            // the file there holds another level: ask before replacing it
    std::string freeName;         // what "Save as" offers then
    std::int32_t freeIndex = -1;  // its index in the set, for a set's name
};
SaveTarget ChooseSaveTarget(const std::string& name, MapName::MapType set, std::int32_t index,
                            const std::string& ownFile, bool fromFile);

// One row of the Open list.
struct OpenEntry {
    std::string name;  // level name, as the editor loads it
    std::string file;  // its file
    bool own = false;  // one of the author's own levels
    std::filesystem::file_time_type time{};
};
// The author's own levels (when the editor saves them) and the sets' levels, newest first, each
// name once: an own level of a set's name (saved by older editors) stands for that name.
std::vector<OpenEntry> ListOpenEntries();

// The level the editor loaded or saved last (empty when none is stored, or when there is no such
// level any more), and storing it.
std::string LastEditedLevel();
void RememberEditedLevel(const std::string& name);

}  // namespace tumbrix::editor
