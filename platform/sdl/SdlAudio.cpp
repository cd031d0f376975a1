// SDL2_mixer playback: see SdlAudio.h. Every source plays on at most one channel; a channel
// remembers its source so a later play by another source is never mistaken for the first one.
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/runtime/Log.h"
#include "platform/sdl/DriverAllocationScope.h"

namespace platform::sdl {
namespace {

// Plays clips through SDL_mixer on a fixed number of channels, with owner_ recording which source
// holds each one and 0 meaning free. Open has to succeed first; until then Load returns null, so
// Play does nothing and ClipLength gives 0. Clips are loaded on first use and kept until Close.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudio::~SdlAudio() {
    Close();
}

bool SdlAudio::OpenDevice(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    return true;
}

bool SdlAudio::Open() {
    if (open_) return true;
    if (IsOpening()) return TakeOpened();  // waits for the thread
    std::string error;
    open_ = OpenDevice(error);
    if (!open_) platform::Log("audio", "no audio device (" + error + "); the game runs silent");
    return open_;
}

void SdlAudio::OpenInBackground() {
    if (open_ || IsOpening()) return;
    openerDone_ = false;
    opener_ = std::thread([this] {
        // The sound server's libraries keep blocks of their own for the process's life.
        DriverAllocationScope driver;
        openerResult_ = OpenDevice(openerError_);
        openerDone_.store(true, std::memory_order_release);
    });
}

bool SdlAudio::Poll() {
    if (!IsOpening() || !openerDone_.load(std::memory_order_acquire)) return open_;
    return TakeOpened();
}

bool SdlAudio::TakeOpened() {
    opener_.join();
    open_ = openerResult_;
    std::vector<KeptLoop> loops = std::move(keptLoops_);
    keptLoops_.clear();
    if (!open_) {
        platform::Log("audio", "no audio device (" + openerError_ + "); the game runs silent");
        return false;
    }
    for (const KeptLoop& loop : loops) Play(loop.sourceId, loop.path, true, loop.volume);
    return true;
}

void SdlAudio::Close() {
    if (IsOpening()) {
        opener_.join();
        open_ = openerResult_;
        keptLoops_.clear();
    }
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : clips_)
        if (chunk) Mix_FreeChunk(chunk);
    clips_.clear();
    std::fill(owner_.begin(), owner_.end(), 0);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

Mix_Chunk* SdlAudio::Load(const std::string& path) {
    if (!open_) return nullptr;
    auto it = clips_.find(path);
    if (it != clips_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) platform::Log("audio", "cannot load clip " + path + ": " + Mix_GetError());
    // A failed load is stored as null too, so a bad path is tried and logged only once until Close
    // empties the map.
    clips_.emplace(path, chunk);
    return chunk;
}

int SdlAudio::ChannelOf(uint64_t sourceId) const {
    // 0 marks a free channel in owner_, so searching for it would match one.
    if (sourceId == 0) return -1;
    for (int c = 0; c < kChannels; ++c)
        if (owner_[c] == sourceId) return c;
    return -1;
}

void SdlAudio::Play(uint64_t sourceId, const std::string& path, bool loop, float volume) {
    if (!open_ && IsOpening()) {
        std::erase_if(keptLoops_, [&](const KeptLoop& kept) { return kept.sourceId == sourceId; });
        if (loop) keptLoops_.push_back(KeptLoop{sourceId, path, volume});
        return;
    }
    Mix_Chunk* chunk = Load(path);
    if (!chunk) return;
    const int previous = ChannelOf(sourceId);
    if (previous >= 0) {
        Mix_HaltChannel(previous);
        owner_[previous] = 0;
    }
    // Channels whose sound has ended are free again.
    for (int c = 0; c < kChannels; ++c)
        if (owner_[c] != 0 && !Mix_Playing(c)) owner_[c] = 0;
    int channel = previous;
    if (channel < 0) {
        for (int c = 0; c < kChannels && channel < 0; ++c)
            if (owner_[c] == 0 && !Mix_Playing(c)) channel = c;
    }
    if (channel < 0) {
        if (!warnedBusy_) platform::Log("audio", "all mixer channels busy; a sound was dropped");
        warnedBusy_ = true;
        return;
    }
    Mix_Volume(channel, MixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        platform::Log("audio", "cannot play clip " + path + ": " + Mix_GetError());
        return;
    }
    owner_[channel] = sourceId;
}

void SdlAudio::Stop(uint64_t sourceId) {
    std::erase_if(keptLoops_, [&](const KeptLoop& kept) { return kept.sourceId == sourceId; });
    const int channel = ChannelOf(sourceId);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    owner_[channel] = 0;
}

void SdlAudio::StopAll() {
    keptLoops_.clear();
    if (!open_) return;
    Mix_HaltChannel(-1);
    std::fill(owner_.begin(), owner_.end(), 0);
}

void SdlAudio::SetVolume(uint64_t sourceId, float volume) {
    for (KeptLoop& kept : keptLoops_)
        if (kept.sourceId == sourceId) kept.volume = volume;
    const int channel = ChannelOf(sourceId);
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

bool SdlAudio::IsPlaying(uint64_t sourceId) const {
    for (const KeptLoop& kept : keptLoops_)
        if (kept.sourceId == sourceId) return true;  // it will, as soon as the device is open
    const int channel = ChannelOf(sourceId);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

float SdlAudio::ClipLength(const std::string& path) {
    Mix_Chunk* chunk = Load(path);
    if (!chunk || frequency_ <= 0 || channels_ <= 0) return 0.0f;
    const int bytesPerSample = SDL_AUDIO_BITSIZE(format_) / 8;
    // A frame is one sample per output channel: 176400 bytes of 16-bit stereo make 44100 frames,
    // which is 1 second at 44100 Hz.
    const double frames = static_cast<double>(chunk->alen) / (bytesPerSample * channels_);
    return static_cast<float>(frames / frequency_);
}

}  // namespace platform::sdl
