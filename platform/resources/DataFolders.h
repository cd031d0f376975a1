// Where the programs find their data folders ("Resources": level files and the localization
// table; "Generated": the sounds and pictures made at build time) without being told: beside the
// program (the build tree), then relative to it (an installed bin/ next to share/tumbrix/), then
// the XDG data folders. Pure std::filesystem; the environment is read in one function so that the
// order itself is tested on made-up layouts. It does not check what is inside a folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The facts a lookup depends on.
struct DataSearch {
    std::filesystem::path programFolder;  // folder of the running program
    std::string xdgDataHome;              // $XDG_DATA_HOME; empty: $HOME/.local/share
    std::string xdgDataDirs;              // $XDG_DATA_DIRS; empty: /usr/local/share:/usr/share
    std::string home;                     // $HOME
};

// The running program's folder (/proc/self/exe) and the XDG variables of this process.
DataSearch DataSearchFromEnvironment();

// The folders that may hold data folder `name`, in the order they are tried.
std::vector<std::filesystem::path> DataFolderCandidates(const DataSearch& search, std::string_view name);

struct DataFolderLookup {
    std::optional<std::filesystem::path> found;  // the first candidate that is a folder
    std::vector<std::filesystem::path> looked;   // every candidate, in order
};
DataFolderLookup FindDataFolder(const DataSearch& search, std::string_view name);

// One line for a failed lookup that names every place looked at.
std::string MissingDataFolderLine(std::string_view program, std::string_view name,
                                  const std::vector<std::filesystem::path>& looked);

// The player's own data folder for this game: $XDG_DATA_HOME/tumbrix (default
// $HOME/.local/share/tumbrix); empty when neither variable is set.
std::filesystem::path UserDataFolder(const DataSearch& search);

}  // namespace platform
