// The resource seam of the levels library: root folder, default file reader, path checks.
// Relies on /proc/self/exe to find the program's folder (Linux); falls back to a "Resources"
// folder in the working folder when that cannot be read.
#include "levels/ResourceText.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/DebugLog.h"
#include "levels/LevelFileError.h"
#include "levels/TextFile.h"

namespace tumbrix {
namespace {

// Finds a level's text by asking an ordered list of places: the overlay folder first, then the
// installed reader or, when none is installed, a file below the resource root. The settings behind
// this sit in function-local statics reached through small accessors, so each is built on first
// use. A lookup starts with the path check, because the path is later joined to a folder exactly
// as it was given.
std::string& ExplicitRoot() {
    static std::string root;
    return root;
}

std::string& Overlay() {
    static std::string folder;
    return folder;
}

ResourceTextReader& CustomReader() {
    static ResourceTextReader reader;
    return reader;
}

std::optional<std::string> DefaultReader(const std::string& resourcePath) {
    // The extension is added to the string, not set on the path, so a dot inside a name survives:
    // "a/b.c" becomes "a/b.c.json".
    const std::filesystem::path file = std::filesystem::path(ResourceRoot()) / (resourcePath + ".json");
    return ReadLevelTextFile(file.string(), file.string());
}

}  // namespace

void SetResourceRoot(std::string folder) {
    ExplicitRoot() = std::move(folder);
}

std::string DefaultResourceRoot() {
    std::error_code error;
    // With the error_code argument a failed read is reported in `error` instead of thrown, which
    // lets the fallback below run.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || program.empty()) return "Resources";
    return (program.parent_path() / "Resources").string();
}

std::string ResourceRoot() {
    // The explicit root is looked at on every call, so setting or emptying it takes effect at
    // once; the default is worked out once and kept.
    if (!ExplicitRoot().empty()) return ExplicitRoot();
    static const std::string besideProgram = DefaultResourceRoot();
    return besideProgram;
}

void SetResourceOverlay(std::string folder) {
    Overlay() = std::move(folder);
}

ResourceTextReader SetResourceTextReader(ResourceTextReader reader) {
    return std::exchange(CustomReader(), std::move(reader));
}

bool IsSafeResourcePath(std::string_view resourcePath) {
    if (resourcePath.empty() || resourcePath.front() == '/') return false;
    if (resourcePath.find('\\') != std::string_view::npos) return false;
    std::size_t start = 0;
    // Compares whole components, so "a..b" passes while "a/.." is refused: the first pass takes
    // "a" (0 to 1), the second ".." (2 to 4). A missing slash gives npos, which min turns into the
    // path's end, and start then moves past the size and ends the loop.
    while (start <= resourcePath.size()) {
        const std::size_t end = std::min(resourcePath.find('/', start), resourcePath.size());
        if (resourcePath.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> ReadResourceText(const std::string& resourcePath) {
    if (!IsSafeResourcePath(resourcePath)) {
        DebugLog("Levels: refused resource path \"" + resourcePath +
                 "\" (empty, absolute, backslash or \"..\")");
        return std::nullopt;
    }
    if (!Overlay().empty()) {
        const std::filesystem::path own = std::filesystem::path(Overlay()) / (resourcePath + ".json");
        // Only an absent overlay file falls through to the packaged text. One that exists but is
        // too large or unreadable throws, and the packaged copy is not tried.
        if (std::optional<std::string> text = ReadLevelTextFile(own.string(), own.string())) return text;
    }
    if (CustomReader()) return CustomReader()(resourcePath);
    return DefaultReader(resourcePath);
}

}  // namespace tumbrix
