// FileManager: level records to and from resources and files, the data folder and the hex
// encoding. Files are written with POSIX calls (write, fsync, rename) for the atomic replace;
// nothing here creates folders or knows about the engine. What killed saves leave behind is
// removed by RemoveStaleSaveFiles, which the programs call on their levels folders at start.
#include "levels/FileManager.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "core/DebugLog.h"
#include "levels/LevelFileError.h"
#include "levels/LevelText.h"
#include "levels/ResourceText.h"
#include "levels/TextFile.h"

namespace tumbrix {
namespace {

// A function-local static is built on first use, so it is ready even when called during static
// initialisation. Empty means that no override is set.
std::string& DocumentFolderOverride() {
    static std::string folder;
    return folder;
}

std::string DefaultDocumentFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored and HOME is tried next, so the result does not depend on
    // the working folder unless both variables fail.
    if (dataHome != nullptr && dataHome[0] == '/') return std::string(dataHome) + "/tumbrix";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/share/tumbrix";
    return "tumbrix";
}

// Plain text passes through unchanged. For hex text, the converter's std::invalid_argument is
// turned into a LevelFileError carrying source, so callers deal with one error type that says
// which level is broken.
std::string Decode(std::string text, bool isEncode, const std::string& source) {
    if (!isEncode) return text;
    try {
        return FileManager::ConverHexToText(text);
    } catch (const std::invalid_argument& e) {
        throw LevelFileError(source, e.what());
    }
}

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// Writes all of text to fd; false (errno set) on failure.
bool WriteAll(int fd, std::string_view text) {
    // write may accept fewer bytes than it was given, so the loop drops the written prefix and
    // continues with the rest. Empty text succeeds without a call.
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            // A signal interrupted the call before it wrote anything, so the same bytes are tried
            // again.
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void WriteFileAtomically(const std::string& path, std::string_view text) {
    // A unique name beside the target, so the rename stays within one file system.
    static unsigned counter = 0;
    const std::string temporary =
        path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) throw LevelFileError(path, "cannot write the file: " + ErrnoText(errno));
    const auto failWith = [&](const char* what) {
        const int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        throw LevelFileError(path, std::string(what) + ": " + ErrnoText(error));
    };
    if (!WriteAll(fd, text)) failWith("cannot write the file");
    if (::fsync(fd) != 0) failWith("cannot sync the file");
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        throw LevelFileError(path, "cannot write the file: " + ErrnoText(error));
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        throw LevelFileError(path, "cannot replace the file: " + ErrnoText(error));
    }
    // The rename is durable only once the folder's entry is on the disk too. The new file is in
    // place either way, so a folder that cannot be synced is logged, not a failed save.
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0 || ::fsync(folderFd) != 0) {
        DebugLog("Levels: saved \"" + path + "\" but cannot sync its folder: " + ErrnoText(errno));
    }
    if (folderFd >= 0) ::close(folderFd);
}

// The process id of a name "NAME.json.tmp-PID-N" made by WriteFileAtomically, or 0 when the
// name is not one.
pid_t SaveFileOwner(const std::string& name) {
    const std::size_t mark = name.rfind(".json.tmp-");
    if (mark == std::string::npos || mark == 0) return 0;
    const std::string rest = name.substr(mark + 10);
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || dash + 1 == rest.size() || dash > 9) return 0;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (i != dash && (rest[i] < '0' || rest[i] > '9')) return 0;
    }
    return static_cast<pid_t>(std::stol(rest.substr(0, dash)));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Digits are collected lowest first and then emitted in reverse: 0xE9 stores '9', 'E' and appends
// "E9". The four-character buffer is enough because callers pass 16-bit units only.
void AppendHex(std::string& out, unsigned unit) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    char buffer[4];
    int count = 0;
    // The body runs at least once, so unit 0 still yields a digit, which the padding below turns
    // into "00".
    do {
        buffer[count++] = kDigits[unit & 0xF];
        unit >>= 4;
    } while (unit != 0);
    if (count < 2) buffer[count++] = '0';
    while (count > 0) out.push_back(buffer[--count]);
}

// Decodes one UTF-8 sequence at text[i]; advances i. Invalid or truncated input gives U+FFFD for
// one byte, as a lenient decoder does.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    // Going through unsigned char keeps bytes of 0x80 and up from becoming negative where char is
    // signed.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra = 0;
    char32_t value = 0;
    // The smallest code point that needs this sequence length. The check at the end uses it to
    // refuse overlong forms: C0 80 decodes to 0, below 0x80.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        // A stray continuation byte (0x80 to 0xBF) or a lead of 0xF8 and up starts no sequence.
        ++i;
        return 0xFFFD;
    }
    if (i + static_cast<std::size_t>(extra) >= text.size()) {  // truncated sequence
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned next = byte(i + static_cast<std::size_t>(k));
        // Only the lead is consumed, so the byte that broke the sequence is looked at again as a
        // possible start: E4 41 gives U+FFFD and then "A".
        if ((next & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits. E4 B8 AD starts with 4, becomes 0x138 and ends as
        // 0x4E2D.
        value = (value << 6) | (next & 0x3F);
    }
    // Besides overlong forms, this refuses values beyond Unicode's last code point and the
    // surrogate range, which is reserved for UTF-16 pairs.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<std::size_t>(extra) + 1;
    return value;
}

}  // namespace

