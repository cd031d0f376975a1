// OptionMenu: the options panel: the sound-effect and music switches with their labels, the way
// to the language choice and back to the main panel. Relies on SoundManager for the stored
// switches, the localization table for the label texts and MenuControl for the panel switches.
// Switching music off stops the scene's music at once and switching it on starts a track, when
// the scene hands over its SoundControl; without one only the stored switch changes.
#pragma once

#include <string>

#include "platform/runtime/Component.h"

namespace platform {
class Label;
}

namespace tumbrix {

class MenuControl;
class SoundControl;
class ToggleButton;

class OptionMenu : public platform::Component {
public:
    MenuControl* control = nullptr;
    platform::Label* musicLabel = nullptr;
    platform::Label* soundLabel = nullptr;
    // Optional, set in the scene: the switches' on/off pictures and the scene's music player.
    ToggleButton* soundToggle = nullptr;
    ToggleButton* musicToggle = nullptr;
    SoundControl* music = nullptr;

    // The text for key `text` in the current language.
    std::string GetString(const std::string& text) const;

    // Shown step: UpdateSoundState(), then UpdateMusicState().
    void OnEnable() override;
    // soundLabel shows "k_soundOn" or "k_soundOff" by SoundManager::isSoundEnable().
    void UpdateSoundState();
    // musicLabel shows "k_musicOn" or "k_musicOff" by SoundManager::isMusicEnable().
    void UpdateMusicState();
    // Flips the stored switch (flushed at once), then relabels.
    void ChangeSoundState();
    void ChangeMusicState();
    void OnClickRetrun();
    void OnClickLanguage();
};

}  // namespace tumbrix
