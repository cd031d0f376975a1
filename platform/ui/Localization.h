// The localization table: text for a key in the current language, and the current language
// itself ("English", "Chinese1", "Chinese2"), kept in one process-wide object so that it
// outlives scene loads. Relies on nlohmann/json and the engine log. Reads no files: the caller
// hands over the table's text (Assets/Resources/Localization.json).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform {

class Localization {
public:
    static constexpr std::string_view kEnglish = "English";
    static constexpr std::string_view kChinese1 = "Chinese1";  // traditional Chinese
    static constexpr std::string_view kChinese2 = "Chinese2";  // simplified Chinese
    // Deepest nesting a table text may have (a table is two levels deep).
    static constexpr int kMaxJsonDepth = 16;

    // The one table the game uses. Never destroyed before the program ends.
    static Localization& Current();

    // Replaces the table with the JSON object `text` (key -> {language -> text}). Text that is
    // not such an object, or nests deeper than kMaxJsonDepth, logs one line and leaves the table
    // as it was (returns false); single
    // entries that are not language objects, or texts that are not strings, are skipped with
    // a line each. Listeners are told on success.
    bool LoadFromText(std::string_view text);

    const std::string& language() const { return language_; }
    // One of the three language names; any other name logs a line and selects English.
    // Listeners are told when the language actually changes.
    void SetLanguage(std::string_view language);

    // The text for `key` in the current language. A key missing from the table shows the key
    // itself and logs once per key; a key without a text in the current language shows its
    // English text (or the key when there is none) and logs once per key and language.
    std::string Get(std::string_view key) const;
    bool Has(std::string_view key) const { return table_.count(std::string(key)) != 0; }

    // Change notification (language switch, table load). A listener may unsubscribe itself or
    // others while being called; listeners added during a notification are called next time.
    using ListenerId = int;
    ListenerId Subscribe(std::function<void()> listener);
    void Unsubscribe(ListenerId id);

private:
    void Notify();

    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> table_;
    std::string language_{kEnglish};
    std::vector<std::pair<ListenerId, std::function<void()>>> listeners_;
    ListenerId nextListenerId_ = 1;
    int notifyDepth_ = 0;                               // listeners are only erased outside notifications
    mutable std::unordered_set<std::string> reported_;  // "key" or "key\nlanguage" already logged
};

}  // namespace platform
