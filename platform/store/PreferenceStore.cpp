// PreferenceStore: reading with per-key recovery and move-aside, and the durable Flush (an
// exclusively created temporary file, fsync, rename, fsync of the folder). Relies on POSIX
// open/write/fsync/rename, on nlohmann/json, and on the key table's matching rules. Every failure
// is one engine log line (tag "Store"; stderr by default); none throws.
#include "platform/store/PreferenceStore.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/runtime/Assert.h"
#include "platform/runtime/JsonShape.h"
#include "platform/runtime/Log.h"
#include "platform/store/PreferenceTable.h"

namespace platform {
namespace {

using nlohmann::json;

PreferenceStore* g_current = nullptr;

constexpr int kMaxCorruptCopies = 1000;
// Dropped keys named one by one in the log; the rest are counted in one more line.
constexpr std::size_t kMaxDroppedKeysLogged = 20;

// Thrown by the parser callback to stop at once past the nesting limit.
struct TooDeep {};

// Why a member's value cannot be kept as it stands, or empty when it can (value then set).
std::string CheckValue(const json& value, std::variant<int, std::string>& out) {
    if (value.is_string()) {
        out = value.get<std::string>();
        return {};
    }
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max())) {
            out = static_cast<int>(value.get<std::uint64_t>());
            return {};
        }
        return "the integer " + value.dump() + " is outside the 32-bit range";
    }
    if (value.is_number_integer()) {
        const std::int64_t i = value.get<std::int64_t>();
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(i);
            return {};
        }
        return "the integer " + value.dump() + " is outside the 32-bit range";
    }
    if (value.is_number_float()) return "a number with a fraction or exponent";
    if (value.is_boolean()) return "a boolean";
    if (value.is_null()) return "null";
    if (value.is_array()) return "an array";
    return "an object";
}

void LogLine(const std::string& line) {
    Log("Store", line);
}

std::string Errno() {
    return std::strerror(errno);
}

// Writes all of text to fd, riding out short writes and interrupted calls.
bool WriteAll(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

PreferenceText ReadPreferenceText(std::string_view text, std::span<const PreferenceDeclaration> declared) {
    // A scan of the bytes refuses a text past the nesting limit before a file of brackets costs memory.
    PreferenceText read;
    if (platform::ScanJsonShape(text, PreferenceStore::kMaxJsonDepth).tooDeep) {
        read.unreadable = "nested deeper than " + std::to_string(PreferenceStore::kMaxJsonDepth) + " levels";
        return read;
    }
    json doc;
    try {
        doc = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        read.unreadable = std::string("not JSON (") + e.what() + ")";
        return read;
    }
    if (!doc.is_object()) {
        read.unreadable = "not a JSON object";
        return read;
    }
    for (const auto& [key, value] : doc.items()) {
        PreferenceValue kept;
        std::string why = CheckValue(value, kept);
        if (why.empty()) {
            const PreferenceDeclaration* d = FindDeclaration(declared, key);
            const PreferenceType type =
                std::holds_alternative<int>(kept) ? PreferenceType::Int : PreferenceType::String;
            if (d != nullptr && d->type != type)
                why = type == PreferenceType::Int ? "an integer where a string belongs"
                                                  : "a string where an integer belongs";
        }
        if (why.empty()) {
            read.values.emplace(key, std::move(kept));
        } else {
            read.dropped.push_back("\"" + key + "\": " + why);
        }
    }
    return read;
}

std::string WritePreferenceText(const PreferenceValues& values) {
    json doc = json::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value))
            doc[key] = *i;
        else
            doc[key] = std::get<std::string>(value);
    }
    // Invalid UTF-8 in a key or value (a device name, say) is written as U+FFFD, not thrown.
    return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

PreferenceStore::PreferenceStore(std::filesystem::path folder,
                                 std::span<const PreferenceDeclaration> declared, std::string fileName)
    : folder_(std::move(folder)), file_(folder_ / fileName) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) LogLine("[" + folder_.string() + "] Failed to create the preference folder: " + ec.message());
    RemoveLeftoverTempFiles();
    Load(declared);
}

