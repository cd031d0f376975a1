// The desktop frame loop on SDL's offscreen video driver and dummy audio: real SDL events go
// through SDL's own queue into the input state, the gesture tracker and the UI's buttons; focus
// and close become the pause and quit steps; window size changes reach the screen size; the
// system facts, the mixer and the preference store are the backend's own.
#include "platform/sdl/SdlBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ScreenSize.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "platform/system/SystemFacts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRoot.h"

namespace platform::sdl {
namespace {

namespace fs = std::filesystem;

// Records what the game sees of each frame and of the app's steps.
struct Probe : Component {
    // Empty until a test sets it, and then Update does nothing. The lambdas capture locals of the
    // test body by reference, so no frame may run after that body has returned.
    std::function<void()> onUpdate;
    // Kept in order and compared as a whole list, so a step that comes twice, late or not at all
    // fails the test.
    std::vector<std::string> steps;
    void Update() override {
        if (onUpdate) onUpdate();
    }
    void OnApplicationPause(bool paused) override { steps.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { steps.push_back("quit"); }
};

// Gives each test a fresh backend with a one-button scene. A test pushes events into SDL's queue,
// calls Step to run a frame on them, then reads the counters, the probe and the global accessors.
class SdlBackendTest : public ::testing::Test {
protected:
    // The last argument 0 of setenv keeps a value that is already there, so a driver named in the
    // environment wins over offscreen and dummy.
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        prefs = fs::temp_directory_path() / ("tumbrix-backend-" + std::to_string(::getpid()));
        // A folder left by an earlier run with the same process id would bring its old preferences
        // into this test.
        fs::remove_all(prefs);
        BackendConfig config;
        config.width = 640;
        config.height = 360;
        config.prefsFolder = prefs;
        config.resourcesFolder = fs::path(TUMBRIX_SOURCE_DIR) / "Assets/Resources";
        config.generatedFolder = TUMBRIX_GENERATED_DIR;
        // A quarter is exact in binary, so sums of frame times carry no rounding: four frames make
        // exactly 1.0.
        config.fixedDeltaTime = 0.25f;
        backend = SdlBackend::Create(config);
        // A fatal failure in SetUp makes gtest skip the test body but still run TearDown, which
        // copes with a null backend.
        ASSERT_NE(backend, nullptr);
        Runtime& rt = backend->runtime();
        // The builder stores the button and the probe in the fixture, so it has to run before a
        // test touches either pointer.
        rt.RegisterScene("Test", [this](Runtime& r) {
            SceneObject* root = r.CreateObject("UI");
            root->AddComponent<UIRoot>();
            SceneObject* buttonObject = r.CreateObject("Button", &root->transform());
            auto* face = buttonObject->AddComponent<Sprite>();
            face->spriteName = "button";
            face->size = {200.0f, 100.0f};
            button = buttonObject->AddComponent<Button>();
            button->onClick = [this] { ++clicks; };
            probe = r.CreateObject("Probe")->AddComponent<Probe>();
        });
        // Builds the scene at once instead of at the end of a frame; tests set probe->onUpdate
        // before their first Step and rely on that.
        rt.LoadSceneNow("Test");
    }
    // The backend goes first, so anything it may write while closing is removed along with the
    // folder.
    void TearDown() override {
        backend.reset();
        fs::remove_all(prefs);
    }

    // SDL copies the event into its queue, so passing a local is fine. It returns 1 when the event
    // was queued, 0 when a filter dropped it and a negative number on error. A failed ASSERT
    // leaves this helper only; the calling test goes on.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // x and y are SDL window coordinates, counted from the top left, unlike the pointer position
    // the game reads.
    static void PushMouseButton(bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    static void PushWindow(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        Push(e);
    }
    // Sets only the key code and leaves the modifiers at zero, so a chord such as Alt+Enter has to
    // be built by hand.
    static void PushKey(bool down, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = sym;
        Push(e);
    }
    // x and y are fractions of the window from 0 to 1, as SDL reports touches, not pixels. The
    // touch device is the same for all calls, so the finger id alone tells fingers apart.
    static void PushFinger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 3;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }

