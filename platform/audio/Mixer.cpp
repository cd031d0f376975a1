// The current mixer, its installer and the recording mixer.
#include "platform/audio/Mixer.h"

namespace platform {
namespace {
// Holds one process-wide pointer to the mixer in use, with a silent mixer standing in while it is
// null. Each scope remembers the pointer it replaced and puts it back, so scopes must end in the
// reverse order of their making, and the mixer must outlive its scope.
Mixer*& Installed() {
    static Mixer* mixer = nullptr;
    return mixer;
}
}  // namespace

Mixer& Mixer::Current() {
    static NullMixer silent;
    Mixer* installed = Installed();
    return installed ? *installed : silent;
}

MixerScope::MixerScope(Mixer& mixer) : previous_(Installed()) {
    Installed() = &mixer;
}
MixerScope::~MixerScope() {
    Installed() = previous_;
}

void RecordingMixer::Play(AudioSourceId source, std::string_view sourceName, const AudioClip& clip, bool loop,
                          float volume) {
    // A start is kept in two forms: `plays_` has the object's name but no id, `events_` has the id
    // and its order among stops and volume changes.
    plays_.push_back(PlayCall{clip.name, std::string(sourceName), loop, volume});
    events_.push_back(Event{Kind::Play, source, clip.name, volume});
}

void RecordingMixer::Stop(AudioSourceId source) {
    events_.push_back(Event{Kind::Stop, source, {}, 0.0f});
}

void RecordingMixer::SetVolume(AudioSourceId source, float volume) {
    events_.push_back(Event{Kind::Volume, source, {}, volume});
}

void RecordingMixer::Clear() {
    plays_.clear();
    events_.clear();
}

}  // namespace platform
