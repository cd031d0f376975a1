// A folder of the run's own under the system's temporary folder: a random name made by mkdtemp,
// so no other user can guess it and plant a link there first, and mode 0700, so no other user
// can put anything into it. Removed with everything in it when the object goes. For the
// preference folders of replays, headless runs and a desktop without a per-user folder.
// Relies on POSIX mkdtemp and open.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class PrivateFolder {
public:
    PrivateFolder() = default;
    // Makes TMP/PREFIX-XXXXXX; on failure path() is empty and `error` says why.
    static PrivateFolder Make(std::string_view prefix, std::string& error);
    ~PrivateFolder();
    PrivateFolder(PrivateFolder&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
    PrivateFolder& operator=(PrivateFolder&& other) noexcept;
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Keeps the folder after the object goes.
    void Keep() { path_.clear(); }

private:
    std::filesystem::path path_;
};

// Writes `text` as a new file: fails when anything, a link included, is already at `file`, and
// never follows a link. False with `error` set on any failure.
bool WriteNewFile(const std::filesystem::path& file, std::string_view text, std::string& error);

}  // namespace platform
