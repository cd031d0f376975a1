// PreferenceStore: reading with validation and move-aside, and the durable Flush (temporary
// file, fsync, rename, fsync of the folder). Relies on POSIX open/write/fsync/rename and on
// nlohmann/json. Every failure is one engine log line (tag "Store"; stderr by default); none throws.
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
#include "platform/runtime/Log.h"

namespace platform {
namespace {

using nlohmann::json;

PreferenceStore* g_current = nullptr;

constexpr int kMaxCorruptCopies = 1000;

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

PreferenceStore::PreferenceStore(std::filesystem::path folder, std::string fileName)
    : folder_(std::move(folder)), file_(folder_ / fileName) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) LogLine("[" + folder_.string() + "] Failed to create the preference folder: " + ec.message());
    Load();
}

PreferenceStore& PreferenceStore::Current() {
    TUMBRIX_ASSERT(g_current != nullptr, "PreferenceStore::Current() used but no backend installed a store");
    return *g_current;
}

bool PreferenceStore::IsInstalled() {
    return g_current != nullptr;
}

void PreferenceStore::Load() {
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

    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        MoveAside(std::string("not JSON (") + e.what() + ")");
        return;
    }
    if (!doc.is_object()) {
        MoveAside("not a JSON object");
        return;
    }
    std::map<std::string, Value, std::less<>> loaded;
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string()) {
            loaded.emplace(key, value.get<std::string>());
        } else if (value.is_number_unsigned() &&
                   value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max())) {
            loaded.emplace(key, static_cast<int>(value.get<std::uint64_t>()));
        } else if (value.is_number_integer() && !value.is_number_unsigned() &&
                   value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                   value.get<std::int64_t>() <= std::numeric_limits<int>::max()) {
            loaded.emplace(key, static_cast<int>(value.get<std::int64_t>()));
        } else {
            MoveAside("\"" + key + "\" is neither a 32-bit integer nor a string");
            return;
        }
    }
    values_ = std::move(loaded);
}

void PreferenceStore::MoveAside(const std::string& reason) {
    const std::string base = file_.string() + ".corrupt-";
    std::error_code ec;
    std::filesystem::path target;
    for (int n = 1; n <= kMaxCorruptCopies; ++n) {
        target = base + std::to_string(n);
        if (!std::filesystem::exists(std::filesystem::symlink_status(target, ec))) break;
    }
    // With every name taken the last copy is replaced; the newest bad file is the one to keep.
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
    json doc = json::object();
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value))
            doc[key] = *i;
        else
            doc[key] = std::get<std::string>(value);
    }
    // Invalid UTF-8 in a key or value (a device name, say) is written as U+FFFD, not thrown.
    const std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    if (!WriteFile(text)) return false;
    dirty_ = false;
    return true;
}

bool PreferenceStore::WriteFile(const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const std::filesystem::path temp = file_.string() + ".tmp";
    auto fail = [&](const std::string& what, bool removeTemp) {
        LogLine("[" + file_.string() + "] Failed to write preferences (" + what +
                "); keeping them in memory");
        if (removeTemp) ::unlink(temp.c_str());
        return false;
    };

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("open " + temp.filename().string() + ": " + Errno(), false);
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
