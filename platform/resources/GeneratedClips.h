// The generated sounds and music a backend preloads during the loading scene: every clip in the
// generated folder's Music and Sounds (".wav" or ".ogg") by clip name ("Sounds/roll-a").
// Reads the folder only; loads nothing.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// The clip names below generatedRoot, sorted so that the last is the first to load (the backend
// takes them from the back, one a frame). A missing folder gives no names.
std::vector<std::string> GeneratedClipsToPreload(const std::filesystem::path& generatedRoot);

}  // namespace platform
