// Starts one of the scene's two music tracks, picked at random, when the scene starts with
// music switched on. Relies on an AudioSource set in the scene (its loop and volume are the
// scene's choice) and the runtime's random generator. It does not stop music when the switch
// goes off: the options panel does that.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/Component.h"

namespace tumbrix {

class SoundControl : public platform::Component {
public:
    platform::AudioSource* play = nullptr;  // set in the scene
    platform::AudioClip music1;
    platform::AudioClip music2;

    void Start() override;
    // Picks music1 or music2 with equal chance and plays it on `play`.
    void PlayMusic();
};

}  // namespace tumbrix
