// Progress store. The check value is FNV-1a (32-bit) over the key's UTF-16 code units (low byte
// then high byte), then the value's four bytes, then the seed's four bytes, finished with the
// murmur3 avalanche so neighbouring values give unrelated codes. Any deterministic function would
// do; this one must never change, or every player's stored progress reads as 0.
#include "levels/LevelControl.h"

#include <algorithm>
#include <limits>

#include "platform/runtime/Assert.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/system/SystemFacts.h"

namespace tumbrix {
namespace {

constexpr std::uint32_t kFnvOffset = 2166136261u;
constexpr std::uint32_t kFnvPrime = 16777619u;

// One FNV-1a step: xor first, then multiply, with unsigned wrap-around as part of the hash. The
// mask lets callers pass a shifted word without trimming it.
void MixByte(std::uint32_t& h, std::uint32_t byte) {
    h ^= byte & 0xFFu;
    h *= kFnvPrime;
}

// Shifting takes the low byte first on every machine, whatever its byte order: 1 is mixed as 01 00
// 00 00.
void MixWord(std::uint32_t& h, std::uint32_t word) {
    for (int shift = 0; shift < 32; shift += 8) MixByte(h, word >> shift);
}

// Appends the UTF-16 code units of UTF-8 text to the hash. Bytes that are not valid UTF-8 count
// as one unit each, so every text hashes.
void MixUtf16(std::uint32_t& h, std::string_view text) {
    auto unit = [&h](std::uint32_t u) {
        MixByte(h, u);
        MixByte(h, u >> 8);
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        std::uint32_t cp = b;
        std::size_t len = 1;
        // Tested from the longest lead down. Bytes of 0xF8 and up fall into the three-byte branch
        // and 0x80 to 0xBF keep length 1; the valid test below turns both away.
        if (b >= 0xF0 && b < 0xF8)
            len = 4, cp = b & 0x07u;
        else if (b >= 0xE0)
            len = 3, cp = b & 0x0Fu;
        else if (b >= 0xC0)
            len = 2, cp = b & 0x1Fu;
        // The length is compared with the remaining text before the loop reads any continuation
        // byte, so a cut-off sequence at the end is not read past.
        bool valid = b < 0x80 || (b >= 0xC0 && b < 0xF8 && i + len <= text.size());
        for (std::size_t k = 1; valid && k < len; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0u) != 0x80u) valid = false;
            cp = (cp << 6) | (c & 0x3Fu);
        }
        // The raw byte is hashed as one unit and only that byte is skipped, so the bytes after it
        // are examined afresh. What was gathered in cp is discarded.
        if (!valid) {
            unit(b);
            ++i;
            continue;
        }
        if (cp >= 0x10000u) {
            cp -= 0x10000u;
            unit(0xD800u + (cp >> 10));
            unit(0xDC00u + (cp & 0x3FFu));
        } else {
            unit(cp);
        }
        i += len;
    }
}

// Each step can be undone (xor with its own shifted value, or multiplication by an odd number), so
// two different hashes never merge here.
std::uint32_t Avalanche(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

}  // namespace

LevelControl* LevelControl::_instance = nullptr;

// Hashes the raw bytes without decoding them and without the final avalanche, unlike
// GenerateCheckcode.
std::int32_t HashcodeSeedForDevice(std::string_view deviceName) {
    std::uint32_t h = kFnvOffset;
    for (char c : deviceName) MixByte(h, static_cast<unsigned char>(c));
    return static_cast<std::int32_t>(h);
}

LevelControl* LevelControl::Instance() {
    if (_instance == nullptr) {
        platform::Runtime* runtime = platform::Runtime::Current();
        TUMBRIX_ASSERT(runtime != nullptr, "LevelControl::Instance needs a running game");
        platform::SceneObject* object = runtime->CreateObject("LevelControl");
        object->DontDestroyOnLoad();
        // This must run Awake before returning, because the pointer returned below is set there
        // and nowhere else.
        object->AddComponent<LevelControl>();  // Awake makes it the instance
    }
    return _instance;
}

void LevelControl::Awake() {
    // The first component wins; a later one does not replace it, though it still computes its own
    // seed.
    if (_instance == nullptr) _instance = this;
    CreateHashcodeSeed();
}

