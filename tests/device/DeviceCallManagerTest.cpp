// The device manager on the headless backend: one surviving manager and one set of creation
// steps, the start steps, the window check driven by frames (what it leaves alone, a player's
// size and a refused correction among it, what it corrects, that a corrected window then
// stays), the correction rule itself, sleep on pause,
// the timed quit, erasing the preferences, and the pass-through operations.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/DeviceCallManager.h"
#include "device/DeviceDummy.h"
#include "device/Device_Android.h"
#include "device/GameSettings.h"
#include "levels/PreferenceKeys.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/PreferenceTable.h"
#include "tests/device/DeviceFixture.h"

namespace tumbrix {
namespace {

using platform::JavaCall;
using platform::JavaType;
using platform::PixelSize;
using platform::PlatformKind;
using platform::SleepTimeout;
using testing::DeviceTest;

// Drives DeviceCallManager through a backend whose system calls, Java calls and stored preferences
// can be read back. A test sets the reported facts (window, monitor, dpi, full-screen) after
// Start, creates the manager with Instance(), runs frames so that its timers advance, and compares
// the recorded requests as whole lists, so an extra or reordered call fails as surely as a missing
// one. Start discards the previous backend and its preferences, so table-driven cases begin
// afresh, while the captured log lasts for the whole test. The key below separates a first
// correction from a later one: absent means first, 1 means already done.
constexpr const char* kFlag = "InitialResetResolution";

// Adds two helpers to the shared fixture: one looks past the running store to what reached the
// disk, the other holds expected sizes to the same limits as the window check.
class DeviceCallManagerTest : public DeviceTest {
protected:
    // A fresh read of the preference file, as the next run of the game would see it.
    std::optional<int> StoredOnDisk(const char* key) {
        // Opens the folder that Settings() gives to the backend, but through a separate store, so
        // a value set and not yet flushed does not show up here.
        platform::PreferenceStore reread(folder_ / "prefs");
        // An absent key gives nullopt rather than 0, so a test can tell an erased value from a
        // stored zero.
        if (!reread.HasKey(key)) return std::nullopt;
        return reread.GetInt(key);
    }
    static bool AspectPasses(PixelSize size) {
        // Both sides are converted before dividing; whole-number division would turn 1244 / 700
        // into 1 and fail a correct size.
        const float aspect = float(size.width) / float(size.height);
        // Both ends are inclusive. 1770 / 1000 rounds to the same float as the literal 1.77f, so a
        // window exactly on the limit passes.
        return aspect >= 1.77f && aspect <= 1.78f;  // 16:9, as the check takes it
    }
};

// Builds the expected call list step by step and compares it twice, before and after the first
// frames, which pins each call to either creation or start.
TEST_F(DeviceCallManagerTest, AndroidCreationStepsRunOnceAndTheStartStepAsksForConsent) {
    Start(PlatformKind::Android);
    DeviceCallManager* first = DeviceCallManager::Instance();
    DeviceCallManager* second = DeviceCallManager::Instance();
    EXPECT_EQ(first, second);
    EXPECT_EQ(DeviceCallManager::share(), first);

    const std::string dm = kDeviceClass;
    // Order matters here: the debug switch comes before the constructor, and the object name is
    // sent before the set-up parameters.
    std::vector<JavaCall> creation = {
        JavaCall::Static(dm, "DebugEnable", {false}),
        JavaCall::Constructor(dm),
        JavaCall::Instance(dm, "SendGameObjectName", {"DeviceCall Manager"}),
    };
    // One call per set-up string, in array order, so the expectation follows GameSettings when
    // entries are added or moved.
    for (std::string_view s : GameSettings::kPluginSetup) {
        creation.push_back(JavaCall::Instance(dm, "InitParamater", {std::string(s)}));
    }
    creation.push_back(JavaCall::Instance(dm, "InitSetup"));
    EXPECT_EQ(java().calls, creation) << "creation steps run inside the first Instance(), once";
    EXPECT_EQ(system().sleepTimeoutRequests, (std::vector<SleepTimeout>{SleepTimeout::NeverSleep}));

    // Three frames rather than one: the consent request must appear once, not on each frame.
    backend().RunFrames(3);
    creation.push_back(JavaCall::Static(kConsentClass, "StartRequestAdNetworkConsent"));
    EXPECT_EQ(java().calls, creation);
    EXPECT_NE(dynamic_cast<Device_Android*>(first->device.get()), nullptr);
}

// The desktop counterpart of the creation test: the same manager must work with a device that
// needs no Java bridge.
TEST_F(DeviceCallManagerTest, OnTheDesktopTheManagerHoldsTheDummyDeviceAndNeverTouchesJava) {
    Start(PlatformKind::Desktop);
    DeviceCallManager* manager = DeviceCallManager::Instance();
    RunSeconds(2.0f);
    auto* dummy = dynamic_cast<DeviceDummy*>(manager->device.get());
    ASSERT_NE(dummy, nullptr);
    // Shows that the object name was handed to the device during creation, the step that is a
    // plugin call on Android.
    EXPECT_EQ(dummy->parentName, "DeviceCall Manager");
    EXPECT_TRUE(java().calls.empty());
    // Class lookups are recorded apart from calls, so this also catches a plugin class that is
    // looked up and never used.
    EXPECT_TRUE(java().classLookups.empty());
    EXPECT_EQ(system().facts.sleepTimeout, SleepTimeout::NeverSleep);
}

// Covers both halves of the manager's lifetime: a scene load must neither destroy nor duplicate
// it, yet after an explicit Destroy the next Instance() must build a new one instead of returning
// the old pointer.
TEST_F(DeviceCallManagerTest, TheManagerLivesOnOneSurvivingObjectAndIsRemadeOnlyAfterItWasDestroyed) {
    Start();
    platform::Runtime& runtime = backend().runtime();
    runtime.RegisterScene("First", [](platform::Runtime& r) { r.CreateObject("Menu"); });
    runtime.RegisterScene("Second", [](platform::Runtime& r) { r.CreateObject("Board"); });
    // A scene is loaded before the manager exists, so the later change to the second scene has an
    // ordinary object, the menu, to remove for comparison.
    runtime.LoadSceneNow("First");
    DeviceCallManager* manager = DeviceCallManager::Instance();
    EXPECT_TRUE(manager->object().survivesSceneLoad());
    EXPECT_EQ(manager->object().name(), "DeviceCall Manager");

    runtime.LoadScene("Second");
    backend().RunFrames(2);
    // The menu's absence proves that the load really happened; without it the survival checks
    // below would show nothing.
    EXPECT_EQ(runtime.FindObject("Menu"), nullptr);
    EXPECT_EQ(runtime.FindObject("DeviceCall Manager"), &manager->object());
    EXPECT_EQ(DeviceCallManager::Instance(), manager);
    int managers = 0;
    // The comparison adds 1 for each object of that name, so a duplicate made during the load
    // would give 2.
    for (platform::SceneObject* o : runtime.Objects()) managers += o->name() == "DeviceCall Manager";
    EXPECT_EQ(managers, 1);

    manager->object().Destroy();
    // The frame lets the destruction take effect before Instance() is asked again. The old pointer
    // is not used from here on.
    backend().RunFrames(1);
    DeviceCallManager* remade = DeviceCallManager::Instance();
    ASSERT_NE(remade, nullptr);
    EXPECT_NE(runtime.FindObject("DeviceCall Manager"), nullptr);
    EXPECT_NE(remade->device, nullptr);
    // One request from each manager; a total of 1 would mean that the second skipped its creation
    // steps.
    EXPECT_EQ(system().sleepTimeoutRequests.size(), 2u) << "the new manager ran its own creation steps";
}

// Windows the check must leave alone, over long enough for several checks.
TEST_F(DeviceCallManagerTest, TheWindowCheckLeavesTouchFullScreenCameraLessAndSixteenNineAlone) {
    struct Case {
        const char* name;
        bool mouse;
        bool fullScreen;
        bool camera;
        PixelSize window;
    };
    // Each row has one reason to be left alone. The first three use a wrong aspect, 1280 / 800 =
    // 1.6 or 1000 / 800 = 1.25, so only the missing mouse, the full-screen state or the missing
    // camera protects them. The last three have mouse, camera and a windowed state, and pass by
    // aspect alone.
    const Case cases[] = {
        {"no mouse (touch device)", false, false, true, {1280, 800}},
        {"full-screen", true, true, true, {1280, 800}},
        {"no main camera", true, false, false, {1000, 800}},
        {"16:9 already", true, false, true, {1600, 900}},
        {"1.77 exactly is inside", true, false, true, {1770, 1000}},
        {"1.78 exactly is inside", true, false, true, {1780, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(PlatformKind::Desktop, c.mouse);
        // The facts must be in place before the manager is created, because its start steps run on
        // the first frame.
        SetWindow(c.window.width, c.window.height);
        system().facts.fullScreen = c.fullScreen;
        if (c.camera) AddMainCamera();
        DeviceCallManager* manager = DeviceCallManager::Instance();
        backend().RunFrames(1);
        EXPECT_FALSE(manager->isNotSupportResolution());
        RunSeconds(12.0f);
        EXPECT_TRUE(system().windowedResolutionRequests.empty());
        // The flag is written by a correction, so its absence shows that none ran, not merely that
        // no resize was asked for.
        EXPECT_FALSE(backend().preferences().HasKey(kFlag));
    }
}

// The first check comes one second after the start; the corrected 16:9 window then passes every
// later check, so the window is not resized again and again.
TEST_F(DeviceCallManagerTest, AWrongWindowIsCorrectedAfterOneSecondAndThenLeftAsItIs) {
    Start();
    backend().preferences().SetInt(kFlag, 1);  // not the first correction
    SetWindow(1280, 800);                      // 1.6
    AddMainCamera();
    DeviceCallManager* manager = DeviceCallManager::Instance();
    backend().RunFrames(1);  // start steps
    // The start steps have already judged the window as wrong, although the correction itself
    // waits for the first timed check.
    EXPECT_TRUE(manager->isNotSupportResolution());
    RunSeconds(0.75f);
    EXPECT_TRUE(system().windowedResolutionRequests.empty()) << "no check before one second";
    // At 0.25 s a frame this adds two frames, taking the run from 0.75 s to 1.25 s after the start
    // steps and so past the one-second mark.
    RunSeconds(0.5f);
    // The height stays at 800 and the width follows from it: 800 * 16 / 9 = 1422.2, cut to 1422.
    // 1422 / 800 = 1.7775 lies between 1.77 and 1.78, which is why later checks accept it.
    EXPECT_EQ(system().windowedResolutionRequests, (std::vector<PixelSize>{{1422, 800}}));
    EXPECT_FALSE(manager->isNotSupportResolution());

    RunSeconds(20.0f);
    EXPECT_EQ(system().windowedResolutionRequests.size(), 1u);
}

// A size the player gave the window (dragging its edge, maximising it) is theirs: the check
// leaves it alone for good, across scene loads, and stores nothing.
TEST_F(DeviceCallManagerTest, AWindowThePlayerResizedOrMaximisedIsNeverCorrected) {
    struct Case {
        const char* name;
        PixelSize window;
    };
    const Case cases[] = {
        {"dragged to 1100 x 1000", {1100, 1000}},
        {"maximised to 1900 x 1060", {1900, 1060}},
        {"dragged narrow, 700 x 900", {700, 900}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        platform::Runtime& runtime = backend().runtime();
        // The scene brings its own main camera, so the check still finds one after the reload
        // below. Without it the window would be left alone for lack of a camera and the test would
        // prove nothing.
        runtime.RegisterScene("Menu", [](platform::Runtime& r) {
            auto* camera = r.CreateObject("Main Camera")->AddComponent<platform::Camera>();
            camera->taggedMain = true;
        });
        runtime.LoadSceneNow("Menu");
        // A 16:9 window at first, so that no correction is due before the player acts and the only
        // wrong size is the player's.
        SetWindow(1600, 900);
        DeviceCallManager* manager = DeviceCallManager::Instance();
        RunSeconds(3.0f);
        runtime.LoadScene("Menu");  // the check runs on, across the load
        RunSeconds(1.0f);
        // Reported as the player's own resize, unlike SetWindow, which only changes the facts; the
        // manager has to tell these two apart.
        system().PlayerResizesWindow(c.window.width, c.window.height);
        backend().RunFrames(1);
        EXPECT_FALSE(manager->isNotSupportResolution());
        // Twelve seconds cover several checks, so a correction that was merely delayed would be
        // caught too.
        RunSeconds(12.0f);
        EXPECT_TRUE(system().windowedResolutionRequests.empty());
        EXPECT_FALSE(backend().preferences().HasKey(kFlag)) << "not even the first correction ran";
    }
}

// A window manager that keeps its own size gets the request once; the game does not ask again
// while the window and the monitor stay as they were. On another monitor the game's window is
// checked again.
TEST_F(DeviceCallManagerTest, ARefusedCorrectionIsNotAskedAgainUntilTheMonitorChanges) {
    Start();
    // With the flag stored this is a later correction, so the first-time rule plays no part in the
    // expected size.
    backend().preferences().SetInt(kFlag, 1);
    SetWindow(1280, 800);
    // The request is still recorded but the window keeps 1280 x 800, so its aspect goes on failing
    // and only the manager's memory of the refusal can stop a second request.
    system().facts.refuseWindowResize = true;
    AddMainCamera();
    DeviceCallManager* manager = DeviceCallManager::Instance();
    RunSeconds(1.25f);
    EXPECT_EQ(system().windowedResolutionRequests, (std::vector<PixelSize>{{1422, 800}}));
    RunSeconds(30.0f);
    EXPECT_EQ(system().windowedResolutionRequests.size(), 1u) << "asked once, not every four seconds";
    EXPECT_FALSE(manager->isNotSupportResolution());
    int lines = 0;
    // Counts matching log lines: the refusal is reported once, not again at each later check.
    for (const testing::LogLine& l : log_) lines += l.line.find("not asked again") != std::string::npos;
    EXPECT_EQ(lines, 1);

    system().facts.monitorResolution = {2560, 1440};  // the window moved to another monitor
    RunSeconds(1.25f);
    // The second request has the same size because the window height is still 800. What is new is
    // the monitor, which ends the earlier refusal.
    EXPECT_EQ(system().windowedResolutionRequests, (std::vector<PixelSize>{{1422, 800}, {1422, 800}}));
    RunSeconds(30.0f);
    // The new request is refused as well and must be remembered in its turn, so the count stays at
    // 2.
    EXPECT_EQ(system().windowedResolutionRequests.size(), 2u);
}

// The correction rule on its own: dpi factor, bounds (maximum first), first-correction doubling
// with its stored flag, and a 16:9 result that the check accepts.
TEST_F(DeviceCallManagerTest, CorrectResolutionTable) {
    struct Case {
        const char* name;
        float dpi;
        int monitorHeight;
        PixelSize window;
        bool first;
        PixelSize expected;
    };
    // Above 190 dpi the limits double. On a 1440 monitor the cap is then 1440 - 2 * 250 = 940 and
    // the minimum 2 * 400 = 800. On a 600 monitor at 96 dpi the cap is 600 - 250 = 350, below the
    // minimum of 400. Because the maximum is tested first, 380 drops to 350, while 300 does not
    // exceed 350 and is raised to 400.
    const Case cases[] = {
        {"first, 96 dpi, 1080 monitor, 700 high", 96, 1080, {1000, 700}, true, {1244, 700}},
        {"first, 220 dpi, 1440 monitor, 600 doubled to 1200, capped 940",
         220,
         1440,
         {800, 600},
         true,
         {1671, 940}},
        {"later, 220 dpi: no doubling, 900 within 800..940", 220, 1440, {1000, 900}, false, {1600, 900}},
        {"later, 220 dpi: 1000 capped to 940", 220, 1440, {1200, 1000}, false, {1671, 940}},
        {"later, within bounds keeps 705", 96, 1080, {1000, 705}, false, {1253, 705}},
        {"later, at the 800 cap", 96, 1080, {1280, 800}, false, {1422, 800}},
        {"later, below 400 raised to 400", 96, 1080, {600, 300}, false, {711, 400}},
        {"small monitor: taller than max gets max even below min", 96, 600, {500, 380}, false, {622, 350}},
        {"small monitor: shorter than max gets min", 96, 600, {500, 300}, false, {711, 400}},
        {"190 dpi is not high", 190, 1440, {1000, 900}, true, {1422, 800}},
        {"191 dpi is high", 191, 1440, {1000, 900}, true, {1671, 940}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        system().facts.dpi = c.dpi;
        system().facts.monitorResolution = {1920, c.monitorHeight};
        SetWindow(c.window.width, c.window.height);
        // Start has wiped the preferences, so leaving the key out is what makes a case a first
        // correction.
        if (!c.first) backend().preferences().SetInt(kFlag, 1);
        // Called directly, with no manager and no frames, so the result depends only on the facts
        // and the stored flag.
        DeviceCallManager::CorrectResolution();
        // The list must hold exactly one request; a correction that resized twice would fail even
        // if its last size were right.
        EXPECT_EQ(system().windowedResolutionRequests, (std::vector<PixelSize>{c.expected}));
        // Checks the table itself: a width that fell outside the limits would be corrected again
        // at the next check.
        EXPECT_TRUE(AspectPasses(c.expected));
        if (c.first) {
            EXPECT_EQ(StoredOnDisk(kFlag), 1) << "the first correction stores its flag at once";
        }
        // Holds for first and later corrections alike: a later one must leave the stored 1 as it
        // is.
        EXPECT_EQ(backend().preferences().GetInt(kFlag), 1);
        EXPECT_TRUE(platform::UndeclaredKeys(backend().preferences(), GamePreferenceKeys()).empty())
            << "the flag is one of the game's declared keys";
    }
}

// Two reasons to do nothing. The full-screen case must leave the flag unset too, or the first
// windowed correction would later count as a repeat.
TEST_F(DeviceCallManagerTest, CorrectResolutionDoesNothingFullScreenOrWhenTheMonitorLeavesNoRoom) {
    Start();
    SetWindow(1000, 700);
    system().facts.fullScreen = true;
    DeviceCallManager::CorrectResolution();
    EXPECT_TRUE(system().windowedResolutionRequests.empty());
    EXPECT_FALSE(backend().preferences().HasKey(kFlag));

    system().facts.fullScreen = false;
    system().facts.monitorResolution = {320, 200};  // 200 - 250 leaves no height at all
    // Called twice on purpose: with a single call, the log count below could not show that the
    // message is not repeated.
    DeviceCallManager::CorrectResolution();
    DeviceCallManager::CorrectResolution();
    EXPECT_TRUE(system().windowedResolutionRequests.empty());
    int lines = 0;
    for (const testing::LogLine& l : log_) lines += l.line.find("leaves no room") != std::string::npos;
    EXPECT_EQ(lines, 1) << "one line, not one per check";
}

// Checks the erase in memory and on disk, then runs a correction to show that the erased flag
// really changes how the next one behaves.
TEST_F(DeviceCallManagerTest, ErasingThePreferencesFlushesLogsAndMakesTheNextCorrectionTheFirstAgain) {
    Start();
    platform::PreferenceStore& store = backend().preferences();
    store.SetInt(kFlag, 1);
    store.SetInt("SoundState", 1);
    store.SetString("EasyNextLevel", "x");
    // The values must be on disk before the erase; otherwise finding them absent there afterwards
    // would prove nothing.
    ASSERT_TRUE(store.Flush());
    DeviceCallManager* manager = DeviceCallManager::Instance();

    manager->DeleteSavedPreference();
    EXPECT_TRUE(store.Keys().empty());
    // The file is read again without an explicit Flush in the test, so DeleteSavedPreference has
    // to write the erased state itself.
    EXPECT_EQ(StoredOnDisk(kFlag), std::nullopt);
    EXPECT_EQ(StoredOnDisk("SoundState"), std::nullopt);
    EXPECT_TRUE(Logged("Device", "Erase Setting"));

    system().facts.dpi = 220;
    system().facts.monitorResolution = {2560, 1440};
    // A height of 500 separates the two rules. As a first correction it doubles to 1000 and is
    // capped at 1440 - 500 = 940, giving 1671 x 940; as a later one it would only be raised to the
    // minimum of 800, giving 1422 x 800.
    SetWindow(800, 500);
    DeviceCallManager::CorrectResolution();
    EXPECT_EQ(system().windowedResolutionRequests, (std::vector<PixelSize>{{1671, 940}}))
        << "500 doubled, capped";
    EXPECT_EQ(StoredOnDisk(kFlag), 1);
}

// Compares the full list of requests as well as the current value, so one request per change is
// required and the first entry is the one from creation.
TEST_F(DeviceCallManagerTest, PausingLetsTheScreenSleepAndResumingKeepsItAwake) {
    Start();
    DeviceCallManager::Instance();
    backend().RunFrames(1);
    backend().SendApplicationPause(true);
    EXPECT_EQ(system().facts.sleepTimeout, SleepTimeout::SystemSetting);
    backend().SendApplicationPause(false);
    EXPECT_EQ(system().facts.sleepTimeout, SleepTimeout::NeverSleep);
    EXPECT_EQ(system().sleepTimeoutRequests,
              (std::vector<SleepTimeout>{SleepTimeout::NeverSleep, SleepTimeout::SystemSetting,
                                         SleepTimeout::NeverSleep}));
}

// Records the quit step and stores a value without flushing it, as a component might.
class QuitProbe : public platform::Component {
public:
    void OnApplicationQuit() override {
        ++quitSteps;
        // Left unflushed deliberately: the value can reach the disk only if shutdown flushes after
        // the quit steps have run.
        platform::PreferenceStore::Current().SetInt("QuitProbe", 7);
    }
    int quitSteps = 0;
};

TEST_F(DeviceCallManagerTest, ApplicationExitQuitsADesktopGameCleanlyOneTenthOfASecondLater) {
    platform::HeadlessSettings settings = Settings();
    // Four frames of 0.025 s make up the tenth of a second, fine enough to look just before the
    // quit; the fixture's usual 0.25 s would step over it.
    settings.fixedDeltaTime = 0.025f;
    Start(settings);
    auto* probe = backend().runtime().CreateObject("Probe")->AddComponent<QuitProbe>();
    DeviceCallManager* manager = DeviceCallManager::Instance();
    backend().RunFrames(2);

    manager->ApplicationExit();
    EXPECT_FALSE(backend().quitRequested()) << "only scheduled";
    backend().RunFrames(3);  // 0.075 s
    EXPECT_FALSE(backend().quitRequested());
    // Allows two frames because 0.025 is not exact in binary: the sum may reach 0.1 on the fourth
    // frame or fall just short until the fifth.
    ASSERT_TRUE(backend().RunUntil([&] { return backend().quitRequested(); }, 2));
    EXPECT_EQ(system().quitRequests, 1);

    // What the program's loop does on that request.
    backend().Shutdown();
    EXPECT_EQ(probe->quitSteps, 1);
    // Proves the order within shutdown: quit steps first, then the flush. The other way round, the
    // 7 would be lost.
    EXPECT_EQ(StoredOnDisk("QuitProbe"), 7);
}

// Each ApplicationExit has its own timer; a second call neither replaces nor cancels the first, on
// either platform.
TEST_F(DeviceCallManagerTest, TwoExitsWithinATenthOfASecondQuitTwice) {
    for (PlatformKind platform : {PlatformKind::Desktop, PlatformKind::Android}) {
        SCOPED_TRACE(platform == PlatformKind::Android ? "Android" : "desktop");
        platform::HeadlessSettings settings = Settings(platform);
        settings.fixedDeltaTime = 0.025f;
        Start(settings);
        DeviceCallManager* manager = DeviceCallManager::Instance();
        backend().RunFrames(2);
        // Drops the creation and start calls so that the comparison below sees only the quits.
        java().calls.clear();
        manager->ApplicationExit();
        // One frame keeps the second exit 0.025 s behind the first, while that one is still
        // waiting.
        backend().RunFrames(1);
        manager->ApplicationExit();
        // Eight frames are 0.2 s, enough for both delays to run out.
        backend().RunFrames(8);
        if (platform == PlatformKind::Android) {
            const auto quit = JavaCall::Instance(kDeviceClass, "QuitGame");
            EXPECT_EQ(java().calls, (std::vector<JavaCall>{quit, quit}));
            EXPECT_EQ(system().quitRequests, 0) << "the plugin ends the app";
        } else {
            EXPECT_EQ(system().quitRequests, 2);
        }
    }
}

// Runs each operation on both platforms from one table. An empty list is an expectation too:
// nothing may be called or opened.
TEST_F(DeviceCallManagerTest, PassThroughOperationsReachTheDevice) {
    struct Case {
        const char* name;
        void (*run)(DeviceCallManager&);
        std::vector<JavaCall> androidCalls;
        std::vector<std::string> androidUrls;
        std::vector<std::string> desktopUrls;
    };
    const std::string dm = kDeviceClass;
    const std::string social(GameSettings::kSocialPage);
    const std::string developer(GameSettings::kDeveloperPage);
    // The lambdas capture nothing, so they convert to the plain function pointer in Case. PrintLog
    // expects no plugin call even on Android, because debug logging is off there by default.
    const std::vector<Case> cases = {
        {"Review",
         [](DeviceCallManager& m) { m.Review(); },
         {JavaCall::Instance(dm, "GetPackageName", {}, JavaType::String)},
         {"market://details?id=com.marrowfen.cube.rolling"},
         {}},
        {"OpenOtherGameLink",
         [](DeviceCallManager& m) { m.OpenOtherGameLink("com.corvane.blocks"); },
         {},
         {"market://details?id=com.corvane.blocks"},
         {}},
        {"ShowMoreGames", [](DeviceCallManager& m) { m.ShowMoreGames(); }, {}, {developer}, {}},
        {"OpenFacebookLink",
         [](DeviceCallManager& m) { m.OpenFacebookLink(); },
         {JavaCall::Instance(dm, "OpenFacebookLink")},
         {},
         {social}},
        {"ShowGameCenter", [](DeviceCallManager& m) { m.ShowGameCenter(); }, {}, {}, {}},
        {"UpdateGameCenter", [](DeviceCallManager& m) { m.UpdateGameCenter(3, 12); }, {}, {}, {}},
        {"PrintLog", [](DeviceCallManager& m) { m.PrintLog("note"); }, {}, {}, {}},
    };
    for (const Case& c : cases) {
        for (PlatformKind platform : {PlatformKind::Desktop, PlatformKind::Android}) {
            SCOPED_TRACE(std::string(c.name) +
                         (platform == PlatformKind::Android ? " on Android" : " on desktop"));
            Start(platform);
            // Has to follow Start, since each Start makes a new bridge without scripted results.
            // The answer ends up in the store link expected for Review.
            java().SetResult(kDeviceClass, "GetPackageName", std::string(GameSettings::kStoreId));
            DeviceCallManager* manager = DeviceCallManager::Instance();
            // Removes the calls made while the manager was created, leaving those of the operation
            // under test.
            java().calls.clear();
            c.run(*manager);
            const bool android = platform == PlatformKind::Android;
            EXPECT_EQ(java().calls, android ? c.androidCalls : std::vector<JavaCall>{});
            EXPECT_EQ(system().openedUrls, android ? c.androidUrls : c.desktopUrls);
        }
    }
    // Can be checked after the loops because the captured log belongs to the fixture and is not
    // cleared by Start.
    EXPECT_TRUE(Logged("Device", "note")) << "the desktop's log line";
}

}  // namespace
}  // namespace tumbrix
