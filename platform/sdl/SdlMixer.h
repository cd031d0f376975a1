// The engine's Mixer on SDL2_mixer: finds a clip's file by its resource name -- first among the
// packaged resources, then among the sounds generated at build time ("Sounds/roll",
// "Music/music1") -- and plays it through SdlAudio on the source's own channel.
// Relies on both resource folders and the SdlAudio outliving it. A name that finds no file logs
// one line (once per name) and plays nothing.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/audio/Mixer.h"

namespace platform {
class Resources;
}

namespace platform::sdl {

class SdlAudio;

class SdlMixer final : public Mixer {
public:
    SdlMixer(SdlAudio& audio, const Resources& packaged, const Resources& generated);

    void Play(AudioSourceId source, std::string_view sourceName, const AudioClip& clip, bool loop,
              float volume) override;
    void Stop(AudioSourceId source) override;
    void SetVolume(AudioSourceId source, float volume) override;

    // The file behind a clip name; empty when there is none.
    const std::string& FileOf(const std::string& clipName);
    // Loads the clip ahead of its first play. False, with nothing done, while the device is
    // still being opened: ask again later.
    bool Preload(const std::string& clipName);

private:
    SdlAudio& audio_;
    const Resources& packaged_;
    const Resources& generated_;
    std::unordered_map<std::string, std::string> files_;  // clip name -> file, "" when missing
};

}  // namespace platform::sdl
