// The game's language: English, traditional or simplified Chinese (values 0, 1, 2). On the very
// first run it is chosen from the device's language, afterwards restored from the store, and in
// both cases handed to the UI's localization, whose texts then follow it. Relies on
// PreferenceStore::Current(), SystemFacts::Current() and Localization::Current().
#pragma once

#include "platform/runtime/Component.h"

namespace tumbrix {

class LoadLanguage : public platform::Component {
public:
    // Runs Load(), so the language is in place before any scene-start step of the scene.
    void Awake() override;

    void Load();
    // Switches the UI's language only: 1 "Chinese1", 2 "Chinese2", anything else "English".
    void SelectLanguage(int number);
    // Switches, remembers and stores the choice ("GameLanguage", flushed).
    void SaveGameLanguage(int number);

    int language() const { return _language; }

private:
    int _language = 0;
};

// The language value a first run picks for the device: 0 on a web build or for any language
// that is not a known form of Chinese, 1 traditional Chinese, 2 simplified Chinese.
int FirstRunLanguage();

}  // namespace tumbrix