std::optional<MapSavedData> FileManager::LoadResources(const std::string& filename, bool isEncode) {
    std::optional<std::string> text = ReadResourceText(filename);
    if (!text) return std::nullopt;
    const std::string source = "resource " + filename;
    // The limit applies to the stored text before decoding, so a hex resource is measured by its
    // hex length.
    if (text->size() > kMaxLevelTextBytes)
        throw LevelFileError(source, "the text is " + std::to_string(text->size()) +
                                         " bytes; a level file is at most " +
                                         std::to_string(kMaxLevelTextBytes) + " bytes");
    return ParseLevelText(Decode(std::move(*text), isEncode, source), source);
}

namespace {
std::string& AuthoringFolderOverride() {
    static std::string folder;
    return folder;
}
}  // namespace

void FileManager::SetAuthoringFolder(std::string folder) {
    AuthoringFolderOverride() = std::move(folder);
}

std::string FileManager::AuthoringFolder() {
    const std::string& folder = AuthoringFolderOverride();
    return folder.empty() ? std::string("Assets/Resources") : folder;
}

bool FileManager::MakesAuthoringFolders() {
    return !AuthoringFolderOverride().empty();
}

std::string FileManager::AuthoringPath(const std::string& filename) {
    return AddPath(AuthoringFolder(), filename + ".json");
}

void FileManager::SaveResources(const MapSavedData& record, const std::string& filename, bool isEncode) {
    const std::string path = AuthoringPath(filename);
    if (!IsSafeResourcePath(filename))
        throw LevelFileError(
            path, "a level name may not be empty, start with \"/\", hold a backslash or a \"..\" folder");
    if (MakesAuthoringFolders()) {
        // Said here: past this the write would fail with only "no such file" (a read-only
        // levels folder, a file where a set's folder belongs).
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error)
            throw LevelFileError(path, "cannot make the folder " + folder.string() + ": " + error.message());
    }
    Save(record, path, isEncode);
}

void FileManager::Save(const MapSavedData& record, const std::string& path, bool isEncode) {
    // The whole text is built before the file system is touched.
    const std::string text = WriteLevelText(record);
    WriteFileAtomically(path, isEncode ? ConvertTextToHex(text) : text);
}

int FileManager::RemoveStaleSaveFiles(const std::string& folder) {
    namespace fs = std::filesystem;
    int removed = 0;
    std::error_code error;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
        const pid_t owner = SaveFileOwner(it->path().filename().string());
        if (owner <= 0 || owner == ::getpid()) continue;
        std::error_code typeError;
        const fs::file_type type = it->symlink_status(typeError).type();
        if (type != fs::file_type::regular && type != fs::file_type::symlink) continue;
        if (::kill(owner, 0) == 0 || errno != ESRCH) continue;  // still running (or not ours to ask)
        // Unlinking removes a planted link itself, never what it points to.
        if (::unlink(it->path().c_str()) == 0) {
            ++removed;
            DebugLog("Levels: removed \"" + it->path().string() + "\", left by a save that did not finish");
        } else {
            DebugLog("Levels: cannot remove \"" + it->path().string() +
                     "\", left by a save that did not finish: " + ErrnoText(errno));
        }
    }
    return removed;
}

MapSavedData FileManager::Load(const std::string& path, bool isEncode) {
    std::error_code error;
    // The overload taking an error code does not throw; a path that cannot be examined therefore
    // also ends as "no such file".
    if (!std::filesystem::exists(path, error)) throw LevelFileError(path, "no such file");
    std::optional<std::string> text = ReadLevelTextFile(path, path);
    if (!text) throw LevelFileError(path, "not a regular file");
    return ParseLevelText(Decode(std::move(*text), isEncode, path), path);
}

std::string FileManager::DocumentPath(const std::string& name) {
    const std::string& folder = DocumentFolderOverride();
    return AddPath(folder.empty() ? DefaultDocumentFolder() : folder, name);
}

void FileManager::SetDocumentFolder(std::string folder) {
    DocumentFolderOverride() = std::move(folder);
}

std::string FileManager::AddPath(const std::string& parent, const std::string& file) {
    return parent + "/" + file;
}

// Links are followed, and a path that cannot be examined counts as no file because the error code
// is dropped.
bool FileManager::isFileExit(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::string FileManager::ConvertTextToHex(std::string_view text) {
    std::string hex;
    // Two digits per byte is exact for ASCII and enough for any valid UTF-8. Invalid bytes take
    // four digits each, so the string may then grow.
    hex.reserve(text.size() * 2);
    std::size_t i = 0;
    while (i < text.size()) {
        const char32_t point = NextCodePoint(text, i);
        // Code points above 16 bits become a surrogate pair. U+1F600 has offset 0xF600, giving
        // D83D and DE00, so "D83DDE00" is appended.
        if (point >= 0x10000) {
            const char32_t offset = point - 0x10000;
            AppendHex(hex, 0xD800 + (offset >> 10));
            AppendHex(hex, 0xDC00 + (offset & 0x3FF));
        } else {
            AppendHex(hex, point);
        }
    }
    return hex;
}

std::string FileManager::ConverHexToText(std::string_view hex) {
    std::string text;
    text.reserve(hex.size() / 2);
    // Comparing i + 1 with the size drops an odd last digit and also handles empty text without
    // unsigned wrap-around.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]);
        const int low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0)
            throw std::invalid_argument("hex text: \"" + std::string(hex.substr(i, 2)) + "\" at offset " +
                                        std::to_string(i) + " is not two hexadecimal digits");
        // "7B" gives 7 * 16 + 11 = 123, the character "{".
        const int value = high * 16 + low;
        text.push_back(value < 0x80 ? static_cast<char>(value) : '?');
    }
    return text;
}

}  // namespace tumbrix