std::filesystem::path PreferenceStore::TempFilePath(int attempt) const {
    return file_.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
}

void PreferenceStore::RemoveLeftoverTempFiles() const {
    // A kill between creating the temporary file and renaming it leaves one behind. Unlinking
    // removes a planted link itself, never what it points to.
    const std::string prefix = file_.filename().string() + ".tmp-";
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        std::error_code typeError;
        const auto type = it->symlink_status(typeError).type();
        if (type == std::filesystem::file_type::regular || type == std::filesystem::file_type::symlink)
            ::unlink(it->path().c_str());
    }
}

PreferenceStore& PreferenceStore::Current() {
    TUMBRIX_ASSERT(g_current != nullptr, "PreferenceStore::Current() used but no backend installed a store");
    return *g_current;
}

bool PreferenceStore::IsInstalled() {
    return g_current != nullptr;
}

void PreferenceStore::Load(std::span<const PreferenceDeclaration> declared) {
    std::error_code ec;
    const auto status = std::filesystem::status(file_, ec);
    if (ec || status.type() == std::filesystem::file_type::not_found) return;  // a first run

    if (status.type() != std::filesystem::file_type::regular) {
        MoveAside("not a regular file");
        return;
    }
    const std::uintmax_t size = std::filesystem::file_size(file_, ec);
    if (ec) {
        MoveAside("cannot read its size: " + ec.message());
        return;
    }
    if (size > kMaxFileBytes) {
        MoveAside("larger than " + std::to_string(kMaxFileBytes) + " bytes");
        return;
    }
    std::ifstream in(file_, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(size))) {
        MoveAside("cannot be read");
        return;
    }

    PreferenceText read = ReadPreferenceText(text, declared);
    if (!read.unreadable.empty()) {
        MoveAside(read.unreadable);
        return;
    }
    values_ = std::move(read.values);
    const std::vector<std::string>& dropped = read.dropped;
    if (dropped.empty()) return;

    // Keep the original as it was, then write back what was good, so the next start reads a
    // clean file (and makes no second copy).
    const std::filesystem::path copy = CorruptCopyPath();
    std::filesystem::copy_file(file_, copy, std::filesystem::copy_options::overwrite_existing, ec);
    for (std::size_t i = 0; i < dropped.size() && i < kMaxDroppedKeysLogged; ++i)
        LogLine("[" + file_.string() + "] Dropped the bad preference " + dropped[i]);
    if (dropped.size() > kMaxDroppedKeysLogged)
        LogLine("[" + file_.string() + "] Dropped " + std::to_string(dropped.size() - kMaxDroppedKeysLogged) +
                " more bad preferences");
    const std::string kept = std::to_string(values_.size()) + " good ones kept";
    if (ec) {
        LogLine("[" + file_.string() + "] " + kept + "; could not copy the original aside (" + ec.message() +
                ")");
    } else {
        LogLine("[" + file_.string() + "] " + kept + "; the original is kept as " + copy.filename().string());
    }
    dirty_ = true;
    Flush();
}

std::filesystem::path PreferenceStore::CorruptCopyPath() const {
    const std::string base = file_.string() + ".corrupt-";
    std::error_code ec;
    std::filesystem::path target;
    for (int n = 1; n <= kMaxCorruptCopies; ++n) {
        target = base + std::to_string(n);
        if (!std::filesystem::exists(std::filesystem::symlink_status(target, ec))) break;
    }
    // With every name taken the last copy is replaced; the newest bad file is the one to keep.
    return target;
}

