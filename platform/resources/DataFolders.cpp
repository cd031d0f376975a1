// DataFolders: the lookup order of the data folders and the one environment read behind it.
#include "platform/resources/DataFolders.h"

#include <cstdlib>

namespace platform {
namespace {

// Turns the program's location and a few environment variables into an ordered list of candidate
// folders, then picks the first that exists. DataSearchFromEnvironment fills a DataSearch; the
// other functions work from the values they are given, and only FindDataFolder touches the disk.
// DataHome serves both the candidate list and UserDataFolder, so the two agree on the player's
// folder.
constexpr std::string_view kGameFolder = "tumbrix";

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// A colon-separated list; XDG says relative entries are to be ignored.
std::vector<std::filesystem::path> AbsoluteEntries(std::string_view list) {
    std::vector<std::filesystem::path> entries;
    std::size_t start = 0;
    // With <= an empty list still makes one pass, and its empty entry is dropped as not absolute.
    // "/a:b:/c" yields "/a" and "/c"; the last end is the list's size, so start moves past it and
    // the loop stops.
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        const std::filesystem::path entry(std::string(list.substr(start, end - start)));
        if (entry.is_absolute()) entries.push_back(entry);
        start = end + 1;
    }
    return entries;
}

// A relative XDG_DATA_HOME counts as unset, just like an empty one, and falls through to HOME. An
// empty result means there is no such folder, and callers test for it.
std::filesystem::path DataHome(const DataSearch& search) {
    const std::filesystem::path home(search.xdgDataHome);
    if (home.is_absolute()) return home;
    if (!search.home.empty()) return std::filesystem::path(search.home) / ".local/share";
    return {};
}

}  // namespace

DataSearch DataSearchFromEnvironment() {
    DataSearch search;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read, the working directory stands in for the program's folder.
    search.programFolder = ec ? std::filesystem::current_path(ec) : exe.parent_path();
    search.xdgDataHome = Env("XDG_DATA_HOME");
    search.xdgDataDirs = Env("XDG_DATA_DIRS");
    search.home = Env("HOME");
    return search;
}

std::vector<std::filesystem::path> DataFolderCandidates(const DataSearch& search, std::string_view name) {
    const std::string folder(name);
    std::vector<std::filesystem::path> candidates;
    candidates.push_back(search.programFolder / folder);
    // A program in /opt/game/bin looks in /opt/game/share/tumbrix. The ".." is folded as text
    // only, without consulting the disk or following links.
    candidates.push_back((search.programFolder / ".." / "share" / kGameFolder / folder).lexically_normal());
    if (const std::filesystem::path home = DataHome(search); !home.empty())
        candidates.push_back(home / kGameFolder / folder);
    std::vector<std::filesystem::path> dirs = AbsoluteEntries(search.xdgDataDirs);
    // The defaults also apply when the variable is set but holds no absolute entry.
    if (dirs.empty()) dirs = {"/usr/local/share", "/usr/share"};
    for (const std::filesystem::path& dir : dirs) candidates.push_back(dir / kGameFolder / folder);
    return candidates;
}

DataFolderLookup FindDataFolder(const DataSearch& search, std::string_view name) {
    DataFolderLookup lookup;
    lookup.looked = DataFolderCandidates(search, name);
    for (const std::filesystem::path& candidate : lookup.looked) {
        // With an error code, a candidate that cannot be examined counts as absent instead of
        // throwing, and the search goes on.
        std::error_code ec;
        if (std::filesystem::is_directory(candidate, ec)) {
            lookup.found = candidate;
            break;
        }
    }
    return lookup;
}

std::string MissingDataFolderLine(std::string_view program, std::string_view name,
                                  const std::vector<std::filesystem::path>& looked) {
    std::string line = std::string(program) + ": no \"" + std::string(name) + "\" data folder; looked in ";
    for (std::size_t i = 0; i < looked.size(); ++i) line += (i ? ", " : "") + looked[i].string();
    return line;
}

std::filesystem::path UserDataFolder(const DataSearch& search) {
    const std::filesystem::path home = DataHome(search);
    return home.empty() ? home : home / kGameFolder;
}

}  // namespace platform
