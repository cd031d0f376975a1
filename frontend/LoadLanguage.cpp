// Language choice. The system language is read on the first run only (no language stored yet);
// a stored value outside 0..2 shows English but stays in the store until the player picks a
// language.
#include "frontend/LoadLanguage.h"

#include <string>

#include "platform/runtime/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/system/SystemFacts.h"
#include "platform/ui/Localization.h"

namespace tumbrix {

int FirstRunLanguage() {
    const auto& system = platform::SystemFacts::Current();
    if (system.IsWebBuild()) return 0;
    switch (system.Language()) {
        case platform::SystemLanguage::ChineseSimplified:
            return 2;
        case platform::SystemLanguage::ChineseTraditional:
            return 1;
        default:
            return 0;
    }
}

void LoadLanguage::Awake() {
    Load();
}

void LoadLanguage::Load() {
    auto& store = platform::PreferenceStore::Current();
    const bool initialized = store.GetInt("GameInitialized", 0) != 0;
    // A language stored without the first-run mark (the mark lost to a broken file, or of the
    // wrong kind and dropped) is still the player's choice: keep it rather than the device's.
    if (!initialized && store.HasKey("GameLanguage")) {
        platform::Log("Language",
                      "\"GameInitialized\" is missing or unreadable; keeping the stored language " +
                          std::to_string(store.GetInt("GameLanguage", 0)) + " instead of the device's");
        store.SetInt("GameInitialized", 1);
    }
    if (initialized || store.HasKey("GameLanguage")) {
        int n = store.GetInt("GameLanguage", 0);
        if (n < 0 || n > 2) n = 0;
        _language = n;
        SelectLanguage(n);
        return;
    }
    SaveGameLanguage(FirstRunLanguage());
    store.SetInt("GameInitialized", 1);  // flushed with the next settings or progress write
}

void LoadLanguage::SelectLanguage(int number) {
    using platform::Localization;
    Localization::Current().SetLanguage(number == 1   ? Localization::kChinese1
                                        : number == 2 ? Localization::kChinese2
                                                      : Localization::kEnglish);
}

void LoadLanguage::SaveGameLanguage(int number) {
    SelectLanguage(number);
    _language = number;
    auto& store = platform::PreferenceStore::Current();
    store.SetInt("GameLanguage", number);
    store.Flush();
}

}  // namespace tumbrix