void PreferenceStore::MoveAside(const std::string& reason) {
    const std::filesystem::path target = CorruptCopyPath();
    std::error_code ec;
    std::filesystem::rename(file_, target, ec);
    if (ec) {
        LogLine("[" + file_.string() + "] Preferences unreadable (" + reason +
                "); could not move the file aside (" + ec.message() + "); starting from defaults");
    } else {
        LogLine("[" + file_.string() + "] Preferences unreadable (" + reason + "); moved aside to " +
                target.filename().string() + "; starting from defaults");
    }
    values_.clear();
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v != nullptr ? *v : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v != nullptr ? *v : std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (it->second == Value(value)) return;
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    dirty_ = true;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        const std::string* old = std::get_if<std::string>(&it->second);
        if (old != nullptr && *old == value) return;
        it->second = std::string(value);
    } else {
        values_.emplace(std::string(key), std::string(value));
    }
    dirty_ = true;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::optional<PreferenceType> PreferenceStore::TypeOf(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return std::holds_alternative<int>(it->second) ? PreferenceType::Int : PreferenceType::String;
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void PreferenceStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_) keys.push_back(key);
    return keys;
}

bool PreferenceStore::Flush() {
    if (!dirty_) return true;
    if (!WriteFile(WritePreferenceText(values_))) {
        ++failedFlushes_;
        return false;
    }
    if (failedFlushes_ > 0) {
        LogLine("[" + file_.string() + "] Preferences written after " + std::to_string(failedFlushes_) +
                " failed " + (failedFlushes_ == 1 ? "try" : "tries") + "; what was kept in memory is saved");
    }
    failedFlushes_ = 0;
    dirty_ = false;
    ++writes_;
    return true;
}

bool PreferenceStore::FlushAtExit() {
    if (Flush()) return true;
    LogLine("[" + file_.string() +
            "] Preferences could not be saved at exit; the changes of this run since " +
            (writes_ > 0 ? "its last good save" : "it started") + " are lost");
    return false;
}

bool PreferenceStore::TakeFailureNotice() {
    if (failedFlushes_ == 0 || failureNoticeTaken_) return false;
    failureNoticeTaken_ = true;
    return true;
}

bool PreferenceStore::WriteFile(const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    std::filesystem::path temp;
    auto fail = [&](const std::string& what, bool removeTemp) {
        LogLine("[" + file_.string() + "] Failed to write preferences (" + what +
                "); keeping them in memory and trying again at the next save and at exit");
        if (removeTemp) ::unlink(temp.c_str());
        return false;
    };

    // A fresh file of our own: O_EXCL never opens what is already there (a planted link
    // included), O_NOFOLLOW refuses a link even where O_EXCL would not be enough.
    int fd = -1;
    for (int attempt = 0; attempt < kTempFileAttempts && fd < 0; ++attempt) {
        temp = TempFilePath(attempt);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST && errno != ELOOP)
            return fail("open " + temp.filename().string() + ": " + Errno(), false);
    }
    if (fd < 0) return fail("every temporary name is taken, the last one " + temp.filename().string(), false);
    if (!WriteAll(fd, text)) {
        const std::string why = Errno();
        ::close(fd);
        return fail("write: " + why, true);
    }
    if (::fsync(fd) != 0) {
        const std::string why = Errno();
        ::close(fd);
        return fail("fsync: " + why, true);
    }
    if (::close(fd) != 0) return fail("close: " + Errno(), true);
    if (::rename(temp.c_str(), file_.c_str()) != 0) return fail("rename: " + Errno(), true);

    // The rename itself is only durable once the folder's entry is on disk.
    const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return fail("open folder: " + Errno(), false);
    const int synced = ::fsync(dir);
    const int syncErrno = errno;
    ::close(dir);
    if (synced != 0 && syncErrno != EINVAL && syncErrno != ENOTSUP) {
        errno = syncErrno;
        return fail("fsync folder: " + Errno(), false);
    }
    return true;
}

PreferenceStoreScope::PreferenceStoreScope(PreferenceStore& store) : previous_(g_current) {
    g_current = &store;
}
PreferenceStoreScope::~PreferenceStoreScope() {
    g_current = previous_;
}

}  // namespace platform
