// Sound switches in the preference store: 0 means on, anything else off.
#include "settings/SoundManager.h"

#include "platform/store/PreferenceStore.h"

namespace tumbrix {
namespace {

// The default of 0 makes a switch that was never stored read as on; 2 or -1 would read as off just
// as 1 does.
bool ReadSwitch(const char* key) {
    return platform::PreferenceStore::Current().GetInt(key, 0) == 0;
}

void WriteSwitch(const char* key, bool on) {
    auto& store = platform::PreferenceStore::Current();
    store.SetInt(key, on ? 0 : 1);
    // Flushed on each change, so the stored choice does not wait for a later write.
    store.Flush();
}

}  // namespace

bool SoundManager::isSoundEnable() {
    return ReadSwitch("SoundState");
}
void SoundManager::isSoundEnable(bool enable) {
    WriteSwitch("SoundState", enable);
}
bool SoundManager::isMusicEnable() {
    return ReadSwitch("MusicState");
}
void SoundManager::isMusicEnable(bool enable) {
    WriteSwitch("MusicState", enable);
}

}  // namespace tumbrix