void LevelControl::OnDestroy() {
    // Only the current instance clears the pointer, so destroying an extra component leaves it
    // alone. After a clear, the next Instance call creates a new object.
    if (_instance == this) _instance = nullptr;
}

void LevelControl::CreateHashcodeSeed() {
    // The seed depends on the device name. If the name changes, stored check values stop matching
    // and the unlocked level reads as 0, while stars and best moves, stored without a check value,
    // still read back.
    hashcode = HashcodeSeedForDevice(platform::SystemFacts::Current().DeviceName());
}

std::int32_t LevelControl::LastLevel() const {
    return MapName::LastLevelIndex(difficultType);
}

std::int32_t LevelControl::nextLevel() const {
    const std::int32_t value = LoadInt(MapName::Key(difficultType, "NextLevel"));
    return value < 0 ? 0 : value;
}

void LevelControl::nextLevel(std::int32_t value) {
    const std::string key = MapName::Key(difficultType, "NextLevel");
    // The stored level only moves up: saving 4 when 10 is stored does nothing. A stored value with
    // a wrong check value counts as 0 here, so any positive value replaces it.
    if (LoadInt(key) < value) SaveInt(key, value);
}

std::int32_t LevelControl::ScoreOfLevel(std::int32_t levelnumber) const {
    const std::string key = MapName::Key(difficultType, "Score-" + std::to_string(levelnumber));
    const int score = platform::PreferenceStore::Current().GetInt(key, 0);
    return (score < 0 || score > 3) ? 0 : score;
}

void LevelControl::UpdateScoreOfLevel(std::int32_t levelnumber, std::int32_t score) {
    if (SetBetterScore(levelnumber, score)) platform::PreferenceStore::Current().Flush();
}

void LevelControl::CompleteLevel(std::int32_t levelnumber, std::int32_t score) {
    const std::string key = MapName::Key(difficultType, "NextLevel");
    // Adding 1 to the largest 32-bit number would overflow, so that number is kept as it is. The
    // result is not capped at the set's last level: finishing level 59 stores 60.
    const std::int32_t unlock =
        levelnumber < std::numeric_limits<std::int32_t>::max() ? levelnumber + 1 : levelnumber;
    bool changed = false;
    if (LoadInt(key) < unlock) {
        SetIntWithCode(key, unlock);
        changed = true;
    }
    // SetBetterScore stands left of || so that it always runs. With the operands swapped, a new
    // unlock would short-circuit the call and the stars would be lost.
    changed = SetBetterScore(levelnumber, score) || changed;
    if (changed) platform::PreferenceStore::Current().Flush();
}

namespace {
// The own levels' keys start with "MyLevel", which no set's prefix is, so they never meet a
// set level's keys. A level's name is its file's name, which need not be UTF-8 (a file copied
// from elsewhere); the preference file is JSON text and would keep such a key with U+FFFD in
// place of the stray bytes, so the stars were lost at restart and two such names shared one
// key. Those names are kept byte for byte under their own family of keys instead ("Raw"): every
// byte outside UTF-8, and "%", becomes "%XX". UTF-8 names keep their keys as they were.
bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        char32_t value = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            value = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            value = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            value = lead & 0x07;
        } else {
            return false;
        }
        if (i + extra >= text.size()) return false;  // cut short
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            value = (value << 6) | (next & 0x3F);
        }
        static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (value < kSmallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

std::string PlayerLevelKey(std::string_view family, std::string_view name) {
    if (IsUtf8(name)) return "MyLevel" + std::string(family) + "-" + std::string(name);
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string key = "MyLevel" + std::string(family) + "Raw-";
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80 && c != '%') {
            key.push_back(c);
        } else {
            key += {'%', kDigits[byte >> 4], kDigits[byte & 0xF]};
        }
    }
    return key;
}

std::string PlayerLevelScoreKey(std::string_view name) {
    return PlayerLevelKey("Score", name);
}
std::string PlayerLevelBestKey(std::string_view name) {
    return PlayerLevelKey("Best", name);
}
}  // namespace

std::int32_t LevelControl::ScoreOfPlayerLevel(std::string_view name) const {
    const int score = platform::PreferenceStore::Current().GetInt(PlayerLevelScoreKey(name), 0);
    return (score < 0 || score > 3) ? 0 : score;
}

