// The map editor's files: see EditorFiles.h.
#include "editor/EditorFiles.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <system_error>

#include "core/DebugLog.h"
#include "levels/FileManager.h"
#include "levels/LevelFileError.h"
#include "levels/PlayerLevels.h"
#include "levels/ResourceText.h"
#include "levels/ShareCode.h"
#include "platform/store/PreferenceStore.h"

namespace tumbrix::editor {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLastLevelKey = "EditorLastLevel";

bool SameFolder(const std::string& a, const std::string& b) {
    std::error_code ec;
    return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}

bool SameFile(const std::string& a, const std::string& b) {
    return !a.empty() && !b.empty() && SameFolder(a, b);
}

// Every level file below `folder` whose name passes `keep`, named relative to the folder.
void AddFiles(std::vector<OpenEntry>& out, const std::string& folder, bool own, std::set<std::string>& seen) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path& path = it->path();
        if (path.extension() != ".json" || !it->is_regular_file(ec)) continue;
        OpenEntry entry;
        entry.name = path.lexically_relative(folder).replace_extension().generic_string();
        if (NameProblem(entry.name)) continue;             // a stray file the editor could not save back
        if (!own && IsOwnLevelName(entry.name)) continue;  // the title board and the like
        if (!seen.insert(entry.name).second) continue;
        entry.file = path.string();
        entry.own = own;
        entry.time = it->last_write_time(ec);
        out.push_back(std::move(entry));
    }
}

}  // namespace

std::optional<std::string> NameProblem(const std::string& name) {
    if (name.empty()) return "the name is empty";
    if (name.size() > 120) return "the name is longer than 120 characters";
    if (name.front() == '/' || name.back() == '/') return "the name must not start or end with /";
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return "\"" + name + "\" has an empty or dotted folder";
        // The same rule as a name given in My levels, so a level renamed there ("Bridge Walk")
        // opens and saves here under that name.
        if (SafeLevelName(part) != part)
            return "\"" + name +
                   "\" is not a file name: no \\ : * ? \" < > |, no spaces at either end, "
                   "at most " +
                   std::to_string(kMaxLevelNameChars) + " characters a part";
        start = end + 1;
    }
    return std::nullopt;
}

std::optional<std::pair<MapName::MapType, std::int32_t>> CatalogueLevelOf(std::string_view name) {
    for (int set = 0; set <= 4; ++set) {
        const auto type = static_cast<MapName::MapType>(set);
        std::string stem = MapName::Filename(type, 0);
        stem.resize(stem.size() - 4);  // the four zeros of index 0
        if (name.size() < stem.size() + 4 || name.substr(0, stem.size()) != stem) continue;
        const std::string_view digits = name.substr(stem.size());
        std::int32_t index = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        if (ec != std::errc{} || end != digits.data() + digits.size() || index < 0) continue;
        if (MapName::Filename(type, index) == name) return std::make_pair(type, index);
    }
    return std::nullopt;
}

bool SavesOwnLevels() {
    return FileManager::MakesAuthoringFolders() &&
           SameFolder(FileManager::AuthoringFolder(), PlayerLevelsFolder());
}

bool IsOwnLevelName(const std::string& name) {
    return name.find('/') == std::string::npos;
}

std::int32_t FreeSetIndex(MapName::MapType set, std::int32_t from) {
    std::error_code ec;
    for (std::int32_t i = std::max<std::int32_t>(from, 0);; ++i) {
        const std::string name = MapName::Filename(set, i);
        // Free where it is saved and among the packaged levels alike.
        if (!fs::exists(FileManager::AuthoringPath(name), ec) &&
            !fs::exists(ResourceRoot() + "/" + name + ".json", ec))
            return i;
    }
}

std::string NextFreeSetName(MapName::MapType set) {
    return MapName::Filename(set, FreeSetIndex(set, 0));
}

std::string FreeOwnName(const std::string& copyOf) {
    const std::string stem = copyOf.empty() ? std::string() : fs::path(copyOf).filename().string();
    return FreeOwnLevelName(FileManager::AuthoringFolder(), stem.empty() ? "MyLevel-" : stem + "-copy-");
}

std::string OwnFileOf(const std::string& name, const MapData& loaded) {
    const std::string file = FileManager::AuthoringPath(name);
    if (!FileManager::isFileExit(file)) return {};
    try {
        if (FileManager::Load(file, false).ToMapData() == loaded) return file;
    } catch (const LevelFileError&) {
    }
    return {};
}

SaveTarget ChooseSaveTarget(const std::string& name, MapName::MapType set, std::int32_t index,
                            const std::string& ownFile, bool fromFile) {
    SaveTarget target;
    target.name = name;
    if (SavesOwnLevels() && !IsOwnLevelName(name) && !SameFile(ownFile, FileManager::AuthoringPath(name))) {
        // A shipped level becomes the author's own copy; a new board under a set's name, an own level.
        target.name = fromFile ? FreeOwnName(name) : FreeOwnName();
        if (fromFile) target.copiedFrom = name;
    }
    const std::string path = FileManager::AuthoringPath(target.name);
    target.asks = FileManager::isFileExit(path) && !SameFile(ownFile, path);
    if (target.asks) {
        if (SavesOwnLevels()) {
            target.freeName = FreeOwnName();
        } else {
            target.freeIndex = FreeSetIndex(set, index);
            target.freeName = MapName::Filename(set, target.freeIndex);
        }
    }
    return target;
}

std::vector<OpenEntry> ListOpenEntries() {
    std::vector<OpenEntry> entries;
    std::set<std::string> seen;
    if (SavesOwnLevels()) AddFiles(entries, FileManager::AuthoringFolder(), true, seen);
    AddFiles(entries, ResourceRoot(), false, seen);
    if (!SavesOwnLevels() && !SameFolder(FileManager::AuthoringFolder(), ResourceRoot()))
        AddFiles(entries, FileManager::AuthoringFolder(), false, seen);
    std::stable_sort(entries.begin(), entries.end(), [](const OpenEntry& a, const OpenEntry& b) {
        return a.time != b.time ? a.time > b.time : a.name < b.name;
    });
    return entries;
}

std::string LastEditedLevel() {
    if (!platform::PreferenceStore::IsInstalled()) return {};
    std::string name = platform::PreferenceStore::Current().GetString(kLastLevelKey);
    if (!name.empty() && NameProblem(name)) {
        DebugLog("Editor: the stored last level \"" + name + "\" is not a level name; it is not opened");
        return {};
    }
    // Gone since, or the other editor's (an own level, and this one saves the sets'): not opened.
    if (name.empty() || FileManager::isFileExit(FileManager::AuthoringPath(name))) return name;
    try {
        if (!ReadResourceText(name).has_value()) return {};
    } catch (const LevelFileError&) {
        // There but broken: opened, and the editor says what is wrong with it.
    }
    return name;
}

void RememberEditedLevel(const std::string& name) {
    if (!platform::PreferenceStore::IsInstalled() || NameProblem(name)) return;
    platform::PreferenceStore& store = platform::PreferenceStore::Current();
    if (store.GetString(kLastLevelKey) == name) return;
    store.SetString(kLastLevelKey, name);
    store.Flush();
}

}  // namespace tumbrix::editor
