// Music at scene start.
#include "frontend/SoundControl.h"

#include "platform/runtime/Runtime.h"
#include "settings/SoundManager.h"

namespace tumbrix {

void SoundControl::Start() {
    if (SoundManager::isMusicEnable()) PlayMusic();
}

void SoundControl::PlayMusic() {
    if (play == nullptr) {
        platform::Log("SoundControl", "no audio source set; music stays off");
        return;
    }
    // The track is drawn anew on each call, so switching music off and on may change it. The clip
    // is set before Play().
    play->clip = runtime().random().Range(0, 2) == 0 ? music1 : music2;
    play->Play();
}

}  // namespace tumbrix
