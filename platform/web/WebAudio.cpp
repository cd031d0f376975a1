// WebAudio: a buffer per clip, made once; a source per audio source, made on its first play.
#include "platform/web/WebAudio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <emscripten.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/resources/Resources.h"
#include "platform/runtime/Log.h"

#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>

namespace platform::web {
namespace {

std::uint32_t Le32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t Le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// clang-format off
EM_JS(void, ResumeAudioContexts, (), {
    if (typeof AL === "undefined" || !AL.contexts) return;
    for (var id in AL.contexts) {
        var c = AL.contexts[id];
        if (c && c.audioCtx && c.audioCtx.state === "suspended") c.audioCtx.resume();
    }
});
// clang-format on

}  // namespace

bool ReadWav(const std::vector<std::uint8_t>& bytes, PcmSound& out) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return false;
    int format = 0, bits = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = Le32(bytes.data() + at + 4);
        const std::size_t body = at + 8;
        if (size > bytes.size() - body) return false;
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16) {
            format = Le16(bytes.data() + body);
            out.channels = Le16(bytes.data() + body + 2);
            out.rate = static_cast<int>(Le32(bytes.data() + body + 4));
            bits = Le16(bytes.data() + body + 14);
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            if (format != 1 || out.channels < 1 || out.rate < 1 || (bits != 8 && bits != 16)) return false;
            const std::uint8_t* data = bytes.data() + body;
            const std::size_t count = bits == 16 ? size / 2 : size;
            out.samples.resize(count);
            for (std::size_t i = 0; i < count; ++i)
                out.samples[i] = bits == 16 ? static_cast<std::int16_t>(Le16(data + 2 * i))
                                            : static_cast<std::int16_t>((data[i] - 128) << 8);
            return true;
        }
        at = body + size + (size & 1);
    }
    return false;
}

WebAudio::WebAudio(const Resources& packaged, const Resources& generated)
    : packaged_(packaged), generated_(generated) {}

void WebAudio::Open() {
    if (opened_) return;
    opened_ = true;
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    if (!context || !alcMakeContextCurrent(context)) {
        platform::Log("audio", "no audio device (the browser gives no Web Audio); the game runs silent");
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
        waiting_.clear();
        return;
    }
    device_ = device;
    context_ = context;
    ResumeAudioContexts();
    for (const auto& [id, wait] : waiting_) Play(id, {}, wait.clip, true, wait.volume);
    waiting_.clear();
}

WebAudio::~WebAudio() {
    if (!context_) return;
    for (auto& [id, source] : sources_) alDeleteSources(1, &source);
    for (auto& [name, buffer] : buffers_)
        if (buffer) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

unsigned WebAudio::Buffer(const std::string& clipName) {
    if (auto found = buffers_.find(clipName); found != buffers_.end()) return found->second;
    unsigned buffer = 0;
    std::optional<std::filesystem::path> file = packaged_.Locate(clipName, ResourceKind::Clip);
    if (!file) file = generated_.Locate(clipName, ResourceKind::Clip);
    if (!file) {
        platform::Log("audio", "no clip named \"" + clipName + "\"; it plays nothing");
    } else {
        PcmSound sound;
        bool ok = false;
        if (file->extension() == ".ogg") {
            short* samples = nullptr;
            int channels = 0, rate = 0;
            const int frames = stb_vorbis_decode_filename(file->c_str(), &channels, &rate, &samples);
            if (frames > 0 && samples) {
                sound.samples.assign(samples, samples + static_cast<std::size_t>(frames) * channels);
                sound.channels = channels;
                sound.rate = rate;
                ok = true;
            }
            std::free(samples);
        } else {
            std::ifstream in(*file, std::ios::binary);
            const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                                  std::istreambuf_iterator<char>());
            ok = ReadWav(bytes, sound);
        }
        if (!ok || (sound.channels != 1 && sound.channels != 2) || sound.samples.empty()) {
            platform::Log("audio", "[" + file->string() + "] does not decode as mono or stereo sound; \"" +
                                       clipName + "\" plays nothing");
        } else {
            alGenBuffers(1, &buffer);
            alBufferData(buffer, sound.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                         sound.samples.data(),
                         static_cast<ALsizei>(sound.samples.size() * sizeof(std::int16_t)), sound.rate);
            if (alGetError() != AL_NO_ERROR) {
                alDeleteBuffers(1, &buffer);
                buffer = 0;
                platform::Log("audio", "OpenAL refused the sound of \"" + clipName + "\"; it plays nothing");
            }
        }
    }
    return buffers_.emplace(clipName, buffer).first->second;
}

unsigned WebAudio::Source(AudioSourceId id) {
    if (auto found = sources_.find(id); found != sources_.end()) return found->second;
    unsigned source = 0;
    alGenSources(1, &source);
    return sources_.emplace(id, source).first->second;
}

void WebAudio::Play(AudioSourceId id, std::string_view, const AudioClip& clip, bool loop, float volume) {
    if (!clip.valid()) return;
    if (!context_) {
        if (!opened_ && loop) waiting_[id] = {clip, volume};
        return;
    }
    const unsigned buffer = Buffer(clip.name);
    if (!buffer) return;
    const unsigned source = Source(id);
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, volume);
    alSourcePlay(source);
}

void WebAudio::Preload(const std::string& clipName) {
    if (context_) Buffer(clipName);
}

void WebAudio::Stop(AudioSourceId id) {
    waiting_.erase(id);
    if (auto found = sources_.find(id); context_ && found != sources_.end()) alSourceStop(found->second);
}

void WebAudio::SetVolume(AudioSourceId id, float volume) {
    if (auto found = waiting_.find(id); found != waiting_.end()) found->second.volume = volume;
    if (auto found = sources_.find(id); context_ && found != sources_.end())
        alSourcef(found->second, AL_GAIN, volume);
}

}  // namespace platform::web
