// Options panel. The labels are keyed, so they also follow a change of language made while the
// panel is up.
#include "frontend/OptionMenu.h"

#include "frontend/MenuControl.h"
#include "frontend/SoundControl.h"
#include "frontend/ToggleButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localization.h"
#include "settings/SoundManager.h"

namespace tumbrix {

std::string OptionMenu::GetString(const std::string& text) const {
    return platform::Localization::Current().Get(text);
}

void OptionMenu::OnEnable() {
    UpdateSoundState();
    UpdateMusicState();
}

void OptionMenu::UpdateSoundState() {
    const bool on = SoundManager::isSoundEnable();
    // Keyed, so the label follows a change of language while it is up.
    if (soundLabel != nullptr) soundLabel->SetKey(on ? "k_soundOn" : "k_soundOff");
    if (soundToggle != nullptr) on ? soundToggle->OnImage() : soundToggle->OffImage();
}

void OptionMenu::UpdateMusicState() {
    const bool on = SoundManager::isMusicEnable();
    if (musicLabel != nullptr) musicLabel->SetKey(on ? "k_musicOn" : "k_musicOff");
    if (musicToggle != nullptr) on ? musicToggle->OnImage() : musicToggle->OffImage();
}

void OptionMenu::ChangeSoundState() {
    SoundManager::isSoundEnable(!SoundManager::isSoundEnable());
    UpdateSoundState();
}

void OptionMenu::ChangeMusicState() {
    const bool on = !SoundManager::isMusicEnable();
    SoundManager::isMusicEnable(on);
    UpdateMusicState();
    if (music == nullptr) return;
    if (on) {
        music->PlayMusic();
    } else if (music->play != nullptr) {
        music->play->Stop();
    }
}

void OptionMenu::OnClickRetrun() {
    control->ReturnFromOptionMenu();
}
void OptionMenu::OnClickLanguage() {
    control->LoadLanguageMenu();
}

}  // namespace tumbrix
