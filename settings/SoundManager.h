// The player's two sound switches, sound effects and music, read and written straight through
// the preference store so every reader sees a change at once. Stateless: class operations only.
// Relies on PreferenceStore::Current(); plays nothing itself.
#pragma once

namespace tumbrix {

class SoundManager {
public:
    SoundManager() = delete;

    // True exactly when "SoundState" reads 0 (a missing key reads 0: on). Setting stores 0 for
    // on and 1 for off, then flushes.
    static bool isSoundEnable();
    static void isSoundEnable(bool enable);

    // The same with "MusicState".
    static bool isMusicEnable();
    static void isMusicEnable(bool enable);
};

}  // namespace tumbrix
