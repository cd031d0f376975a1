// The desktop backend that players run: owns SDL, the window and its GL context, the renderer,
// the audio device, and the engine services (input, preferences, resources, system facts,
// mixer) it installs as Current() for the runtime it owns, and runs the frame loop.
// Game code never sees it: the program (app/tumbrix) makes it, registers scenes on runtime()
// and calls Run(). Not thread-safe; one per process.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/gl/TextPlacement.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputJournal.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/store/PreferenceDeclaration.h"

namespace platform {
class Runtime;
}

namespace platform::sdl {

struct BackendConfig {
    std::string title = "Tumbrix";
    // The window's class (X11 WM_CLASS, Wayland app id): what a dock or task bar groups the
    // window by, and what the program's desktop entry names as its StartupWMClass. Each program
    // has its own, so the game and the editor show as two programs. A class already set in the
    // environment (SDL_VIDEO_X11_WMCLASS, SDL_VIDEO_WAYLAND_WMCLASS) is left as the user set it.
    std::string windowClass = "com.marrowfen.tumbrix";
    int width = 1280, height = 720;  // window size in window coordinates
    bool sizeFromPlayer = false;     // the player named the size (--window): it is theirs to keep
    bool fullscreen = false;
    bool visible = true;
    std::filesystem::path prefsFolder;                      // empty: SDL's per-user preference folder
    std::span<const PreferenceDeclaration> preferenceKeys;  // the game's key table (types checked on reading)
    std::filesystem::path resourcesFolder;                  // empty: "Resources" beside the program
    std::filesystem::path generatedFolder;                  // empty: "Generated" beside the program
    std::optional<float> fixedDeltaTime;                    // seconds per frame; empty: measured, at most 0.1
    std::optional<std::uint64_t> randomSeed;                // empty: from the clock, or 1 with a fixed step
    bool paceFixedStep = false;  // with a fixed step, still wait for the frame rate (a player's recorded run)
    // The scene that may show while the rest of the pictures and sounds load (the game's boot
    // scene): its first frame waits only for the atlas's first pages, and the rest goes in a
    // little each frame after that. Any other scene (a scene change, or another first scene)
    // waits until everything is in place. Empty: everything loads before the first frame.
    std::string loadingScene;
    ScreenPreview preview;  // a phone's density and safe area to report (none by default)
};

struct RunLimits {
    std::optional<std::int64_t> frames;  // stop after this many frames
    std::string screenshotPath;          // PNG of the last frame, written before Run returns
};

class SdlBackend {
public:
    // Opens SDL, the window and the GL context, the audio device (silent when there is none)
    // and the preference store. Null, after one log line saying why, when there is no display
    // (SDL would otherwise fall back to an invisible driver) or no GL 3.3 context.
    static std::unique_ptr<SdlBackend> Create(const BackendConfig& config);
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    Runtime& runtime();

    // Runs frames until the window is closed, the game asks to quit, or the frame limit is
    // reached; then the screenshot if asked, and Finish. Returns 0, or 1 when the screenshot
    // could not be written.
    int Run(const RunLimits& limits);

    // One frame: pump the events, run the frame, present. With a path, that frame is also
    // written as PNG from its render step. False when the program should end (window closed,
    // quit asked); a frame interrupted by a close is not run. A minimised window runs no frame
    // and waits a little for events instead.
    bool Step(const std::string& screenshotPath = {});
    // Draws the current state once more and writes it as PNG. False after a logged failure.
    bool SaveScreenshot(const std::string& path);
    // The quit step of every component and a last preference flush; once.
    void Finish();

    std::int64_t framesRun() const;
    // Frames drawn and presented; the others kept the last picture (see FramePacer).
    std::int64_t framesDrawn() const;
    // Where each label's glyphs went in the last frame drawn (render tests).
    const std::vector<gl::TextPlacement>& LastTextPlacements() const;

    // Extra input for each frame (scripted play-throughs): called in the input pump after the
    // window's own events, it appends events that then take exactly the path of the window's
    // (input state, UI presses, gestures). An empty function removes it.
    using InputSource = std::function<void(std::vector<InputEvent>& events)>;
    void SetInputSource(InputSource source);
    // Every input event applied from now on goes into `journal` with its frame number (nullptr
    // stops). The journal must outlive the recording.
    void RecordInput(InputJournal* journal);
    // From now on the window's own input is dropped (its quit and pause events still count) and
    // the journal's events are fed in at the frame numbers they were recorded with, along the
    // window's own path (input state, UI presses, gestures). The journal must outlive the replay.
    void ReplayInput(const InputJournal* journal);

    struct Impl;

private:
    explicit SdlBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::sdl
