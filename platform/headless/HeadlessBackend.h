// The headless backend, for tests and `tumbrix --headless`: no window, no sound card, no clock.
// It owns the Runtime and every service (input and gestures, a RecordingSystem, the preference
// store in a folder the caller names, resources, a recording Java bridge and mixer, a null
// renderer, UI press routing), installs them as Current() and runs frames with a fixed time step
// and scripted input. Relies on platform/runtime for the frame, the service folders for the rest.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/audio/Mixer.h"
#include "platform/input/Input.h"
#include "platform/input/InputJournal.h"
#include "platform/java/RecordingJavaBridge.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "platform/system/RecordingSystem.h"
#include "platform/ui/FramePacer.h"
#include "platform/ui/UIInput.h"

namespace platform {

// Each frame (RunFrames / RunUntil):
//   1. the input pump: InputState::BeginFrame, this frame's scripted events, UI presses from the
//      frame's pointer and touch edges, the screen size into the render and gesture layers, then
//      GestureTracker::Update (finger events go out here);
//   2-8. Runtime::RunFrame(fixed step, render), where render draws the frame on the null
//      renderer and counts it.
//
// Scripted input is a timeline. Every scripting call appends its frames after the ones already
// scripted, so calls read in order (Tap, then Wait(3), then PressKey...); frames without script
// carry no input. Positions are screen pixels, origin bottom-left.

struct HeadlessSettings {
    float fixedDeltaTime = 1.0f / 60.0f;
    std::filesystem::path preferenceFolder;  // required: where prefs.json lives
    // The game's key table: the store drops a value of the other type than declared on reading.
    std::span<const PreferenceDeclaration> preferenceKeys;
    std::filesystem::path resourceRoot = Resources::BesideExecutable();
    PixelSize screenSize{1280, 720};
    float dpi = 96.0f;
    std::optional<PixelRect> safeArea;  // unset: the whole screen
    std::string deviceName = "headless";
    SystemLanguage language = SystemLanguage::English;
    PlatformKind platform = PlatformKind::Desktop;
    bool webBuild = false;
    CalendarDay today{2027, 1, 4};  // the game's today; a test moves days on in system().facts.today
    bool mousePresent = true;       // a desktop; false for a phone or tablet
    std::uint64_t randomSeed = 1;
    // Ask the frame pacer at every render step, as the window and the browser do (see pacer()).
    // Off by default: it reads the whole scene every frame, which most tests need not pay for.
    bool askFramePacer = false;
};

// Which pointer a scripted tap or drag uses. Auto: the mouse while one is present, else a finger.
enum class ScriptPointer { Auto, Mouse, Touch };

// A finger of a scripted touch list. Ids from 1000 up are taken by scripted taps and drags.
struct ScriptTouch {
    TouchId id = 0;
    glm::vec2 position{0.0f};
};

class HeadlessBackend {
public:
    // UIInput pointer id of the mouse; fingers use their touch id.
    static constexpr int kMousePointerId = -1;

    explicit HeadlessBackend(HeadlessSettings settings);
    // Shutdown(), then every object is destroyed while the services are still installed.
    ~HeadlessBackend();
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    // What the player's program does when it ends: OnApplicationQuit to every component, then a
    // flush of the preference store. Runs once; the destructor calls it if nobody did.
    void Shutdown();

    // ---- running ----
    void RunFrames(int frames);
    // Runs frames until `done` holds (checked before the first frame and after each), at most
    // maxFrames of them. Returns whether it held.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);
    void SetFixedDeltaTime(float seconds) { settings_.fixedDeltaTime = seconds; }
    float fixedDeltaTime() const { return settings_.fixedDeltaTime; }
    int framesRun() const { return framesRun_; }
    int framesRendered() const { return framesRendered_; }
    // The window's and the browser's choice of which frames to draw, asked here at every render
    // step exactly as they ask it (with the frame's input and the game's time) when the settings
    // ask for it. Headless still hands every frame to the null renderer; this says which ones a
    // player's screen would draw.
    const FramePacer& pacer() const { return pacer_; }
    // Called at the render step of every frame, after the null renderer drew it.
    void SetRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }
    // Application pause and resume, as a phone sends them.
    void SendApplicationPause(bool paused) { runtime_.SendApplicationPause(paused); }
    // The game asked to end (SystemFacts::Quit or Runtime::RequestQuit).
    bool quitRequested() const { return closed_ || system_.quitRequests > 0 || runtime_.quitRequested(); }
    // The window's close button, as the desktop backend takes it: the program ends (quitRequested)
    // unless the game holds the close off (Runtime::SetQuitGuard). Returns whether it ends.
    bool CloseWindow() {
        if (runtime_.AllowsQuit()) closed_ = true;
        return closed_;
    }

