// The browser build's Mixer on OpenAL (emscripten's, on Web Audio): finds a clip's file by its
// resource name -- first among the packaged resources, then among the generated ones -- and
// plays it on the source's own OpenAL source. Music comes as Ogg Vorbis (decoded whole with
// stb_vorbis when first played or preloaded), sound effects as 8- or 16-bit PCM WAV. Browsers
// let a page start sound only from a touch, click or key: the device opens at the first one
// (Open), and music asked for before then starts there; one-shot sounds before it are dropped.
// A clip that finds no file, or does not decode, logs one line and plays nothing.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/Mixer.h"

namespace platform {
class Resources;
}

namespace platform::web {

class WebAudio final : public Mixer {
public:
    WebAudio(const Resources& packaged, const Resources& generated);
    ~WebAudio() override;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    void Play(AudioSourceId source, std::string_view sourceName, const AudioClip& clip, bool loop,
              float volume) override;
    void Stop(AudioSourceId source) override;
    void SetVolume(AudioSourceId source, float volume) override;

    // Decodes the clip ahead of its first play.
    void Preload(const std::string& clipName);
    // Opens the device (called from the first touch, click or key) and starts the looping
    // sounds asked for until then.
    void Open();
    bool IsOpen() const { return context_ != nullptr; }

private:
    unsigned Buffer(const std::string& clipName);  // 0 when it has no sound
    unsigned Source(AudioSourceId source);

    const Resources& packaged_;
    const Resources& generated_;
    void* device_ = nullptr;
    void* context_ = nullptr;
    std::unordered_map<std::string, unsigned> buffers_;  // clip name -> buffer, 0 when it failed
    std::unordered_map<AudioSourceId, unsigned> sources_;
    struct Waiting {
        AudioClip clip;
        float volume = 1.0f;
    };
    std::unordered_map<AudioSourceId, Waiting> waiting_;  // loops asked for before Open
    bool opened_ = false;
};

// 16-bit samples of a WAV file (PCM, 8 or 16 bits, any channel count), interleaved; false when
// the bytes are not one. Pure.
struct PcmSound {
    std::vector<std::int16_t> samples;
    int channels = 0;
    int rate = 0;
};
bool ReadWav(const std::vector<std::uint8_t>& bytes, PcmSound& out);

}  // namespace platform::web
