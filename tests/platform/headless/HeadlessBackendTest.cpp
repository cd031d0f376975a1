// The headless backend with a small scene: a probe component writes down, frame by frame, what
// the game sees of scripted input (taps, drags by mouse and finger, touch lists, keys, the
// wheel), and services reached through Current() during frames. Also the fixed time step,
// RunUntil, a UI button clicked by a scripted tap, journal replay, and shutdown.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Whole numbers print without decimals under %g, so a position reads (100,50) in the expected
// lines. These small formatters feed the probe below, whose text lines are what the input tests
// compare.
std::string P(glm::vec2 v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%g,%g)", v.x, v.y);
    return buf;
}

// On the frame of a press a button is both down and held, which gives DH. Later frames give H, the
// release gives U alone, and an idle button gives a dash.
std::string View(bool down, bool held, bool up) {
    std::string v = std::string(down ? "D" : "") + (held ? "H" : "") + (up ? "U" : "");
    return v.empty() ? "-" : v;
}

// Writes one line per finger event and one per Update, each starting with the frame number.
class InputProbe : public Component {
public:
    // The probe only borrows the vector. Several tests declare it after the backend, so it is
    // destroyed first; the probe must therefore not write a line while the backend shuts down, and
    // OnDisable only unsubscribes.
    explicit InputProbe(std::vector<std::string>* lines) : lines_(lines) {}

    // The callbacks capture this, so the ids are kept for OnDisable. Without that step the tracker
    // could call into a probe that no longer exists.
    void OnEnable() override {
        GestureTracker& g = Input::Current().gestures;
        ids_[0] = g.SubscribeFingerDown(
            [this](const Finger& f) { Add("down " + std::to_string(f.index) + " " + P(f.screenPosition)); });
        ids_[1] = g.SubscribeFingerUp([this](const Finger& f) {
            Add("up " + std::to_string(f.index) + " start=" + P(f.startScreenPosition) +
                " last=" + P(f.lastScreenPosition) + " now=" + P(f.screenPosition));
        });
        ids_[2] = g.SubscribeGesture([this](std::span<const Finger> fingers) {
            std::string s = "gesture n=" + std::to_string(fingers.size()) +
                            " d=" + P(GestureTracker::ScreenDelta(fingers));
            // Pinch and twist compare fingers with one another, so they mean something only from
            // two fingers up.
            if (fingers.size() > 1) {
                char buf[64];
                std::snprintf(buf, sizeof buf, " s=%g t=%g", GestureTracker::PinchScale(fingers),
                              GestureTracker::TwistDegrees(fingers));
                s += buf;
            }
            Add(s);
        });
    }
    void OnDisable() override {
        for (ListenerId id : ids_) Input::Current().gestures.Unsubscribe(id);
    }
    // Update polls the state, while the callbacks are told of events. In the expected lines of a
    // frame the finger events come first, so the game's Update runs after the gestures have been
    // handed out.
    void Update() override {
        const InputState& s = Input::Current().state;
        std::string line =
            "L=" + View(s.GetMouseButtonDown(PointerButton::Primary),
                        s.GetMouseButton(PointerButton::Primary), s.GetMouseButtonUp(PointerButton::Primary));
        // The pointer position is written only when there is a mouse, which is why the phone tests
        // show no p= part.
        if (s.mousePresent()) line += " p=" + P(s.pointerPosition());
        if (s.GetKeyDown("a") || s.GetKey("a") || s.GetKeyUp("a"))
            line += " a=" + View(s.GetKeyDown("a"), s.GetKey("a"), s.GetKeyUp("a"));
        if (s.BackKeyDown()) line += " back";
        if (s.wheelDelta().y != 0.0f) line += " wheel=" + std::to_string(int(s.wheelDelta().y));
        if (s.touchCount() > 0) line += " touches=" + std::to_string(s.touchCount());
        Add(line);
    }

private:
    void Add(const std::string& what) {
        // The frame number leads the line, so a test fails if something arrives a frame early or
        // late, even when the order is right.
        lines_->push_back(std::to_string(Input::Current().state.frame()) + " " + what);
    }
    std::vector<std::string>* lines_;
    ListenerId ids_[3] = {0, 0, 0};
};

class HeadlessTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(testing::TempDir()) / "tumbrix-headless-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Preferences go into a subfolder that nothing here creates, so a test can tell whether they
    // were ever written. With mouse set to false, a scripted tap or drag arrives as a touch.
    HeadlessSettings Settings(bool mouse = true) {
        HeadlessSettings s;
        s.preferenceFolder = folder_ / "prefs";
        s.resourceRoot = folder_;
        s.mousePresent = mouse;
        return s;
    }
    // The probe subscribes through Input::Current(), so the backend must already be constructed.
    // Adding it before the first frame lets it see the press on frame 1.
    static void AddProbe(HeadlessBackend& b, std::vector<std::string>& lines) {
        b.runtime().CreateObject("Probe")->AddComponent<InputProbe>(&lines);
    }

    fs::path folder_;
};

using Lines = std::vector<std::string>;

TEST_F(HeadlessTest, ATapArrivesAsDownThenUpOnTheNextFrame) {
    HeadlessBackend backend(Settings());
    Lines lines;
    AddProbe(backend, lines);
    // A tap is queued as two frames of script, press on frame 1 and release on frame 2. The third
    // frame shows that nothing is left over; the pointer merely stays where it was.
    backend.Tap({100, 50});
    backend.RunFrames(3);
    EXPECT_EQ(lines, (Lines{
                         "1 down 0 (100,50)",
                         "1 gesture n=1 d=(0,0)",
                         "1 L=DH p=(100,50)",
                         "2 up 0 start=(100,50) last=(100,50) now=(100,50)",
                         "2 L=U p=(100,50)",
                         "3 L=- p=(100,50)",
                     }));
}

TEST_F(HeadlessTest, AMouseDragMovesInEqualStepsAndReleasesAtTheEnd) {
    HeadlessBackend backend(Settings());
    Lines lines;
    AddProbe(backend, lines);
    // The distance is split evenly: 30/3 and 60/3 give (10,20) per step. The press at the start
    // takes frame 1, the moves frames 2 to 4, and the release at the end point has frame 5 to
    // itself, so a drag of n steps needs n + 2 frames.
    backend.Drag({0, 0}, {30, 60}, 3);
    backend.RunFrames(5);
    EXPECT_EQ(lines, (Lines{
                         "1 down 0 (0,0)",
                         "1 gesture n=1 d=(0,0)",
                         "1 L=DH p=(0,0)",
                         "2 gesture n=1 d=(10,20)",
                         "2 L=H p=(10,20)",
                         "3 gesture n=1 d=(10,20)",
                         "3 L=H p=(20,40)",
                         "4 gesture n=1 d=(10,20)",
                         "4 L=H p=(30,60)",
                         "5 up 0 start=(0,0) last=(30,60) now=(30,60)",
                         "5 L=U p=(30,60)",
                     }));
    EXPECT_EQ(backend.scriptedFramesLeft(), 0u);
}

TEST_F(HeadlessTest, OnAPhoneTheSameDragIsAFinger) {
    HeadlessBackend backend(Settings(/*mouse=*/false));
    Lines lines;
    AddProbe(backend, lines);
    // Finger events match those of the mouse drag line for line. Only the polled state differs:
    // the primary button stays idle and the touch count is 1 until the release frame, where the
    // touch is already gone.
    backend.Drag({0, 0}, {30, 60}, 3);
    backend.RunFrames(6);
    EXPECT_EQ(lines, (Lines{
                         "1 down 0 (0,0)",
                         "1 gesture n=1 d=(0,0)",
                         "1 L=- touches=1",
                         "2 gesture n=1 d=(10,20)",
                         "2 L=- touches=1",
                         "3 gesture n=1 d=(10,20)",
                         "3 L=- touches=1",
                         "4 gesture n=1 d=(10,20)",
                         "4 L=- touches=1",
                         "5 up 0 start=(0,0) last=(30,60) now=(30,60)",
                         "5 L=-",
                         "6 L=-",
                     }));
}

