// Resources: path checks, extension lookup under the root, and bounded reads.
// Relies on std::filesystem and /proc/self/exe (Linux) to find the folder beside the program.
#include "platform/resources/Resources.h"

#include <array>
#include <fstream>

#include "platform/runtime/Assert.h"
#include "platform/runtime/Log.h"

namespace platform {
namespace {

// Maps resource names to files under a root folder and reads them whole. ReadText and ReadBytes
// both go through ReadFile, which relies on Locate, and Locate refuses bad paths before it touches
// the disk. Failures come back as an empty optional, with a log line for all but a plain miss.
// This pointer is the installed instance; it is not owned, so the object must outlive the
// ResourcesScope that set it.
Resources* g_current = nullptr;

constexpr std::array<std::string_view, 2> kText = {".json", ".txt"};
constexpr std::array<std::string_view, 2> kSprite = {".png", ".jpg"};
constexpr std::array<std::string_view, 2> kClip = {".wav", ".ogg"};
constexpr std::array<std::string_view, 7> kAny = {".json", ".txt", ".png", ".jpg", ".wav", ".ogg", ".bytes"};

void LogLine(std::string_view path, const std::string& what) {
    Log("Resources", "[" + std::string(path) + "] " + what);
}

// Why a path is refused, or nullptr when it is fine.
const char* Refusal(std::string_view path) {
    if (path.empty()) return "empty resource path";
    if (path.front() == '/') return "absolute resource path";
    if (path.find('\\') != std::string_view::npos) return "backslash in resource path";
    if (path.find('\0') != std::string_view::npos) return "NUL in resource path";
    std::size_t start = 0;
    // Compares whole components, so "a/../b" is refused while "a..b" passes. Each pass moves start
    // beyond the separator; after the last component it exceeds the size and the loop ends.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") return "\"..\" in resource path";
        start = end + 1;
    }
    return nullptr;
}

bool IsRegularFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

}  // namespace

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {
    std::error_code ec;
    // Only logs: the object is still built and usable, and lookups test the disk each time rather
    // than remembering this result.
    if (!std::filesystem::is_directory(root_, ec))
        LogLine(root_.string(), "Resource folder not found; every resource will be missing");
}

std::filesystem::path Resources::BesideExecutable() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Without the link, the folder is taken relative to the working directory.
    if (ec) return std::filesystem::path("Resources");
    return exe.parent_path() / "Resources";
}

Resources& Resources::Current() {
    TUMBRIX_ASSERT(g_current != nullptr, "Resources::Current() used but no backend installed resources");
    return *g_current;
}

bool Resources::IsInstalled() {
    return g_current != nullptr;
}

bool Resources::IsSafePath(std::string_view path) {
    return Refusal(path) == nullptr;
}

std::span<const std::string_view> Resources::Extensions(ResourceKind kind) {
    switch (kind) {
        case ResourceKind::Text:
            return kText;
        case ResourceKind::Sprite:
            return kSprite;
        case ResourceKind::Clip:
            return kClip;
        case ResourceKind::Any:
            // Any leaves the switch for the return below, which also gives a value outside the
            // enum a defined result.
            break;
    }
    return kAny;
}

std::optional<std::filesystem::path> Resources::Locate(std::string_view path, ResourceKind kind) const {
    if (const char* why = Refusal(path)) {
        LogLine(path, std::string(why) + "; treated as missing");
        return std::nullopt;
    }
    // The extension is appended as text, not swapped in, so a name with a dot keeps it: "level.1"
    // is tried as "level.1.json", not "level.json".
    const std::string base = (root_ / std::filesystem::path(std::string(path))).lexically_normal().string();
    for (std::string_view ext : Extensions(kind)) {
        std::filesystem::path candidate = base + std::string(ext);
        if (IsRegularFile(candidate)) return candidate;
    }
    // Runs only after every appended form has failed. For a Sprite, "SelectButton-0.jpg" is first
    // tried with ".png" and ".jpg" added, then as it stands. The extension must belong to the
    // requested kind, so the same name asked for as Text finds nothing.
    const std::filesystem::path asGiven = base;
    for (std::string_view ext : Extensions(kind)) {
        if (asGiven.extension() == ext && IsRegularFile(asGiven)) return asGiven;
    }
    return std::nullopt;
}

bool Resources::Exists(std::string_view path, ResourceKind kind) const {
    return Locate(path, kind).has_value();
}

std::optional<std::string> Resources::ReadFile(std::string_view path, ResourceKind kind) const {
    const std::optional<std::filesystem::path> file = Locate(path, kind);
    if (!file) return std::nullopt;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(*file, ec);
    if (ec) {
        LogLine(path, "Failed to read resource size: " + ec.message());
        return std::nullopt;
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory. The limit is
    // 64 * 1024 * 1024 = 67108864 bytes, and a file of exactly that size is still read.
    if (size > kMaxResourceBytes) {
        LogLine(path, "Resource larger than " + std::to_string(kMaxResourceBytes) + " bytes; not read");
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // A file that shrank after its size was taken makes read fail, so a partly filled buffer is
    // never returned. An empty file reads zero bytes successfully and gives an empty string, which
    // differs from the nullopt of a missing one.
    if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(size))) {
        LogLine(path, "Failed to read resource " + file->string());
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> Resources::ReadText(std::string_view path, ResourceKind kind) const {
    return ReadFile(path, kind);
}

std::optional<std::vector<std::uint8_t>> Resources::ReadBytes(std::string_view path,
                                                              ResourceKind kind) const {
    std::optional<std::string> data = ReadFile(path, kind);
    if (!data) return std::nullopt;
    // Copies the bytes into a second buffer, so both exist for a moment; ReadText returns the
    // string directly.
    return std::vector<std::uint8_t>(data->begin(), data->end());
}

// Saves the previous instance before replacing it, which lets scopes nest as long as the inner one
// ends first.
ResourcesScope::ResourcesScope(Resources& resources) : previous_(g_current) {
    g_current = &resources;
}
ResourcesScope::~ResourcesScope() {
    g_current = previous_;
}

}  // namespace platform
