// Packaged resources: files under one root folder (Assets/Resources of the repo, installed as a
// "Resources" folder beside the program), addressed by path without extension, "/"-separated.
// Relies on std::filesystem only. It does not decode anything (no PNG, no audio, no JSON) and
// does not cache: it finds files and reads their bytes or text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A path with a ".." component, a leading "/", a backslash or a NUL is refused with one engine
// log line (tag "Resources") and treated as missing, so a resource name can never leave the root.

// What kind of file a lookup wants; each kind tries its extensions in the order listed.
enum class ResourceKind {
    Text,    // .json, .txt
    Sprite,  // .png, .jpg
    Clip,    // .wav, .ogg
    Any,     // all of the above in that order, then .bytes
};

class Resources {
public:
    // Reads larger than this are refused with a log line (nothing packaged comes near it).
    static constexpr std::uintmax_t kMaxResourceBytes = 64u << 20;

    // A root that does not exist is logged once here; every lookup then finds nothing.
    explicit Resources(std::filesystem::path root);

    // <folder of the running executable>/Resources.
    static std::filesystem::path BesideExecutable();

    // The installed resources. Asserts (aborts with a message) when no backend installed them.
    static Resources& Current();
    static bool IsInstalled();

    const std::filesystem::path& root() const { return root_; }

    // Whether a path may be looked up at all (no log).
    static bool IsSafePath(std::string_view path);
    static std::span<const std::string_view> Extensions(ResourceKind kind);

    // The file behind a resource path: path + the first extension of the kind that names a
    // regular file; failing that, the path itself when it already carries one of those
    // extensions ("SelectButton-0.jpg").
    std::optional<std::filesystem::path> Locate(std::string_view path,
                                                ResourceKind kind = ResourceKind::Any) const;
    bool Exists(std::string_view path, ResourceKind kind = ResourceKind::Any) const;
    // A missing resource gives nothing quietly (asking is normal); a file that is there but
    // cannot be read, or is too large, gives nothing with a log line.
    std::optional<std::string> ReadText(std::string_view path, ResourceKind kind = ResourceKind::Text) const;
    std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view path,
                                                       ResourceKind kind = ResourceKind::Any) const;

private:
    std::optional<std::string> ReadFile(std::string_view path, ResourceKind kind) const;

    std::filesystem::path root_;
};

// Installs resources as Current() for its lifetime and puts back the previous ones on exit.
class ResourcesScope {
public:
    explicit ResourcesScope(Resources& resources);
    ~ResourcesScope();
    ResourcesScope(const ResourcesScope&) = delete;
    ResourcesScope& operator=(const ResourcesScope&) = delete;

private:
    Resources* previous_;
};

}  // namespace platform
