// The preference store: the game's persistent ints and strings by key, kept in one JSON file in
// a folder the backend names (SDL's per-user preference folder; a test folder in tests).
// Relies on POSIX file calls for a durable Flush and on nlohmann/json for the file. It does not
// flush by itself: values reach the disk when someone calls Flush (the game does after every
// settings or progress write; backends once more at quit).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/store/PreferenceDeclaration.h"

namespace platform {

// File contract: a JSON object whose members are 32-bit integers or strings. Flush writes a
// temporary file of its own beside it (a fresh name, created exclusively and never through a
// link), syncs it, renames it over the old one and syncs the folder, so a crash or a power cut
// leaves the old file or the new one, never a torn one, and a link planted in the folder is never
// written through.
//
// Reading recovers per key. A file that is not a JSON object at all (not JSON, nested deeper
// than kMaxJsonDepth, larger than kMaxFileBytes, not a regular file) is moved aside
// ("prefs.json.corrupt-<n>") with one warning on the engine log (stderr by default), and the store
// starts from defaults. In a JSON object, each member that is neither a 32-bit integer nor a
// string, or that holds the other type than the declaration table given to the store says, is
// dropped with a log line; every other member is kept. The original file is then copied aside
// under the same "corrupt-<n>" name and the recovered values are written back at once.
// Failing to write logs one line and keeps the values in memory, so the game goes on: the next
// Flush (the game's next save, or the one at exit) writes everything again.

using PreferenceValue = std::variant<int, std::string>;
using PreferenceValues = std::map<std::string, PreferenceValue, std::less<>>;

// What the text of a preference file reads as, without touching any file: the values kept and a
// "\"key\": why" line per dropped member, or, for a text that is not a JSON object at all,
// why not (then nothing is kept). The reading rules of the file contract above.
struct PreferenceText {
    PreferenceValues values;
    std::vector<std::string> dropped;
    std::string unreadable;  // empty when the text is a JSON object
};
PreferenceText ReadPreferenceText(std::string_view text, std::span<const PreferenceDeclaration> declared);
// The file's text for values: an indented JSON object, invalid UTF-8 written as U+FFFD.
std::string WritePreferenceText(const PreferenceValues& values);

class PreferenceStore {
public:
    static constexpr std::string_view kDefaultFileName = "prefs.json";
    // A preference file larger than this is not ours: it is treated as corrupt, unread.
    static constexpr std::uintmax_t kMaxFileBytes = 4u << 20;

    // Deepest nesting read; the file is one flat object, so anything deeper is not ours.
    static constexpr int kMaxJsonDepth = 16;
    // Names Flush tries for its temporary file before it gives up (each one taken, e.g. by a
    // planted link, is skipped).
    static constexpr int kTempFileAttempts = 16;

    // Reads folder/fileName if it exists; creates the folder if it is missing (a failure there
    // is logged, and the first Flush tries again). `declared` is the table of keys whose type
    // the reader enforces (keys it does not cover keep any integer or string); it must outlive
    // the constructor only. Leftover temporary files of an interrupted Flush are removed.
    explicit PreferenceStore(std::filesystem::path folder,
                             std::span<const PreferenceDeclaration> declared = {},
                             std::string fileName = std::string(kDefaultFileName));
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The installed store. Asserts (aborts with a message) when no backend installed one.
    static PreferenceStore& Current();
    static bool IsInstalled();

    // A key that is missing, or holds the other type, reads as the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // Setting a key replaces its value and its type.
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    std::optional<PreferenceType> TypeOf(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    std::vector<std::string> Keys() const;

    // Writes the values durably (see the file contract above). Returns true when the file now
    // holds them (also when nothing changed since the last good flush); false after a logged
    // failure, in which case the values stay in memory and the next Flush tries again.
    bool Flush();
    // The backends' last Flush, when the game ends: on a failure after earlier ones it logs that
    // what was kept in memory is now lost.
    bool FlushAtExit();

    // Flushes that failed since the file last took the values (0 while all is saved).
    std::uint64_t failedFlushes() const { return failedFlushes_; }
    // True once in the store's life: at the first call while a failed flush still stands (no
    // good one since). The game tells the player then that progress cannot be saved, once.
    bool TakeFailureNotice();

    const std::filesystem::path& filePath() const { return file_; }
    // How many times Flush has written the file (a backend whose files live in memory until
    // it copies them out, the browser's, copies them after each one).
    std::uint64_t writes() const { return writes_; }
    // The temporary file name Flush tries on its attempt-th try (0-based): the file's name, then
    // ".tmp-", this process's id and the attempt, beside the file.
    std::filesystem::path TempFilePath(int attempt) const;

private:
    using Value = PreferenceValue;

    void Load(std::span<const PreferenceDeclaration> declared);
    void MoveAside(const std::string& reason);
    std::filesystem::path CorruptCopyPath() const;
    void RemoveLeftoverTempFiles() const;
    bool WriteFile(const std::string& text);

    std::filesystem::path folder_;
    std::filesystem::path file_;
    PreferenceValues values_;
    bool dirty_ = false;
    std::uint64_t writes_ = 0;
    std::uint64_t failedFlushes_ = 0;
    bool failureNoticeTaken_ = false;
};

// Installs a store as Current() for its lifetime and puts back the previous one on exit.
class PreferenceStoreScope {
public:
    explicit PreferenceStoreScope(PreferenceStore& store);
    ~PreferenceStoreScope();
    PreferenceStoreScope(const PreferenceStoreScope&) = delete;
    PreferenceStoreScope& operator=(const PreferenceStoreScope&) = delete;

private:
    PreferenceStore* previous_;
};

}  // namespace platform
