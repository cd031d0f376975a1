// Where the packaged level texts come from: a resource root folder plus a replaceable reader, so
// the engine's resource system can plug in later without the levels library depending on it.
// Resource paths have no extension and use "/"; a path with a ".." component, a leading "/" or a
// backslash is refused (logged, treated as missing) so a level name cannot leave the folder.
// Global settings for the one game thread: set them at start-up, not while levels are read.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tumbrix {

// Returns the text of a resource (path without extension), or nothing when there is no such text
// resource. May throw LevelFileError for a resource that exists but cannot be read.
using ResourceTextReader = std::function<std::optional<std::string>(const std::string& resourcePath)>;

// The folder the default reader reads from. Until set, it is the "Resources" folder beside the
// running program (<folder of the executable>/Resources, which the build links to Assets/Resources).
// An empty folder returns to that default.
void SetResourceRoot(std::string folder);
std::string ResourceRoot();
std::string DefaultResourceRoot();

// Replaces the reader; an empty function returns to the default (ResourceRoot()/<path>.json, read
// only when it is a regular file no larger than kMaxLevelTextBytes). Returns the previous reader
// (empty when it was the default).
ResourceTextReader SetResourceTextReader(ResourceTextReader reader);

// A folder whose level files win over the packaged ones of the same name (the installed editor
// opens the player's own copy of a level it saved); empty, the default: none.
void SetResourceOverlay(std::string folder);

// Whether a resource path may be looked up: not empty, no leading "/", no backslash, no ".."
// component.
bool IsSafeResourcePath(std::string_view resourcePath);

// The text of a resource through the current reader; an unsafe path gives nothing and one line
// on the debug log.
std::optional<std::string> ReadResourceText(const std::string& resourcePath);

}  // namespace tumbrix
