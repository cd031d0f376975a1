// AudioSource playback state and its calls into the current mixer.
#include "platform/audio/AudioSource.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
// Keeps a source's playing state by counting frame time itself and passes starts, stops and volume
// changes to the current mixer under an id unique to the source. Ids start at 1 and are not
// reused.
AudioSourceId NextId() {
    static AudioSourceId id = 0;
    return ++id;
}
}  // namespace

AudioSource::AudioSource() : id_(NextId()) {}

AudioSource::~AudioSource() {
    if (playing_) Mixer::Current().Stop(id_);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) return;
    if (!clip.valid()) {
        if (!reportedNoClip_) Log("Audio", "audio source on \"" + object().name() + "\" has no clip to play");
        reportedNoClip_ = true;
        return;
    }
    playing_ = true;
    // Restarting the count lets a repeated Play last the clip's full length again.
    played_ = 0.0;
    Mixer::Current().Play(id_, object().name(), clip, loop, volume_);
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    Mixer::Current().Stop(id_);
}

void AudioSource::SetVolume(float volume) {
    // Infinities and NaN become silence; clamp alone would let NaN through to the mixer.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (playing_) Mixer::Current().SetVolume(id_, volume_);
}

void AudioSource::Update() {
    if (!playing_ || loop) return;
    // With a 0.25 s clip and 0.1 s frames, the sum passes the length on the third update.
    played_ += runtime().time().deltaTime();
    if (played_ >= clip.length) playing_ = false;  // the mixer ends the sound on its own
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace platform