void LevelControl::CompletePlayerLevel(std::string_view name, std::int32_t score) {
    // The stored best reads as 0 to 3, so a score of 0 or less is never written.
    if (ScoreOfPlayerLevel(name) >= score) return;
    platform::PreferenceStore::Current().SetInt(PlayerLevelScoreKey(name), score);
    platform::PreferenceStore::Current().Flush();
}

void LevelControl::RenamePlayerLevel(std::string_view from, std::string_view to) {
    if (from == to) return;
    platform::PreferenceStore& store = platform::PreferenceStore::Current();
    for (auto key : {PlayerLevelScoreKey, PlayerLevelBestKey}) {
        const std::string fromKey = key(from);
        if (store.HasKey(fromKey))
            store.SetInt(key(to), store.GetInt(fromKey, 0));
        else
            store.DeleteKey(key(to));
        store.DeleteKey(fromKey);
    }
    store.Flush();
}

void LevelControl::ForgetPlayerLevel(std::string_view name) {
    platform::PreferenceStore& store = platform::PreferenceStore::Current();
    store.DeleteKey(PlayerLevelScoreKey(name));
    store.DeleteKey(PlayerLevelBestKey(name));
    store.Flush();
}

namespace {
std::string DailyKey(std::string_view what, std::string_view date) {
    return "Daily-" + std::string(what) + "-" + std::string(date);
}
constexpr const char* kDailyStreakKey = "DailyStreak";
constexpr const char* kDailyLastDayKey = "DailyLastDay";
}  // namespace

std::int32_t LevelControl::ScoreOfDaily(std::string_view date) const {
    const int score = platform::PreferenceStore::Current().GetInt(DailyKey("Score", date), 0);
    return (score < 0 || score > 3) ? 0 : score;
}

std::int32_t LevelControl::BestMovesOfDaily(std::string_view date) const {
    const int moves = platform::PreferenceStore::Current().GetInt(DailyKey("Best", date), 0);
    return moves > 0 ? moves : 0;
}

void LevelControl::CompleteDaily(std::string_view date, std::int64_t day, std::int32_t score,
                                 std::int32_t moves) {
    platform::PreferenceStore& store = platform::PreferenceStore::Current();
    if (score > ScoreOfDaily(date)) store.SetInt(DailyKey("Score", date), score);
    const std::int32_t best = BestMovesOfDaily(date);
    if (moves > 0 && (best == 0 || moves < best)) store.SetInt(DailyKey("Best", date), moves);
    const std::int64_t last = store.GetInt(kDailyLastDayKey, 0);
    const std::int32_t streak = std::max(0, store.GetInt(kDailyStreakKey, 0));
    // Only a later day moves the streak: a day played again, or an earlier one (the device's
    // clock set back), leaves it as it is.
    if (day > last || streak == 0) {
        store.SetInt(kDailyStreakKey, day == last + 1 && streak > 0 ? streak + 1 : 1);
        store.SetInt(kDailyLastDayKey, static_cast<int>(day));
    }
    store.Flush();
}

std::int32_t LevelControl::DailyStreak(std::int64_t today) const {
    const platform::PreferenceStore& store = platform::PreferenceStore::Current();
    const std::int32_t streak = store.GetInt(kDailyStreakKey, 0);
    const std::int64_t last = store.GetInt(kDailyLastDayKey, 0);
    if (streak <= 0 || last > today || today - last > 1) return 0;
    return streak;
}

// Leaves flushing to the caller, which lets CompleteLevel combine this write with the unlock. The
// score is stored as given, so callers must keep it within 0 to 3: a stored 5 would read back as
// 0.
bool LevelControl::SetBetterScore(std::int32_t levelnumber, std::int32_t score) {
    if (ScoreOfLevel(levelnumber) >= score) return false;
    platform::PreferenceStore::Current().SetInt(
        MapName::Key(difficultType, "Score-" + std::to_string(levelnumber)), score);
    return true;
}

std::int32_t LevelControl::BestMovesUnder(const std::string& key) {
    const int moves = platform::PreferenceStore::Current().GetInt(key, 0);
    return moves > 0 ? moves : 0;
}

