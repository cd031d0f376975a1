// Clip names to files, then SdlAudio: see SdlMixer.h. Lookups are cached per name, misses
// too, so a missing clip costs one log line and no further file system calls.
#include "platform/sdl/SdlMixer.h"

#include "platform/resources/Resources.h"
#include "platform/runtime/Log.h"
#include "platform/sdl/SdlAudio.h"

namespace platform::sdl {

SdlMixer::SdlMixer(SdlAudio& audio, const Resources& packaged, const Resources& generated)
    : audio_(audio), packaged_(packaged), generated_(generated) {}

const std::string& SdlMixer::FileOf(const std::string& clipName) {
    auto it = files_.find(clipName);
    if (it != files_.end()) return it->second;
    std::string file;
    if (auto found = packaged_.Locate(clipName, ResourceKind::Clip))
        file = found->string();
    else if (auto made = generated_.Locate(clipName, ResourceKind::Clip))
        file = made->string();
    else
        platform::Log("audio", "no clip named \"" + clipName + "\"; it plays nothing");
    return files_.emplace(clipName, std::move(file)).first->second;
}

void SdlMixer::Play(AudioSourceId source, std::string_view, const AudioClip& clip, bool loop, float volume) {
    if (!clip.valid() || (!audio_.IsOpen() && !audio_.IsOpening())) return;
    const std::string& file = FileOf(clip.name);
    if (!file.empty()) audio_.Play(source, file, loop, volume);
}

bool SdlMixer::Preload(const std::string& clipName) {
    if (audio_.IsOpening()) return false;
    if (!audio_.IsOpen()) return true;
    const std::string& file = FileOf(clipName);
    if (!file.empty()) audio_.Preload(file);
    return true;
}

void SdlMixer::Stop(AudioSourceId source) {
    audio_.Stop(source);
}

void SdlMixer::SetVolume(AudioSourceId source, float volume) {
    audio_.SetVolume(source, volume);
}

}  // namespace platform::sdl
