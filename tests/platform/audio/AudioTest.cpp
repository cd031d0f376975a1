// Audio sources through the recording mixer: plays recorded in order with clip, source name,
// loop and volume; a disabled or hidden source stays silent; disabling, hiding or destroying a
// playing source stops it; one-shots end after their length; the installer restores the
// previous mixer. Uses a headless Runtime.
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"

#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

using Play = RecordingMixer::PlayCall;

// Tests act on sources in a real Runtime and then read what reached the recording mixer, either as
// plays() for play calls or as events() for the full order of play, stop and volume calls.
class AudioTest : public ::testing::Test {
protected:
    // Each source sits on an object of its own, and that object's name is what the recorded play
    // reports as its source.
    AudioSource* Source(const std::string& name, const AudioClip& clip, bool loop = false) {
        AudioSource* s = runtime.CreateObject(name)->AddComponent<AudioSource>();
        s->clip = clip;
        s->loop = loop;
        return s;
    }
    // The order of these members matters. They are destroyed in reverse, so the Runtime goes first
    // and its playing sources can still reach the mixer while they shut down. After that the scope
    // takes the mixer out, and the mixer itself goes last.
    RecordingMixer mixer;
    MixerScope installed{mixer};
    Runtime runtime;
    const AudioClip chip1{"Sound/chip1", 0.2f};
    const AudioClip chip2{"Sound/chip2", 0.3f};
    const AudioClip music1{"Music/music1", 60.0f};
};

TEST_F(AudioTest, PlaysAreRecordedInOrder) {
    AudioSource* roll = Source("CubeAction", chip1);
    AudioSource* music = Source("SoundControl", music1, true);
    // A volume set before Play becomes part of the play record and is not sent separately.
    music->SetVolume(0.6f);
    roll->Play();
    music->Play();
    roll->clip = chip2;
    roll->Play();  // a second play restarts the source with the new clip
    // The first entry still says chip1: a record keeps the clip of its own call, although the
    // source's clip has changed since.
    EXPECT_EQ(mixer.plays(), (std::vector<Play>{{"Sound/chip1", "CubeAction", false, 1.0f},
                                                {"Music/music1", "SoundControl", true, 0.6f},
                                                {"Sound/chip2", "CubeAction", false, 1.0f}}));
    EXPECT_TRUE(roll->isPlaying());
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioTest, DisabledOrHiddenSourceDoesNotPlay) {
    AudioSource* sound = Source("sound", chip1);
    sound->SetEnabled(false);  // sound effects switched off for this scene
    sound->Play();
    AudioSource* hidden = Source("hidden", chip2);
    hidden->object().SetActive(false);
    hidden->Play();
    EXPECT_TRUE(mixer.plays().empty());
    EXPECT_FALSE(sound->isPlaying());
    // Enabling the source does not make up for the refused play. Only the new Play is recorded,
    // hence a count of one.
    sound->SetEnabled(true);
    sound->Play();
    EXPECT_EQ(mixer.plays().size(), 1u);
}

TEST_F(AudioTest, StoppingPathsReachTheMixer) {
    struct Case {
        const char* what;
        void (*stop)(AudioSource&);
    };
    const Case cases[] = {
        {"Stop", [](AudioSource& s) { s.Stop(); }},
        {"disable", [](AudioSource& s) { s.SetEnabled(false); }},
        {"hide", [](AudioSource& s) { s.object().SetActive(false); }},
    };
    for (const Case& c : cases) {
        // Clearing first leaves exactly two events per case, the play at 0 and the stop at 1.
        mixer.Clear();
        AudioSource* s = Source(c.what, music1, true);
        s->Play();
        c.stop(*s);
        EXPECT_FALSE(s->isPlaying()) << c.what;
        ASSERT_EQ(mixer.events().size(), 2u) << c.what;
        EXPECT_EQ(mixer.events()[1].kind, RecordingMixer::Kind::Stop) << c.what;
        EXPECT_EQ(mixer.events()[1].source, s->id()) << c.what;
    }
    mixer.Clear();
    AudioSource* doomed = Source("doomed", music1, true);
    doomed->Play();
    doomed->object().Destroy();
    // The checks wait for one frame, so it does not matter whether the stop is sent by Destroy
    // itself or when the frame carries it out. The pointer is not used again, since the source may
    // be gone by then.
    runtime.RunFrame(0.02f);
    ASSERT_EQ(mixer.events().size(), 2u);
    EXPECT_EQ(mixer.events()[1].kind, RecordingMixer::Kind::Stop);
    // Stopping a silent source says nothing to the mixer.
    mixer.Clear();
    Source("quiet", chip1)->Stop();
    EXPECT_TRUE(mixer.events().empty());
}

TEST_F(AudioTest, OneShotEndsAfterItsLengthLoopKeepsPlaying) {
    AudioSource* shot = Source("shot", chip1);  // 0.2 s
    AudioSource* music = Source("music", music1, true);
    shot->Play();
    music->Play();
    // After 0.15 s the 0.2 s clip is still running; the next frame brings the total to 0.25 s and
    // ends it. The loop below adds 100 s, well past the 60 s of the music clip, so only looping
    // can keep that one playing.
    runtime.RunFrame(0.15f);
    EXPECT_TRUE(shot->isPlaying());
    runtime.RunFrame(0.1f);
    EXPECT_FALSE(shot->isPlaying());
    for (int i = 0; i < 100; ++i) runtime.RunFrame(1.0f);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioTest, VolumeIsClampedAndSentWhilePlaying) {
    AudioSource* s = Source("s", music1, true);
    // Volume is kept within 0 and 1, so 3 becomes 1 and -1 becomes 0.
    s->SetVolume(3.0f);
    EXPECT_EQ(s->volume(), 1.0f);
    s->SetVolume(-1.0f);
    EXPECT_EQ(s->volume(), 0.0f);
    EXPECT_TRUE(mixer.events().empty());  // not playing: nothing to tell
    s->Play();
    s->SetVolume(0.25f);
    // The play is event 0 and the change to 0.25 is event 1.
    ASSERT_EQ(mixer.events().size(), 2u);
    EXPECT_EQ(mixer.events()[1].kind, RecordingMixer::Kind::Volume);
    EXPECT_EQ(mixer.events()[1].volume, 0.25f);
}

TEST_F(AudioTest, SourceWithoutAClipLogsOnce) {
    std::vector<std::string> lines;
    // The line arrives as a view, so it is copied into a string to stay valid after the call.
    ScopedLogSink sink([&](std::string_view, std::string_view line) { lines.emplace_back(line); });
    AudioSource* s = Source("empty", AudioClip{});
    s->Play();
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(mixer.plays().empty());
    // Two plays give one line, so a source that is played again and again cannot flood the log.
    EXPECT_EQ(lines.size(), 1u);
}

// This test stands outside the fixture on purpose: the fixture installs a recording mixer, and
// then the first Current() would not be the silent default.
TEST(Mixer, ScopedMixerRestoresThePreviousOne) {
    Mixer& silent = Mixer::Current();
    EXPECT_NE(dynamic_cast<NullMixer*>(&silent), nullptr);
    RecordingMixer outer, inner;
    {
        MixerScope a(outer);
        EXPECT_EQ(&Mixer::Current(), &outer);
        {
            MixerScope b(inner);
            EXPECT_EQ(&Mixer::Current(), &inner);
        }
        // Leaving the inner scope must bring back the outer mixer, not the default, so a scope has
        // to remember what it replaced.
        EXPECT_EQ(&Mixer::Current(), &outer);
    }
    EXPECT_EQ(&Mixer::Current(), &silent);
}

}  // namespace
}  // namespace platform