TEST_F(HeadlessTest, KeysGoDownThenAreHeldThenComeUp) {
    HeadlessBackend backend(Settings());
    Lines lines;
    AddProbe(backend, lines);
    // Script entries run one after another. The key is pressed on frame 1, held for one frame and
    // let go on frame 3. Escape then goes down on 4, the wait takes 5, escape comes up on 6, and
    // the wheel turns on 7.
    backend.PressKey("a", 1);
    backend.KeyDown("escape");
    backend.Wait(1);
    backend.KeyUp("escape");
    backend.Wheel(3);
    backend.RunFrames(7);
    EXPECT_EQ(lines, (Lines{
                         "1 L=- p=(0,0) a=DH",
                         "2 L=- p=(0,0) a=H",
                         "3 L=- p=(0,0) a=U",
                         "4 L=- p=(0,0) back",  // the back key counts on its first frame only
                         "5 L=- p=(0,0)",
                         "6 L=- p=(0,0)",
                         "7 L=- p=(0,0) wheel=3",
                     }));
}

TEST_F(HeadlessTest, TouchListsPerFrameMakeAPinch) {
    HeadlessBackend backend(Settings(/*mouse=*/false));
    Lines lines;
    AddProbe(backend, lines);
    // One list is one frame, and a touch missing from the next list has been lifted, so the empty
    // list at the end is needed to release the last finger. On frame 2 the gap grows from 2 to 4,
    // giving scale 2, and the mean movement of 0 and 2 gives a delta of 1. The touch with id 2 has
    // finger index 1 and keeps it after the other finger leaves.
    backend.TouchFrames({
        {{1, {0, 0}}, {2, {2, 0}}},
        {{1, {0, 0}}, {2, {4, 0}}},
        {{2, {4, 0}}},
        {},
    });
    backend.RunFrames(4);
    EXPECT_EQ(lines, (Lines{
                         "1 down 0 (0,0)",
                         "1 down 1 (2,0)",
                         "1 gesture n=2 d=(0,0) s=1 t=0",
                         "1 L=- touches=2",
                         "2 gesture n=2 d=(1,0) s=2 t=0",
                         "2 L=- touches=2",
                         "3 gesture n=1 d=(0,0)",
                         "3 up 0 start=(0,0) last=(0,0) now=(0,0)",
                         "3 L=- touches=1",
                         "4 up 1 start=(2,0) last=(4,0) now=(4,0)",
                         "4 L=-",
                     }));
}

// Reaches every service through Current() from inside frames, as game code does.
class ServiceUser : public Component {
public:
    // Unlike the input probe, this component writes during shutdown, so its log has to outlive the
    // backend.
    explicit ServiceUser(std::vector<std::string>* quitLog) : quitLog_(quitLog) {}
    // Start runs once, on the first frame, so the two frames of the test still give one opened
    // address, one play and one Java call.
    void Start() override {
        SystemFacts& system = SystemFacts::Current();
        system.OpenURL("market://details?id=" + system.DeviceName());
        PreferenceStore::Current().SetInt("GameLanguage", 2);
        // The audio source must already be on the same object with its clip set; the test adds it
        // before this component.
        GetComponent<AudioSource>()->Play();
        JavaBridge::Current().GetClass("org.example.Plugin").CallStaticVoid("Hello", {3});
    }
    void OnApplicationQuit() override { quitLog_->push_back("quit"); }

private:
    std::vector<std::string>* quitLog_;
};

