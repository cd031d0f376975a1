// Sound output through SDL2_mixer: clips loaded from files once and cached by path, played on
// mixer channels on behalf of sources (an id per audio source), with loop and volume.
// Relies on SDL's audio subsystem; with no audio device it logs one line and every call does
// nothing, so the game runs silent. Does not decide what plays: the engine's sources do.
// Opening the device can take a tenth of a second (SDL tries its sound servers in turn), so the
// game opens it on a thread of its own beside the first frames (OpenInBackground); every other
// call is the main thread's.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace platform::sdl {

class SdlAudio {
public:
    static constexpr int kChannels = 32;

    SdlAudio() = default;
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the device (or waits for a background open under way); on failure logs
    // "audio: no audio device (...); the game runs silent".
    bool Open();
    // Starts opening the device on its own thread and returns at once. Until Poll finds it open,
    // a looping play (music) is kept, the latest per source, and starts when the device is
    // ready; a one-shot sound asked for meanwhile is dropped, since it would come late.
    void OpenInBackground();
    // Main thread, once a frame: takes over the device once the thread has opened it (starting
    // the kept loops) or logs why it could not. True while the device is open.
    bool Poll();
    // Whether a device is still being opened (plays are kept or dropped as above).
    bool IsOpening() const { return opener_.joinable(); }
    void Close();
    bool IsOpen() const { return open_; }

    // Plays the clip file on the source's own channel, replacing what that source played.
    // A file that cannot be loaded logs one line (once per path) and plays nothing.
    void Play(uint64_t sourceId, const std::string& path, bool loop, float volume);
    void Stop(uint64_t sourceId);
    void StopAll();
    void SetVolume(uint64_t sourceId, float volume);
    bool IsPlaying(uint64_t sourceId) const;
    // Length of the clip in seconds, 0 when it cannot be loaded or the device is closed.
    float ClipLength(const std::string& path);
    // Loads the clip file ahead of its first play (quietly nothing while the device is closed).
    void Preload(const std::string& path) { Load(path); }

private:
    // The device work itself, on whichever thread opens it; the error text on failure.
    bool OpenDevice(std::string& error);
    // Joins the opening thread and takes its result: starts the kept loops or logs the failure.
    bool TakeOpened();
    Mix_Chunk* Load(const std::string& path);
    int ChannelOf(uint64_t sourceId) const;

    struct KeptLoop {
        uint64_t sourceId;
        std::string path;
        float volume;
    };

    std::thread opener_;                   // joinable while a background open is under way
    std::atomic<bool> openerDone_{false};  // the thread has finished (openerResult_ is set)
    bool openerResult_ = false;
    std::string openerError_;
    std::vector<KeptLoop> keptLoops_;  // loops asked for while the device was opening
    bool open_ = false;
    int frequency_ = 0, channels_ = 0;
    uint16_t format_ = 0;
    std::unordered_map<std::string, Mix_Chunk*> clips_;  // null for a file that failed to load
    std::vector<uint64_t> owner_ = std::vector<uint64_t>(kChannels, 0);  // 0: no source
    bool warnedBusy_ = false;
};

}  // namespace platform::sdl