    // ---- scripted input (see the timeline note at the top) ----
    // A primary press at `position` on the first frame, the release on the next.
    void Tap(glm::vec2 position, ScriptPointer via = ScriptPointer::Auto);
    // Press at `from` on the first frame; on each of the next `frames` frames the pointer moves
    // to from + (to - from) * k / frames (k = 1..frames); the release, at `to`, comes on the frame
    // after that. frames + 2 frames in all. The mouse drags with `button`.
    void Drag(glm::vec2 from, glm::vec2 to, int frames, ScriptPointer via = ScriptPointer::Auto,
              PointerButton button = PointerButton::Primary);
    // One frame per list: the fingers down in that frame. A finger new to a list goes down, one
    // that stays moves (when its position changed), one missing from a list lifts. Fingers of
    // the last list stay down until a later list lifts them (an empty list lifts all).
    void TouchFrames(const std::vector<std::vector<ScriptTouch>>& frames);
    void MouseMove(glm::vec2 position);                                                 // one frame
    void MouseDown(glm::vec2 position, PointerButton button = PointerButton::Primary);  // one frame
    void MouseUp(PointerButton button = PointerButton::Primary);                        // one frame
    void Wheel(float delta);                                                            // one frame
    void KeyDown(std::string_view key);                                                 // one frame
    void KeyUp(std::string_view key);                                                   // one frame
    // Down on the first frame, held for `heldFrames` frames, up on the frame after them.
    void PressKey(std::string_view key, int heldFrames = 0);
    // Types `text` as a keyboard does: each character is its key's down, its text and its up
    // (Shift held round capitals and '_'), `perFrame` characters to a frame, in order.
    void TypeText(std::string_view text, int perFrame = 1);
    // The same with a gamepad's control: its d-pad as "up".."left", or a "pad ..." key.
    void PressPad(std::string_view key, int heldFrames = 0);
    void SetMousePresent(bool present);  // one frame
    // Raw events, all on one frame.
    void Events(std::vector<InputEvent> events);
    // Frames with no input.
    void Wait(int frames);
    // A recorded journal, replayed at the frame numbers it was recorded with (a journal recorded
    // from a fresh backend replays into a fresh backend frame for frame). Events for frames that
    // already ran are skipped with one log line. Merges with whatever else is scripted on those
    // frames; later scripting calls start after the journal's last frame.
    void ReplayJournal(const InputJournal& journal);
    // Scripted frames not yet run.
    std::size_t scriptedFramesLeft() const;

    // ---- the parts ----
    Runtime& runtime() { return runtime_; }
    Input& input() { return input_; }
    RecordingSystem& system() { return system_; }
    PreferenceStore& preferences() { return preferences_; }
    Resources& resources() { return resources_; }
    RecordingJavaBridge& java() { return java_; }
    RecordingMixer& mixer() { return mixer_; }
    NullRenderer& renderer() { return renderer_; }
    UIInput& uiInput() { return uiInput_; }

private:
    std::vector<InputEvent>& FrameAt(std::size_t offset);  // offset from the next frame
    void PumpInput();
    void FeedUiPresses();
    void RunOneFrame();
    bool UseMouse(ScriptPointer via) const;
    void PressKeyFrom(std::string_view key, int heldFrames, bool fromGamepad);

    HeadlessSettings settings_;
    // Services first, installed next, the runtime last: it is destroyed first, so components'
    // hidden and destroyed steps still find every service.
    RecordingSystem system_;
    Input input_;
    PreferenceStore preferences_;
    Resources resources_;
    RecordingJavaBridge java_;
    RecordingMixer mixer_;
    NullRenderer renderer_;
    RenderFrame renderFrame_;  // gathered every frame; kept so its storage is reused
    UIInput uiInput_;
    FramePacer pacer_;
    SystemFactsScope systemScope_;
    InputScope inputScope_;
    PreferenceStoreScope preferencesScope_;
    ResourcesScope resourcesScope_;
    JavaBridgeScope javaScope_;
    MixerScope mixerScope_;
    RendererScope rendererScope_;
    Runtime runtime_;

    std::deque<std::vector<InputEvent>> script_;  // [0] is the next frame's events
    std::size_t cursor_ = 0;                      // where the next scripting call starts
    // Replayed journals, by absolute frame number: kept as they are, not spread over script_,
    // so a far frame number costs no memory.
    std::vector<JournalEntry> journal_;
    std::size_t journalNext_ = 0;
    std::vector<ScriptTouch> scriptedTouches_;  // fingers down at the cursor, by TouchFrames
    bool scriptedMousePresent_ = true;
    TouchId nextScriptTouchId_ = 1000;  // taps and drags by finger
    std::function<void()> renderHook_;
    int framesRun_ = 0;
    bool closed_ = false;  // CloseWindow went through
    int framesRendered_ = 0;
    bool shutDown_ = false;
};

}  // namespace platform