TEST_F(HeadlessTest, ServicesAreInstalledForTheRunAndShutdownFlushes) {
    // The log stands outside the inner block because the "quit" entry is written while the backend
    // is being destroyed at the end of that block.
    Lines quitLog;
    {
        HeadlessSettings settings = Settings();
        settings.deviceName = "Tablet 9";
        settings.screenSize = {2048, 1536};
        settings.dpi = 264;
        settings.safeArea = PixelRect{0, 20, 2048, 1496};
        settings.language = SystemLanguage::ChineseSimplified;
        HeadlessBackend backend(settings);
        // Addresses are compared, not values: Current() must return the backend's own services, so
        // that what game code does through it can be read from the backend afterwards.
        EXPECT_EQ(&Input::Current(), &backend.input());
        EXPECT_EQ(&SystemFacts::Current(), &backend.system());
        EXPECT_EQ(&PreferenceStore::Current(), &backend.preferences());
        EXPECT_EQ(&Resources::Current(), &backend.resources());
        EXPECT_EQ(&JavaBridge::Current(), &backend.java());
        EXPECT_EQ(&Mixer::Current(), &backend.mixer());
        EXPECT_EQ(Runtime::Current(), &backend.runtime());
        EXPECT_EQ(SystemFacts::Current().ScreenSize(), (PixelSize{2048, 1536}));
        EXPECT_EQ(SystemFacts::Current().SafeArea(), (PixelRect{0, 20, 2048, 1496}));
        EXPECT_EQ(SystemFacts::Current().Dpi(), 264.0f);
        EXPECT_EQ(SystemFacts::Current().Language(), SystemLanguage::ChineseSimplified);

        SceneObject* obj = backend.runtime().CreateObject("Player");
        AudioSource* source = obj->AddComponent<AudioSource>();
        source->clip = AudioClip{"Sound/roll1", 0.2f};
        obj->AddComponent<ServiceUser>(&quitLog);
        backend.RunFrames(2);

        EXPECT_EQ(backend.system().openedUrls, (Lines{"market://details?id=Tablet 9"}));
        EXPECT_EQ(backend.mixer().plays(),
                  (std::vector<RecordingMixer::PlayCall>{{"Sound/roll1", "Player", false, 1.0f}}));
        EXPECT_EQ(backend.java().calls,
                  (std::vector<JavaCall>{JavaCall::Static("org.example.Plugin", "Hello", {3})}));
        EXPECT_EQ(backend.framesRendered(), 2);
        EXPECT_EQ(backend.renderer().framesDrawn, 2);
        // SetInt has changed only the values in memory so far. The file must come from the flush
        // at shutdown, which the check after the block depends on.
        EXPECT_FALSE(fs::exists(folder_ / "prefs" / "prefs.json"));  // nobody flushed yet
        EXPECT_TRUE(quitLog.empty());
    }
    EXPECT_EQ(quitLog, (Lines{"quit"}));
    // A new store on the same folder can know the value only from disk, so this proves that
    // shutdown saved it.
    EXPECT_EQ(PreferenceStore(folder_ / "prefs").GetInt("GameLanguage"), 2);
    EXPECT_FALSE(Input::IsInstalled());
    EXPECT_FALSE(SystemFacts::IsInstalled());
    EXPECT_FALSE(PreferenceStore::IsInstalled());
    EXPECT_FALSE(Resources::IsInstalled());
    EXPECT_FALSE(JavaBridge::IsInstalled());
    // Runtime::Current() returns a pointer and can answer null, while the services above are asked
    // through IsInstalled.
    EXPECT_EQ(Runtime::Current(), nullptr);
}

TEST_F(HeadlessTest, FixedTimeStepAndRunUntil) {
    HeadlessSettings settings = Settings();
    settings.fixedDeltaTime = 0.1f;
    HeadlessBackend backend(settings);
    const Time& time = backend.runtime().time();
    // With steps of 0.1 s the time is 0.4 after four frames and 0.5 after five, so 0.45 is first
    // passed on frame 5. A limit halfway between two steps keeps float rounding from shifting the
    // count.
    EXPECT_TRUE(backend.RunUntil([&] { return time.time() >= 0.45f; }, 100));
    EXPECT_EQ(backend.framesRun(), 5);
    EXPECT_FLOAT_EQ(time.deltaTime(), 0.1f);
    // A condition that never holds uses up its limit and gives false: 5 + 7 makes 12 frames in
    // total, or 1.2 s.
    EXPECT_FALSE(backend.RunUntil([] { return false; }, 7));
    EXPECT_EQ(backend.framesRun(), 12);
    // The time is a sum of float steps, so it is compared with a tolerance.
    EXPECT_NEAR(time.time(), 1.2f, 1e-5);
    EXPECT_TRUE(backend.RunUntil([] { return true; }, 0));  // checked before any frame
    EXPECT_EQ(backend.framesRun(), 12);

    SystemFacts::Current().Quit();
    EXPECT_TRUE(backend.quitRequested());
}

// The pacer's digest reads the whole scene each frame, so headless runs ask it only when a test
// reads its answers; every frame still reaches the null renderer either way.
TEST_F(HeadlessTest, TheFramePacerIsAskedOnlyWhenTheSettingsSaySo) {
    for (const bool ask : {false, true}) {
        HeadlessSettings settings = Settings();
        settings.askFramePacer = ask;
        HeadlessBackend backend(settings);
        backend.RunFrames(5);
        EXPECT_EQ(backend.pacer().framesAsked(), ask ? 5 : 0) << "ask " << ask;
        EXPECT_EQ(backend.framesRendered(), 5) << "ask " << ask;
    }
}

