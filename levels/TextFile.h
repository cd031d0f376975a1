// Internal to the levels library: reads a whole level file with the size limit checked on the
// file before anything is read, so a huge file is never loaded into memory.
#pragma once

#include <optional>
#include <string>

namespace tumbrix {

// The file's text; nothing when path is not a regular file. Throws LevelFileError naming source
// when the file is over kMaxLevelTextBytes or cannot be read.
std::optional<std::string> ReadLevelTextFile(const std::string& path, const std::string& source);

}  // namespace tumbrix