    fs::path prefs;
    // Owns the runtime and with it the scene; the two raw pointers below are borrowed from that
    // scene and dangle once this is reset.
    std::unique_ptr<SdlBackend> backend;
    Button* button = nullptr;
    Probe* probe = nullptr;
    // Raised by the button's onClick, so it counts completed clicks, not presses.
    int clicks = 0;
};

TEST_F(SdlBackendTest, AClickOnAButtonReachesItAndTheInputState) {
    bool sawDown = false, sawUp = false;
    glm::vec2 pointer{-1.0f};
    // The down and up flags are gathered with |= because they describe a single frame; a plain
    // assignment would lose them if a later frame ran before the check.
    probe->onUpdate = [&] {
        const InputState& input = Input::Current().state;
        sawDown |= input.GetMouseButtonDown(PointerButton::Primary);
        sawUp |= input.GetMouseButtonUp(PointerButton::Primary);
        pointer = input.pointerPosition();
    };
    ASSERT_TRUE(backend->Step());  // Start of everything
    // Press and release are queued before the same Step, so a click that begins and ends within
    // one frame must still show both edges and reach the button.
    PushMouseButton(true, 320, 180);
    PushMouseButton(false, 320, 180);
    ASSERT_TRUE(backend->Step());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(sawDown);
    EXPECT_TRUE(sawUp);
    // The y axis is flipped on the last pixel row: in a window 360 high, SDL's 180 becomes 360 - 1
    // - 180 = 179, while x stays 320.
    EXPECT_EQ(pointer, glm::vec2(320.0f, 179.0f)) << "bottom-left pixels";
    EXPECT_TRUE(Input::Current().state.mousePresent());

    // A press away from the button clicks nothing.
    PushMouseButton(true, 20, 20);
    PushMouseButton(false, 20, 20);
    ASSERT_TRUE(backend->Step());
    EXPECT_EQ(clicks, 1);
}

TEST_F(SdlBackendTest, LosingFocusDuringAPressPausesAndCancelsTheClick) {
    ASSERT_TRUE(backend->Step());
    PushMouseButton(true, 320, 180);
    // This frame lets the press reach the button before focus goes, so the click that must be
    // cancelled is really under way.
    ASSERT_TRUE(backend->Step());
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(backend->Step());
    EXPECT_FALSE(Input::Current().state.GetMouseButton(PointerButton::Primary)) << "released on focus loss";
    PushMouseButton(false, 320, 180);  // the late up of the same press
    // Queued after the late release, so both arrive in one frame. The release lands on the button,
    // and clicks staying at 0 shows that the press was forgotten and not merely delayed.
    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(backend->Step());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(probe->steps, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(SdlBackendTest, KeysAndFingersArriveFrameByFrame) {
    std::vector<std::string> seen;
    // Writes one line per frame, so the test checks in which frame a key edge appears as well as
    // that it appears. The pieces end in a space, which joins them to the finger count.
    probe->onUpdate = [&] {
        const Input& input = Input::Current();
        std::string frame;
        if (input.state.BackKeyDown()) frame += "back-down ";
        if (input.state.GetKey("escape")) frame += "back-held ";
        if (input.state.GetKeyUp("escape")) frame += "back-up ";
        frame += "fingers=" + std::to_string(input.gestures.activeFingers().size());
        seen.push_back(frame);
    };
    ASSERT_TRUE(backend->Step());
    PushKey(true, SDLK_ESCAPE);
    PushFinger(SDL_FINGERDOWN, 11, 0.2f, 0.2f);
    PushFinger(SDL_FINGERDOWN, 12, 0.8f, 0.8f);
    ASSERT_TRUE(backend->Step());
    // A frame without new events: the key and both fingers stay held, but the down edge must be
    // gone, which gives the third expected line.
    ASSERT_TRUE(backend->Step());
    PushKey(false, SDLK_ESCAPE);
    PushFinger(SDL_FINGERUP, 11, 0.2f, 0.2f);
    ASSERT_TRUE(backend->Step());
    PushFinger(SDL_FINGERUP, 12, 0.8f, 0.8f);
    ASSERT_TRUE(backend->Step());
    // One entry for each of the five Steps above. In the fourth, the key and finger 11 go up
    // together, leaving finger 12 as the one still counted.
    const std::vector<std::string> expected = {
        "fingers=0", "back-down back-held fingers=2", "back-held fingers=2", "back-up fingers=1", "fingers=0",
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(SdlBackendTest, FixedFrameTimeAdvancesTheGameClockExactly) {
    // The first frame counts in full: 4 frames of 0.25 s give 1.0 s, with no frame of zero length
    // at the start.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(backend->Step());
    EXPECT_EQ(backend->runtime().time().frameCount(), 4);
    EXPECT_FLOAT_EQ(backend->runtime().time().time(), 1.0f);
    EXPECT_EQ(backend->framesRun(), 4);
}

TEST_F(SdlBackendTest, WindowSizeChangesReachTheScreenSizeAndTheSystemFacts) {
    ASSERT_TRUE(backend->Step());
    SystemFacts& system = SystemFacts::Current();
    EXPECT_EQ(system.ScreenSize(), (PixelSize{640, 360}));
    EXPECT_EQ(GetScreenSize().width, 640.0f);
    EXPECT_EQ(system.SafeArea(), (PixelRect{0, 0, 640, 360}));
    EXPECT_FALSE(system.IsFullScreen());
    EXPECT_EQ(system.Platform(), PlatformKind::Desktop);
    EXPECT_FALSE(system.DeviceName().empty());

    // The new size is read only after the next Step, the frame in which the screen size takes it
    // over.
    system.SetWindowedResolution(1120, 700);
    ASSERT_TRUE(backend->Step());
    EXPECT_EQ(system.WindowSize(), (PixelSize{1120, 700}));
    EXPECT_EQ(GetScreenSize().width, 1120.0f);
    EXPECT_EQ(GetScreenSize().height, 700.0f);

    // Odd requests are refused with a line, and the window stays as it was.
    std::vector<std::string> lines;
    // Installed after the accepted resize, so the two lines counted below belong to the refused
    // requests: one for the zero width, one for the width of 100000.
    ScopedLogSink sink([&](std::string_view, std::string_view line) { lines.emplace_back(line); });
    system.SetWindowedResolution(0, 700);
    system.SetWindowedResolution(100000, 700);
    ASSERT_TRUE(backend->Step());
    EXPECT_EQ(system.WindowSize(), (PixelSize{1120, 700}));
    EXPECT_EQ(lines.size(), 2u);
}

// The window's size is the game's while it is the size the game gave it; a size the window got
// otherwise (the player's drag or maximise, a window manager's own idea) is the player's, until
// the game sizes the window again or the window gets the game's size back.
TEST_F(SdlBackendTest, TheWindowSizeIsThePlayersWhenTheGameDidNotGiveIt) {
    SystemFacts& system = SystemFacts::Current();
    // The backend's GL context is current on this thread, so SDL can hand over its window and the
    // test can resize it without the backend being told.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(backend->Step());
    EXPECT_FALSE(system.WindowSizedByPlayer()) << "the default size is the game's";

    // Going straight to SDL bypasses SetWindowedResolution, so the backend meets a size it never
    // asked for.
    SDL_SetWindowSize(window, 550, 500);  // as a drag of the window's edge leaves it
    ASSERT_TRUE(backend->Step());
    EXPECT_EQ(system.WindowSize(), (PixelSize{550, 500}));
    EXPECT_TRUE(system.WindowSizedByPlayer());

    // Makes 711 by 400 the game's size. Below, 950 by 530 differs from it and counts as the
    // player's; going back to exactly 711 by 400 makes the window the game's again.
    system.SetWindowedResolution(711, 400);
    ASSERT_TRUE(backend->Step());
    EXPECT_FALSE(system.WindowSizedByPlayer());

    SDL_SetWindowSize(window, 950, 530);  // maximised
    ASSERT_TRUE(backend->Step());
    EXPECT_TRUE(system.WindowSizedByPlayer());
    SDL_SetWindowSize(window, 711, 400);  // and restored
    ASSERT_TRUE(backend->Step());
    EXPECT_FALSE(system.WindowSizedByPlayer());
}

// Does without the fixture because sizeFromPlayer must be set before the backend is created, and
// the fixture's SetUp creates one without it.
TEST(SdlBackendPlayerSize, ASizeThePlayerNamedAtTheStartIsTheirs) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    const fs::path prefs =
        fs::temp_directory_path() / ("tumbrix-backend-named-" + std::to_string(::getpid()));
    BackendConfig config;
    config.width = 512;
    config.height = 384;
    config.sizeFromPlayer = true;
    config.prefsFolder = prefs;
    config.resourcesFolder = fs::path(TUMBRIX_SOURCE_DIR) / "Assets/Resources";
    config.generatedFolder = TUMBRIX_GENERATED_DIR;
    config.fixedDeltaTime = 0.25f;
    {
        // Lives in an inner block so that it is destroyed before its preference folder is removed.
        auto backend = SdlBackend::Create(config);
        ASSERT_NE(backend, nullptr);
        backend->runtime().RegisterScene("Empty", [](Runtime&) {});
        backend->runtime().LoadSceneNow("Empty");
        ASSERT_TRUE(backend->Step());
        EXPECT_TRUE(SystemFacts::Current().WindowSizedByPlayer());
        SystemFacts::Current().SetWindowedResolution(640, 360);
        ASSERT_TRUE(backend->Step());
        EXPECT_FALSE(SystemFacts::Current().WindowSizedByPlayer()) << "sized by the game from then on";
    }
    fs::remove_all(prefs);
}

TEST_F(SdlBackendTest, F11AndAltEnterToggleFullScreenAndTheGameNeverSeesThem) {
    std::vector<std::string> keys;
    probe->onUpdate = [&] {
        // Asks for the down edge in each frame, so a shortcut key that slipped through for even
        // one frame is recorded.
        for (const char* key : {"f11", "return", "left alt"})
            if (Input::Current().state.GetKeyDown(key)) keys.push_back(key);
    };
    SystemFacts& system = SystemFacts::Current();
    ASSERT_TRUE(backend->Step());
    ASSERT_FALSE(system.IsFullScreen());
    PushKey(true, SDLK_F11);
    PushKey(false, SDLK_F11);
    ASSERT_TRUE(backend->Step());
    EXPECT_TRUE(system.IsFullScreen());
    SDL_Event altEnter{};
    altEnter.type = SDL_KEYDOWN;
    altEnter.key.keysym.sym = SDLK_RETURN;
    // Alt is given as a modifier on the Return press itself; no separate Alt key event is sent.
    altEnter.key.keysym.mod = KMOD_LALT;
    Push(altEnter);
    ASSERT_TRUE(backend->Step());
    EXPECT_FALSE(system.IsFullScreen());
    // gtest evaluates the message only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(keys.empty()) << keys.front();
}

TEST_F(SdlBackendTest, SleepTimeoutIsTheScreenSaver) {
    SystemFacts& system = SystemFacts::Current();
    EXPECT_EQ(system.GetSleepTimeout(), SleepTimeout::SystemSetting)
        << "the screen may sleep until the game says";
    system.SetSleepTimeout(SleepTimeout::NeverSleep);
    EXPECT_EQ(system.GetSleepTimeout(), SleepTimeout::NeverSleep);
    // Asks SDL directly, since the getter alone could return a remembered value while the screen
    // saver stayed on. No Step is needed: the setting takes effect at once.
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    system.SetSleepTimeout(SleepTimeout::SystemSetting);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

TEST_F(SdlBackendTest, CloseEndsTheLoopWithTheQuitStepAndAFlush) {
    ASSERT_TRUE(backend->Step());
    PreferenceStore::Current().SetInt("Probe", 7);  // not flushed by the game
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(backend->Step());
    EXPECT_EQ(backend->framesRun(), 1) << "the frame the close interrupted does not run";
    backend->Finish();
    // The second call must change nothing; the step list below would otherwise hold two quits.
    backend->Finish();
    EXPECT_EQ(probe->steps, (std::vector<std::string>{"quit"}));
    // Read while the backend still exists, so the value must have reached the disk by the end of
    // Finish and not in the destructor.
    std::ifstream file(prefs / "prefs.json");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"Probe\""), std::string::npos) << text;
}

TEST_F(SdlBackendTest, TheGameAsksToQuitThroughTheSystemOrTheRuntime) {
    SystemFacts::Current().Quit();
    // Unlike a window close, which stops before the frame, a quit asked for by the game lets the
    // current frame finish, so framesRun is 1.
    EXPECT_FALSE(backend->Step()) << "the frame runs, then the loop ends";
    EXPECT_EQ(backend->framesRun(), 1);
    // The quit request outlasts the Step that answered it: Run has room for ten frames, yet runs
    // none and still returns 0 for success.
    EXPECT_EQ(backend->Run(RunLimits{10, {}}), 0);
    EXPECT_EQ(backend->framesRun(), 1);
}

TEST_F(SdlBackendTest, RunStopsAtTheFrameLimitAndWritesTheLastFrame) {
    const fs::path shot = prefs / "shot.png";
    EXPECT_EQ(backend->Run(RunLimits{3, shot.string()}), 0);
    EXPECT_EQ(backend->framesRun(), 3);
    EXPECT_TRUE(fs::exists(shot));
    // The test never calls Finish, so this quit step comes from Run itself.
    EXPECT_EQ(probe->steps, (std::vector<std::string>{"quit"}));
    // A folder that does not exist cannot take the picture: the run says so.
    EXPECT_EQ(backend->Run(RunLimits{4, (prefs / "no/such/folder/shot.png").string()}), 1);
}

TEST_F(SdlBackendTest, SourcesPlayThroughTheBackendsMixer) {
    std::vector<std::string> lines;
    // Declared after the list it writes to, so it is taken down first and cannot log into a
    // destroyed vector.
    ScopedLogSink sink([&](std::string_view tag, std::string_view line) {
        lines.push_back(std::string(tag) + ": " + std::string(line));
    });
    Runtime& rt = backend->runtime();
    AudioSource* roll = nullptr;
    AudioSource* missing = nullptr;
    rt.Build([&] {
        roll = rt.CreateObject("Roll")->AddComponent<AudioSource>();
        // The name has neither root folder nor file ending; finding the file behind it is the
        // backend's work.
        roll->clip = AudioClip{"Sounds/roll", 0.2f};
        missing = rt.CreateObject("Missing")->AddComponent<AudioSource>();
        missing->clip = AudioClip{"Sounds/no-such-clip", 1.0f};
    });
    roll->Play();
    missing->Play();
    // Played twice on purpose: a missing clip is reported once, not once per play.
    missing->Play();
    ASSERT_TRUE(backend->Step());
    // Must stop the test on failure, as the next line reads lines[0].
    ASSERT_EQ(lines.size(), 1u) << "the roll clip is found among the generated sounds";
    EXPECT_EQ(lines[0], "audio: no clip named \"Sounds/no-such-clip\"; it plays nothing");
}

// The loading scene's first frame waits only for its own picture; a scene that follows it, even
// straight after that first frame, finds every sprite and texture in place at its first frame.
TEST(SdlBackendLoading, TheSceneAfterTheLoadingSceneFindsEveryPictureInPlace) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    const fs::path prefs = fs::temp_directory_path() / ("tumbrix-loading-" + std::to_string(::getpid()));
    fs::remove_all(prefs);
    std::vector<std::string> lines;
    // In place before the backend is created, so a complaint during start-up would fail the test
    // too.
    ScopedLogSink sink([&](std::string_view tag, std::string_view line) {
        lines.push_back(std::string(tag) + ": " + std::string(line));
    });
    BackendConfig config;
    config.width = 640;
    config.height = 360;
    config.visible = false;
    config.prefsFolder = prefs;
    config.resourcesFolder = fs::path(TUMBRIX_SOURCE_DIR) / "Assets/Resources";
    config.generatedFolder = TUMBRIX_GENERATED_DIR;
    config.fixedDeltaTime = 1.0f / 30.0f;
    // Has to match the name registered below; it tells the backend which scene need not wait for
    // the other pictures.
    config.loadingScene = "Loading";
    auto backend = SdlBackend::Create(config);
    ASSERT_NE(backend, nullptr);
    Runtime& rt = backend->runtime();
    // Builds a camera, a UI root and one sprite per name. Both scene builders capture this lambda
    // by reference, so it must stay alive for as long as a scene can still be loaded.
    auto sprites = [](Runtime& r, std::vector<std::string> names) {
        Camera* camera = r.CreateObject("Camera")->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        SceneObject* root = r.CreateObject("UI");
        root->AddComponent<UIRoot>();
        for (const std::string& name : names) {
            auto* sprite = r.CreateObject(name, &root->transform())->AddComponent<Sprite>();
            sprite->spriteName = name;
            sprite->size = {100.0f, 100.0f};
        }
    };
    rt.RegisterScene("Loading", [&](Runtime& r) { sprites(r, {"boot-logo"}); });
    rt.RegisterScene("Next", [&](Runtime& r) {
        sprites(r, {"title-eng", "star", "PromoteImage/anchor-drop", "icon-gear"});
        SceneObject* box = r.CreateObject("Box");
        box->transform().SetLocalPosition({0.0f, 0.0f, 5.0f});
        auto material = std::make_shared<Material>();
        // A texture used by a mesh, so the check covers materials as well as UI sprites.
        material->SetTexture("_MainTex", TextureRef{"board-tile", 0});
        box->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    });
    rt.LoadSceneNow("Loading");
    ASSERT_TRUE(backend->Step());
    // An empty log is the test's sign that no picture was missing; the text of the first complaint
    // is shown if there is one.
    EXPECT_TRUE(lines.empty()) << lines.front();
    // Asked for after a single loading frame, which leaves the remaining pictures as little time
    // as possible. LoadScene waits for the end of the next frame, hence two Steps.
    rt.LoadScene("Next");
    ASSERT_TRUE(backend->Step());  // the loading scene's second frame; the load at its end
    ASSERT_TRUE(backend->Step());  // the next scene's first frame
    // Makes sure the frame just checked belonged to the new scene; an empty log from the loading
    // scene would prove nothing.
    EXPECT_EQ(rt.activeSceneName(), "Next");
    EXPECT_TRUE(lines.empty()) << lines.front();
    backend.reset();
    fs::remove_all(prefs);
}

// At 60 frames a second a scene where only a texture scrolls is drawn one frame in four; a key,
// or something that moves, is drawn in the frame it comes in.
TEST(SdlBackendResting, OnlyScrollingTexturesRestAndAKeyOrAMoveIsDrawnAtOnce) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    const fs::path prefs = fs::temp_directory_path() / ("tumbrix-resting-" + std::to_string(::getpid()));
    BackendConfig config;
    config.width = 320;
    config.height = 180;
    config.prefsFolder = prefs;
    config.resourcesFolder = fs::path(TUMBRIX_SOURCE_DIR) / "Assets/Resources";
    config.generatedFolder = TUMBRIX_GENERATED_DIR;
    config.fixedDeltaTime = 1.0f / 60.0f;
    auto backend = SdlBackend::Create(config);
    ASSERT_NE(backend, nullptr);
    Runtime& rt = backend->runtime();
    MeshRenderer* water = nullptr;
    Probe* probe = nullptr;
    rt.RegisterScene("Water", [&](Runtime& r) {
        r.CreateObject("Camera")->AddComponent<Camera>()->taggedMain = true;
        water = r.CreateObject("Water")->AddComponent<MeshRenderer>();
        water->mesh = MeshKind::Plane;
        probe = r.CreateObject("Probe")->AddComponent<Probe>();
    });
    rt.LoadSceneNow("Water");
    probe->onUpdate = [&] { water->material().SetTextureOffset("_Texture1", glm::vec2(rt.time().time())); };
    // Which of `frames` steps were drawn.
    auto steps = [&](int frames, const std::function<void(int)>& before = {}) {
        std::string drawn;
        for (int i = 0; i < frames; ++i) {
            if (before) before(i);
            const std::int64_t was = backend->framesDrawn();
            EXPECT_TRUE(backend->Step());
            drawn += backend->framesDrawn() > was ? '#' : '.';
        }
        return drawn;
    };
    EXPECT_EQ(steps(9), "#...#...#");
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_a;
    EXPECT_EQ(steps(3,
                    [&](int i) {
                        if (i == 1) {
                            ASSERT_EQ(SDL_PushEvent(&key), 1);
                        }
                    }),
              ".#.");
    probe->onUpdate = [&] { water->transform().SetLocalPosition(glm::vec3(rt.time().time())); };
    EXPECT_EQ(steps(5), "#####");
    EXPECT_EQ(backend->framesRun(), 17);
    backend.reset();
    fs::remove_all(prefs);
}

// The variables are cleared because other tests in this process set the video driver, and a driver
// left over from them would let Create succeed. They are not restored, so tests that need a driver
// set it themselves.
TEST(SdlBackendNoDisplay, RefusesToRunAnInvisibleWindow) {
    ::unsetenv("SDL_VIDEODRIVER");
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    std::vector<std::string> lines;
    ScopedLogSink sink([&](std::string_view tag, std::string_view line) {
        lines.push_back(std::string(tag) + ": " + std::string(line));
    });
    EXPECT_EQ(SdlBackend::Create(BackendConfig{}), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    // rfind with start position 0 can match only at the beginning, so this tests the prefix and
    // leaves the rest of the message open.
    EXPECT_EQ(lines[0].rfind("sdl: no display", 0), 0u) << lines[0];
}

}  // namespace
}  // namespace platform::sdl