TEST_F(HeadlessTest, AScriptedTapClicksAButtonAndADragOffItDoesNot) {
    for (bool mouse : {true, false}) {
        SCOPED_TRACE(mouse ? "mouse" : "finger");
        HeadlessBackend backend(Settings(mouse));
        int clicks = 0;
        backend.runtime().Build([&] {
            SceneObject* ui = backend.runtime().CreateObject("UI Root");
            ui->AddComponent<UIRoot>();
            SceneObject* button = backend.runtime().CreateObject("Button", &ui->transform());
            button->AddComponent<Widget>()->size = {100, 100};
            button->AddComponent<Button>()->onClick = [&] { ++clicks; };
        });
        backend.Tap({640, 360});                  // the screen centre: the button
        backend.Tap({100, 100});                  // beside it
        backend.Drag({640, 360}, {100, 100}, 4);  // pressed on it, released off it
        // The two taps take 2 frames each and the drag 4 + 2, together 10, so 12 frames play the
        // script to its end.
        backend.RunFrames(12);
        // Only the first tap counts. The drag began on the button but ended elsewhere, and a click
        // needs both press and release on it.
        EXPECT_EQ(clicks, 1);
        // The release away from the button must also clear the press, or the button would stay
        // held.
        EXPECT_EQ(backend.uiInput().pressesHeld(), 0u);
    }
}

TEST_F(HeadlessTest, ARecordedSessionReplaysFrameForFrame) {
    // The script mixes pointer, key, touch and wheel input. It takes 2 + 6 + 4 + 3 + 1 = 16
    // frames, so a run of 20 covers it and ends with some idle frames.
    auto script = [](HeadlessBackend& b) {
        b.Tap({10, 10});
        b.Drag({0, 0}, {40, 0}, 4, ScriptPointer::Mouse, PointerButton::Secondary);
        b.PressKey("a", 2);
        b.TouchFrames({{{1, {5, 5}}, {2, {9, 9}}}, {{1, {6, 5}}, {2, {9, 12}}}, {}});
        b.Wheel(-2);
    };
    InputJournal journal;
    Lines original;
    {
        HeadlessBackend backend(Settings());
        AddProbe(backend, original);
        // The journal is attached before the first frame, so recording starts at frame 1. It is
        // declared outside the block because it must survive the backend that fills it.
        backend.input().state.SetJournal(&journal);
        script(backend);
        backend.RunFrames(20);
    }
    // Going through JSON and back tests the saved form as well, since the replay sees only what
    // the text kept.
    const std::optional<InputJournal> loaded = InputJournal::FromJson(journal.ToJson());
    ASSERT_TRUE(loaded.has_value());

    Lines replayed;
    // The recording backend was destroyed at the end of its block, so the two never compete for
    // the shared Current() services.
    HeadlessBackend backend(Settings());
    AddProbe(backend, replayed);
    backend.ReplayJournal(*loaded);
    // No script is queued this time, so the input lines can come only from the journal.
    backend.RunFrames(20);
    EXPECT_EQ(replayed, original);
    // Two logs without input would also be equal. Updates account for 20 lines, one per frame, so
    // more than 30 means that finger events were recorded too.
    EXPECT_GT(original.size(), 30u);
}

TEST_F(HeadlessTest, AJournalEventFarAheadCostsNoFrameOfScriptUntilItsTurn) {
    // A tap, then one event at a frame far beyond any run: replaying must not lay out a script
    // frame for every frame up to it, and the tap replays as it was.
    InputJournal journal;
    Lines original;
    {
        HeadlessBackend backend(Settings());
        AddProbe(backend, original);
        backend.input().state.SetJournal(&journal);
        backend.Tap({100, 50});
        backend.RunFrames(3);
    }
    journal.Record(std::uint64_t{1} << 40, PointerMoveEvent{{5, 5}});
    HeadlessBackend backend(Settings());
    Lines replayed;
    AddProbe(backend, replayed);
    backend.ReplayJournal(journal);
    EXPECT_EQ(backend.scriptedFramesLeft(), std::size_t{1} << 40);
    backend.RunFrames(3);
    EXPECT_EQ(replayed, original);
    EXPECT_EQ(backend.scriptedFramesLeft(), (std::size_t{1} << 40) - 3);
}

}  // namespace
}  // namespace platform
