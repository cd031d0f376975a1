// Mixer: what an audio backend implements: play a clip on a source, stop a source, change a
// source's volume. Mixer::Current() is the one in use (a do-nothing mixer until a backend or a
// test installs one with MixerScope). RecordingMixer, for tests and --headless, keeps every
// call in order. Relies on AudioClip only; mixes nothing here.
#pragma once

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using AudioSourceId = std::uint64_t;

class Mixer {
public:
    virtual ~Mixer() = default;
    // Starts `clip` on `source` from its beginning, replacing whatever that source played.
    virtual void Play(AudioSourceId source, std::string_view sourceName, const AudioClip& clip, bool loop,
                      float volume) = 0;
    virtual void Stop(AudioSourceId source) = 0;
    virtual void SetVolume(AudioSourceId source, float volume) = 0;

    static Mixer& Current();
};

class NullMixer : public Mixer {
public:
    void Play(AudioSourceId, std::string_view, const AudioClip&, bool, float) override {}
    void Stop(AudioSourceId) override {}
    void SetVolume(AudioSourceId, float) override {}
};

class RecordingMixer : public Mixer {
public:
    struct PlayCall {
        std::string clip;
        std::string source;  // the source's object name
        bool loop = false;
        float volume = 1.0f;
        bool operator==(const PlayCall&) const = default;
    };
    enum class Kind { Play, Stop, Volume };
    struct Event {
        Kind kind;
        AudioSourceId source;
        std::string clip;  // Play only
        float volume;      // Play and Volume
    };

    void Play(AudioSourceId source, std::string_view sourceName, const AudioClip& clip, bool loop,
              float volume) override;
    void Stop(AudioSourceId source) override;
    void SetVolume(AudioSourceId source, float volume) override;

    const std::vector<PlayCall>& plays() const { return plays_; }
    const std::vector<Event>& events() const { return events_; }
    void Clear();

private:
    std::vector<PlayCall> plays_;
    std::vector<Event> events_;
};

// Installs a mixer as Mixer::Current() for the scope's lifetime, then restores the previous one.
class MixerScope {
public:
    explicit MixerScope(Mixer& mixer);
    ~MixerScope();
    MixerScope(const MixerScope&) = delete;
    MixerScope& operator=(const MixerScope&) = delete;

private:
    Mixer* previous_;
};

}  // namespace platform
