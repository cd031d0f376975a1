// Sound output through SDL2_mixer on SDL's own audio drivers: `disk` writes the mixed output to
// a file, so a played clip must show up there as sound; a driver that cannot open leaves the
// game silent after one log line, and every call still works.
// Uses the generated roll clip from the build tree (bin/Generated).
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/Log.h"

namespace platform::sdl {
namespace {

namespace fs = std::filesystem;
const std::string kRollClip = std::string(TUMBRIX_GENERATED_DIR) + "/Sounds/roll.wav";

struct LogLines {
    std::vector<std::string> lines;
    ScopedLogSink sink{[this](std::string_view tag, std::string_view line) {
        lines.push_back(std::string(tag) + ": " + std::string(line));
    }};
};

// Peak of the 16-bit samples in the raw output file.
int PeakOfRawFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int peak = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto sample =
            static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8));
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
}

// The audio devices run on their own thread in real time; wait for a condition with a generous
// deadline instead of a fixed sleep, so a loaded machine slows the test down, never fails it.
template <class Condition>
bool WaitFor(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(kRollClip)) << kRollClip;
        outFile = fs::temp_directory_path() / ("tumbrix-audio-" + std::to_string(::getpid()) + ".raw");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove(outFile, ec);
        SDL_Quit();
    }
    fs::path outFile;
};

TEST_F(SdlAudioTest, APlayedClipReachesTheMixedOutputAndSilenceStaysSilent) {
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", outFile.c_str(), 1);
    SdlAudio audio;
    ASSERT_TRUE(audio.Open());
    ASSERT_TRUE(WaitFor([&] { return fs::exists(outFile) && fs::file_size(outFile) > 16384; }));
    audio.Close();
    EXPECT_EQ(PeakOfRawFile(outFile), 0) << "nothing was played, yet the output is not silent";

    ASSERT_TRUE(audio.Open());
    audio.Play(7, kRollClip, false, 1.0f);
    EXPECT_TRUE(audio.IsPlaying(7));
    EXPECT_FALSE(audio.IsPlaying(8));
    EXPECT_NEAR(audio.ClipLength(kRollClip), 0.20f, 0.01f);
    EXPECT_TRUE(WaitFor([&] { return !audio.IsPlaying(7); })) << "a 0.2 s clip that does not loop ends";
    audio.Close();
    EXPECT_GT(PeakOfRawFile(outFile), 8000) << "the roll clip is loud enough to see in the output";
}

// The music ships as Ogg Vorbis: SDL2_mixer must decode each loop to exactly its length (a
// decoder that pads or clips the end would put a gap or a jump into every loop) and play it.
TEST_F(SdlAudioTest, TheOggMusicLoopsDecodeToTheirWholeLengthAndReachTheOutput) {
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", outFile.c_str(), 1);
    SdlAudio audio;
    ASSERT_TRUE(audio.Open());
    struct Loop {
        const char* name;
        float beatsPerMinute;
    };
    // 32 beats each (tools/gen_assets.cpp).
    for (const Loop& loop :
         {Loop{"music1", 96.0f}, Loop{"music2", 84.0f}, Loop{"play1", 72.0f}, Loop{"play2", 66.0f}}) {
        const std::string file = std::string(TUMBRIX_GENERATED_DIR) + "/Music/" + loop.name + ".ogg";
        ASSERT_TRUE(fs::exists(file)) << file;
        EXPECT_FALSE(fs::exists(std::string(TUMBRIX_GENERATED_DIR) + "/Music/" + loop.name + ".wav"));
        EXPECT_NEAR(audio.ClipLength(file), 32.0f * 60.0f / loop.beatsPerMinute, 0.001f) << file;
    }
    audio.Play(1, std::string(TUMBRIX_GENERATED_DIR) + "/Music/music1.ogg", true, 1.0f);
    // Half a second of 16-bit stereo at 44.1 kHz: the loop's first chord.
    ASSERT_TRUE(WaitFor([&] { return fs::exists(outFile) && fs::file_size(outFile) > 88200; }));
    EXPECT_TRUE(audio.IsPlaying(1));
    audio.Close();
    EXPECT_GT(PeakOfRawFile(outFile), 4000) << "the music loop is not heard in the output";
}

TEST_F(SdlAudioTest, SourcesKeepTheirOwnChannelsAndLoopsRunUntilStopped) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudio audio;
    ASSERT_TRUE(audio.Open());
    audio.Play(1, kRollClip, true, 0.5f);
    audio.Play(2, kRollClip, false, 1.0f);
    ASSERT_TRUE(WaitFor([&] { return !audio.IsPlaying(2); }));
    EXPECT_TRUE(audio.IsPlaying(1)) << "a looping source plays on past the clip's end";
    // Many short plays from many sources never take source 1's channel away.
    for (uint64_t source = 10; source < 10 + 3 * SdlAudio::kChannels; ++source)
        audio.Play(source, kRollClip, false, 1.0f);
    EXPECT_TRUE(audio.IsPlaying(1));
    audio.Stop(1);
    EXPECT_FALSE(audio.IsPlaying(1));
    audio.StopAll();
    for (uint64_t source = 10; source < 10 + SdlAudio::kChannels; ++source)
        EXPECT_FALSE(audio.IsPlaying(source));
}

