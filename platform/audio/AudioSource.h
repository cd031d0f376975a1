// AudioSource: a component that plays one clip at a time through Mixer::Current(): sound
// effects and music alike. A source that is disabled (or whose object is hidden) does not
// play: Play does nothing, and disabling or hiding a playing source stops it. A one-shot counts
// as playing until its clip's length has passed in frame time; a looping one until Stop.
// Relies on the runtime's Component and Time; mixes nothing itself.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/runtime/Component.h"

namespace platform {

class AudioSource : public Component {
public:
    AudioClip clip;
    bool loop = false;  // read by Play

    AudioSource();
    ~AudioSource() override;

    // Starts `clip` from the beginning (again, if it was playing). Nothing happens while the
    // source is not active and enabled; a source with no clip logs once and stays silent.
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }

    float volume() const { return volume_; }
    // Clamped to 0..1; a playing source changes at once.
    void SetVolume(float volume);

    AudioSourceId id() const { return id_; }

    void Update() override;
    void OnDisable() override;

private:
    AudioSourceId id_;
    float volume_ = 1.0f;
    bool playing_ = false;
    double played_ = 0.0;  // seconds since Play, for one-shots
    bool reportedNoClip_ = false;
};

}  // namespace platform
