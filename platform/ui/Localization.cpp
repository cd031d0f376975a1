// The localization table and current language. Bad table text logs and keeps the old table;
// a missing key shows itself, so a forgotten text is visible on screen rather than blank.
#include "platform/ui/Localization.h"

#include "platform/runtime/JsonShape.h"
#include "platform/runtime/Log.h"

#include <nlohmann/json.hpp>

namespace platform {

Localization& Localization::Current() {
    static Localization* const instance = new Localization();  // outlives every scene and static
    return *instance;
}

bool Localization::LoadFromText(std::string_view text) {
    // The table is two levels deep; a scan of the bytes refuses a deeper text before the parse,
    // so a file of nothing but brackets costs no memory.
    if (platform::ScanJsonShape(text, kMaxJsonDepth).tooDeep) {
        Log("Localization", "table nests deeper than " + std::to_string(kMaxJsonDepth) +
                                " levels; keeping the previous table");
        return false;
    }
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log("Localization",
            "table is not a JSON object of key -> {language: text}; keeping the previous table");
        return false;
    }
    decltype(table_) table;
    for (const auto& [key, entry] : doc.items()) {
        if (!entry.is_object()) {
            Log("Localization", "entry \"" + key + "\" is not an object of language -> text; skipped");
            continue;
        }
        auto& texts = table[key];
        for (const auto& [lang, value] : entry.items()) {
            if (!value.is_string()) {
                Log("Localization", "text of \"" + key + "\" in " + lang + " is not a string; skipped");
                continue;
            }
            texts[lang] = value.get<std::string>();
        }
    }
    table_ = std::move(table);
    reported_.clear();
    Notify();
    return true;
}

void Localization::SetLanguage(std::string_view language) {
    std::string chosen(language);
    if (language != kEnglish && language != kChinese1 && language != kChinese2) {
        Log("Localization", "unknown language \"" + chosen + "\"; using English");
        chosen = std::string(kEnglish);
    }
    if (chosen == language_) return;
    language_ = std::move(chosen);
    Notify();
}

std::string Localization::Get(std::string_view key) const {
    const std::string k(key);
    const auto entry = table_.find(k);
    if (entry == table_.end()) {
        if (reported_.insert(k).second) Log("Localization", "no text for key \"" + k + "\"");
        return k;
    }
    const auto text = entry->second.find(language_);
    if (text != entry->second.end()) return text->second;
    if (reported_.insert(k + "\n" + language_).second) {
        Log("Localization", "no " + language_ + " text for key \"" + k + "\"");
    }
    const auto english = entry->second.find(std::string(kEnglish));
    return english != entry->second.end() ? english->second : k;
}

Localization::ListenerId Localization::Subscribe(std::function<void()> listener) {
    const ListenerId id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Localization::Unsubscribe(ListenerId id) {
    for (auto& entry : listeners_) {
        if (entry.first == id) entry.second = nullptr;  // erased after any notification in progress
    }
    if (notifyDepth_ == 0) {
        std::erase_if(listeners_, [](const auto& entry) { return !entry.second; });
    }
}

void Localization::Notify() {
    ++notifyDepth_;
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (listeners_[i].second) {
            auto call = listeners_[i].second;  // the listener may unsubscribe itself while running
            call();
        }
    }
    if (--notifyDepth_ > 0) return;
    std::erase_if(listeners_, [](const auto& entry) { return !entry.second; });
}

}  // namespace platform