// The game opens the device beside its first frames: what the game asks for meanwhile is kept
// (loops: the music starts once the device is ready) or dropped (one-shots would come late).
TEST_F(SdlAudioTest, WhileTheDeviceOpensLoopsAreKeptAndOneShotsDropped) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudio audio;
    audio.OpenInBackground();
    ASSERT_TRUE(audio.IsOpening());
    EXPECT_FALSE(audio.IsOpen()) << "open only once the frame loop has polled it";
    audio.Play(1, kRollClip, true, 0.5f);   // music: kept
    audio.Play(2, kRollClip, false, 1.0f);  // a roll: dropped
    audio.Play(3, kRollClip, true, 1.0f);
    audio.Stop(3);  // stopped before the device came: never starts
    audio.Play(4, kRollClip, true, 1.0f);
    audio.Play(4, kRollClip, false, 1.0f);  // the source's later one-shot replaces its loop
    EXPECT_TRUE(audio.IsPlaying(1));
    ASSERT_TRUE(WaitFor([&] { return audio.Poll(); }));
    EXPECT_FALSE(audio.IsOpening());
    EXPECT_TRUE(audio.IsPlaying(1)) << "the kept loop starts when the device is ready";
    for (uint64_t source : {2, 3, 4}) EXPECT_FALSE(audio.IsPlaying(source)) << "source " << source;
    audio.Play(2, kRollClip, false, 1.0f);
    EXPECT_TRUE(audio.IsPlaying(2)) << "once open, one-shots play at once";
}

TEST_F(SdlAudioTest, ABackgroundOpenFailsWithOneLineAndOpenOrCloseWaitForIt) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogLines log;
    {
        SdlAudio audio;
        audio.OpenInBackground();
        audio.Play(1, kRollClip, true, 1.0f);
        EXPECT_TRUE(WaitFor([&] { return !audio.Poll() && !audio.IsOpening(); }));
        EXPECT_FALSE(audio.IsPlaying(1)) << "no device: the kept loop is let go";
        audio.Play(1, kRollClip, true, 1.0f);
        EXPECT_FALSE(audio.IsPlaying(1));
    }
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("audio: no audio device"), std::string::npos) << log.lines[0];
    // Open waits for a background open under way and takes its device.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        SdlAudio waiting;
        waiting.OpenInBackground();
        waiting.Play(1, kRollClip, true, 1.0f);
        EXPECT_TRUE(waiting.Open());
        EXPECT_TRUE(waiting.IsOpen());
        EXPECT_TRUE(waiting.IsPlaying(1));
    }
    // Quitting while the device is still being opened waits for the thread and closes it.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudio closing;
    closing.OpenInBackground();
    closing.Play(1, kRollClip, true, 1.0f);
    closing.Close();
    EXPECT_FALSE(closing.IsOpening());
    EXPECT_FALSE(closing.IsOpen());
    EXPECT_FALSE(closing.IsPlaying(1));
}

TEST_F(SdlAudioTest, NoDeviceMeansOneLogLineAndSilence) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogLines log;
    SdlAudio audio;
    EXPECT_FALSE(audio.Open());
    audio.Play(1, kRollClip, false, 1.0f);
    audio.SetVolume(1, 0.3f);
    audio.Stop(1);
    EXPECT_FALSE(audio.IsPlaying(1));
    EXPECT_EQ(audio.ClipLength(kRollClip), 0.0f);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("audio: no audio device"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("the game runs silent"), std::string::npos);
}

TEST_F(SdlAudioTest, AClipThatCannotBeLoadedLogsOnceAndPlaysNothing) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path broken =
        fs::temp_directory_path() / ("tumbrix-broken-" + std::to_string(::getpid()) + ".wav");
    std::ofstream(broken) << "RIFF this is not a wave file";
    LogLines log;
    SdlAudio audio;
    ASSERT_TRUE(audio.Open());
    for (int i = 0; i < 5; ++i) audio.Play(3, broken.string(), false, 1.0f);
    audio.Play(3, "/no/such/clip.wav", false, 1.0f);
    EXPECT_FALSE(audio.IsPlaying(3));
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("cannot load clip " + broken.string()), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[1].find("cannot load clip /no/such/clip.wav"), std::string::npos) << log.lines[1];
    fs::remove(broken);
}

}  // namespace
}  // namespace platform::sdl