void LevelControl::UpdateBestMovesUnder(const std::string& key, std::int32_t moves) {
    if (moves <= 0) return;
    const std::int32_t best = BestMovesUnder(key);
    if (best != 0 && best <= moves) return;
    platform::PreferenceStore& store = platform::PreferenceStore::Current();
    store.SetInt(key, moves);
    store.Flush();
}

std::int32_t LevelControl::BestMovesOfLevel(std::int32_t levelnumber) const {
    return BestMovesUnder(MapName::Key(difficultType, "Best-" + std::to_string(levelnumber)));
}

void LevelControl::UpdateBestMovesOfLevel(std::int32_t levelnumber, std::int32_t moves) {
    UpdateBestMovesUnder(MapName::Key(difficultType, "Best-" + std::to_string(levelnumber)), moves);
}

std::int32_t LevelControl::BestMovesOfPlayerLevel(std::string_view name) const {
    return BestMovesUnder(PlayerLevelBestKey(name));
}

void LevelControl::UpdateBestMovesOfPlayerLevel(std::string_view name, std::int32_t moves) {
    UpdateBestMovesUnder(PlayerLevelBestKey(name), moves);
}

void LevelControl::CompletePlayed(const PlayedLevel& level, std::int32_t score) {
    switch (level.kind) {
        case PlayedLevel::Kind::SetLevel:
            CompleteLevel(level.index, score);
            return;
        case PlayedLevel::Kind::PlayerLevel:
            CompletePlayerLevel(level.name, score);
            return;
        case PlayedLevel::Kind::Daily:
            CompleteDaily(level.name, level.day, score, 0);  // the best count comes with RouteReplay
            return;
        case PlayedLevel::Kind::TestPlay:
            return;
    }
}

std::int32_t LevelControl::BestMovesOfPlayed(const PlayedLevel& level) const {
    switch (level.kind) {
        case PlayedLevel::Kind::SetLevel:
            return BestMovesOfLevel(level.index);
        case PlayedLevel::Kind::PlayerLevel:
            return BestMovesOfPlayerLevel(level.name);
        case PlayedLevel::Kind::Daily:
            return BestMovesOfDaily(level.name);
        case PlayedLevel::Kind::TestPlay:
            break;
    }
    return 0;
}

void LevelControl::UpdateBestMovesOfPlayed(const PlayedLevel& level, std::int32_t moves) {
    switch (level.kind) {
        case PlayedLevel::Kind::SetLevel:
            UpdateBestMovesOfLevel(level.index, moves);
            return;
        case PlayedLevel::Kind::PlayerLevel:
            UpdateBestMovesOfPlayerLevel(level.name, moves);
            return;
        case PlayedLevel::Kind::Daily:
            UpdateBestMovesUnder(DailyKey("Best", level.name), moves);
            return;
        case PlayedLevel::Kind::TestPlay:
            return;
    }
}

// A missing key gives 0 whether or not the codes agree, since the default value and the mismatch
// result are both 0.
std::int32_t LevelControl::LoadInt(const std::string& key) const {
    const auto& store = platform::PreferenceStore::Current();
    const int value = store.GetInt(key, 0);
    const int code = store.GetInt("Code-" + key, 0);
    return code == GenerateCheckcode(key, value) ? value : 0;
}

void LevelControl::SaveInt(const std::string& key, std::int32_t vaule) {
    SetIntWithCode(key, vaule);
    platform::PreferenceStore::Current().Flush();
}

// The two entries belong together: a value written without its code would read back as 0 through
// LoadInt.
void LevelControl::SetIntWithCode(const std::string& key, std::int32_t vaule) {
    auto& store = platform::PreferenceStore::Current();
    store.SetInt(key, vaule);
    store.SetInt("Code-" + key, GenerateCheckcode(key, vaule));
}

// The key is part of the hash, so the same number has its own code under each key. Mixing order
// and byte order are part of the stored format. The casts keep the bit pattern, so -1 is mixed as
// four FF bytes.
std::int32_t LevelControl::GenerateCheckcode(std::string_view key, std::int32_t number) const {
    std::uint32_t h = kFnvOffset;
    MixUtf16(h, key);
    MixWord(h, static_cast<std::uint32_t>(number));
    MixWord(h, static_cast<std::uint32_t>(hashcode));
    return static_cast<std::int32_t>(Avalanche(h));
}

}  // namespace tumbrix
