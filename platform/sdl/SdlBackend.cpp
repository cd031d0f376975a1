// The desktop frame loop: see SdlBackend.h. Per frame: pump SDL's events into the input state
// and the gesture tracker (frame step 1), hand app events to the runtime (pause, resize, full
// screen, quit), run the frame with the renderer as its render step, present, pace.
// Services are declared before the runtime, so the runtime (and every component's destroy step)
// goes first at shutdown while the services are still installed.
#include "platform/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/gl/AssetLoader.h"
#include "platform/gl/GlRenderer.h"
#include "platform/image/PngCodec.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenSize.h"
#include "platform/resources/GeneratedClips.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdl/DriverAllocationScope.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlEvents.h"
#include "platform/sdl/SdlMixer.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/render/SdlTextRasteriser.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/PrivateFolder.h"
#include "platform/ui/FramePacer.h"
#include "platform/ui/UIInput.h"

namespace platform::sdl {
using gl::AssetFolders;
using gl::AssetLoader;
using gl::GlRenderer;
using gl::GlRendererOptions;
namespace {

constexpr float kMaxMeasuredDeltaTime = 0.1f;  // a stall (a drag of the window) is not a leap
constexpr int kDefaultFrameRate = 60;
constexpr int kMousePress = -1;  // the UI's press id for the mouse; fingers use their own ids
// Per frame of the loading scene: time for putting loaded pictures in place.
constexpr auto kLoadingBudget = std::chrono::milliseconds(4);

// SDL falls back to an invisible driver when there is no display; a player would see nothing.
// An explicitly chosen driver (tests pin "offscreen") is the caller's business.
bool IsInvisibleDriverByAccident() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return true;
    const std::string name = driver;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return (name == "offscreen" || name == "dummy") && (!asked || !*asked);
}

std::filesystem::path BesideProgram(const char* name) {
    char* base = SDL_GetBasePath();
    std::filesystem::path path = base ? std::filesystem::path(base) / name : std::filesystem::path(name);
    SDL_free(base);
    return path;
}

// Without a per-user folder the preferences go to a private folder of this run (a random name,
// mode 0700), removed at exit: progress is not kept, and no other user can plant links there.
std::filesystem::path PreferenceFolder(const std::filesystem::path& asked, PrivateFolder& fallback) {
    if (!asked.empty()) return asked;
    if (char* pref = SDL_GetPrefPath("Tumbrix", "tumbrix")) {
        std::filesystem::path path = pref;
        SDL_free(pref);
        return path;
    }
    const std::string why = SDL_GetError();
    std::string error;
    fallback = PrivateFolder::Make("tumbrix-prefs", error);
    if (fallback.path().empty()) {
        platform::Log("sdl", "no per-user preference folder (" + why + ") and no temporary one (" + error +
                                 "); progress is not kept");
        return "/dev/null/tumbrix-prefs";  // a folder that can never be made: the store saves nowhere
    }
    platform::Log("sdl", "no per-user preference folder (" + why + "); using " + fallback.path().string() +
                             " for this run only: progress is not kept");
    return fallback.path();
}

struct SdlLibrary {
    bool ok = false;
    explicit SdlLibrary(const std::string& windowClass) {
        // SDL reads the window class from the environment when its video starts, before any
        // window is made; there is no hint for it in this SDL.
        if (!windowClass.empty()) {
            ::setenv("SDL_VIDEO_X11_WMCLASS", windowClass.c_str(), 0);
            ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", windowClass.c_str(), 0);
        }
        // Touches are fingers and the mouse is the mouse: SDL need not make one from the other.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        // The game decides when the screen may sleep (the device manager keeps it awake).
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        if (!ok) platform::Log("sdl", std::string("cannot start SDL: ") + SDL_GetError());
        // Gamepads are optional: without them the game runs on as before.
        if (ok && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            platform::Log("sdl", std::string("no gamepad support: ") + SDL_GetError());
    }
    ~SdlLibrary() { SDL_Quit(); }
};

}  // namespace

struct SdlBackend::Impl {
    BackendConfig config;
    SdlLibrary sdl;
    std::unique_ptr<AssetLoader> loader;  // before the window: its worker starts first
    std::unique_ptr<SdlWindow> window;
    SdlAudio audio;
    std::unique_ptr<GlRenderer> renderer;
    std::optional<RendererScope> rendererScope;

    Input input;
    std::optional<InputScope> inputScope;
    PrivateFolder fallbackPrefs;  // before the store: removed after its last flush
    std::unique_ptr<PreferenceStore> prefs;
    std::optional<PreferenceStoreScope> prefsScope;
    std::unique_ptr<Resources> resources;
    std::optional<ResourcesScope> resourcesScope;
    std::unique_ptr<Resources> generated;  // sounds and sprites made at build time
    std::unique_ptr<SdlMixer> mixer;
    std::optional<MixerScope> mixerScope;
    std::unique_ptr<SdlSystem> system;
    std::optional<SystemFactsScope> systemScope;

    std::unique_ptr<Runtime> runtime;         // last: destroyed first
    std::vector<std::string> clipsToPreload;  // after the pictures, one a frame of the loading scene

    EventTranslator translator;
    TranslatedEvents events;
    UIInput ui;
    glm::vec2 pointer{0.0f};
    std::int64_t frames = 0;
    bool quit = false;
    bool paused = false;
    bool mouseAnnounced = false;
    SdlBackend::InputSource inputSource;   // scripted input appended after the window's events
    const InputJournal* replay = nullptr;  // when set, the only input (see ReplayInput)
    std::size_t replayNext = 0;
    bool finished = false;
    bool screenshotOk = true;
    std::chrono::steady_clock::time_point lastFrame = std::chrono::steady_clock::now();
    RenderFrame renderFrame;  // gathered every frame; kept so its storage is reused
    FramePacer pacer;         // which frames are drawn (the others keep the last picture)
    bool redraw = true;       // the window's picture must be made again (shown, resized, loading)

    explicit Impl(const BackendConfig& c) : config(c), sdl(c.windowClass) {}
    ~Impl() {
        runtime.reset();  // every component's destroy step, with all services still in place
        DriverAllocationScope driver;
        rendererScope.reset();
        renderer.reset();
        loader.reset();
    }

    // Before a frame is drawn: a scene other than the loading scene gets everything at once;
    // the loading scene gets a little each frame after its first.
    void Load(bool drawingFirstFrame) {
        if (!loader->Finished()) {
            redraw = true;  // pictures are coming in
            DriverAllocationScope driver;
            if (runtime->activeSceneName() != config.loadingScene || config.loadingScene.empty()) {
                loader->InstallAll(*renderer);
            } else if (!drawingFirstFrame && !loader->InstallSome(*renderer, kLoadingBudget)) {
                clipsToPreload = platform::GeneratedClipsToPreload(generated->root());
            }
            return;
        }
        if (!clipsToPreload.empty() && runtime->activeSceneName() == config.loadingScene &&
            mixer->Preload(clipsToPreload.back()))
            clipsToPreload.pop_back();
    }

    WindowMetrics Metrics() const {
        WindowMetrics m;
        window->Size(m.windowWidth, m.windowHeight);
        window->DrawableSize(m.drawableWidth, m.drawableHeight);
        return m;
    }

    void UpdateScreenSize() {
        int w = 0, h = 0;
        window->DrawableSize(w, h);
        if (w <= 0 || h <= 0) return;  // minimised: keep the last real size
        SetScreenSize(static_cast<float>(w), static_cast<float>(h));
        DriverAllocationScope driver;
        renderer->SetDrawableSize(w, h);
        input.gestures.SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
    }

    void PumpEvents() {
        input.state.BeginFrame();
        if (!mouseAnnounced) {
            input.state.Apply(MousePresentEvent{true});  // a desktop has a mouse from the start
            mouseAnnounced = true;
        }
        events.clear();
        const WindowMetrics metrics = Metrics();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // Pads plugged in before the start or later arrive here; SDL closes them at its end.
            if (e.type == SDL_CONTROLLERDEVICEADDED && SDL_GameControllerOpen(e.cdevice.which) == nullptr)
                platform::Log("sdl", std::string("cannot open gamepad: ") + SDL_GetError());
            // A window shown or uncovered again has lost the picture it kept.
            if (e.type == SDL_WINDOWEVENT &&
                (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN))
                redraw = true;
            translator.Translate(e, metrics, events);
        }
        if (!events.app.empty()) redraw = true;
        if (replay != nullptr) {
            events.input.clear();
            const auto& entries = replay->entries();
            while (replayNext < entries.size() && entries[replayNext].frame < input.state.frame())
                ++replayNext;
            for (; replayNext < entries.size() && entries[replayNext].frame == input.state.frame();
                 ++replayNext)
                events.input.push_back(entries[replayNext].event);
        }
        if (inputSource) inputSource(events.input);
        for (std::size_t i = 0; i < events.input.size(); ++i) {
            input.state.Apply(events.input[i]);
            FeedUi(events.input[i], replay == nullptr && events.IsReleasedByFocusLoss(i));
        }
        for (const AppEvent& app : events.app) {
            switch (app.kind) {
                case AppEventKind::Quit:
                    if (runtime->AllowsQuit()) quit = true;  // the game may ask first
                    break;
                case AppEventKind::Pause:
                case AppEventKind::Resume:
                    paused = app.kind == AppEventKind::Pause;
                    runtime->SendApplicationPause(paused);
                    break;
                case AppEventKind::ToggleFullscreen:
                    window->ToggleFullscreen();
                    break;
                case AppEventKind::Resized:
                    break;  // the exact size is read below
            }
        }
        UpdateScreenSize();
        input.gestures.Update(input.state);
    }

    // Presses reach the UI's buttons before the frame runs, so a click's action (a scene load,
    // a panel switch) is in place for the frame's own steps.
    void FeedUi(const InputEvent& event, bool releasedByFocusLoss) {
        if (const auto* move = std::get_if<PointerMoveEvent>(&event)) {
            pointer = move->position;
        } else if (const auto* down = std::get_if<ButtonDownEvent>(&event)) {
            if (down->button == PointerButton::Primary) ui.Press(kMousePress, pointer);
        } else if (const auto* up = std::get_if<ButtonUpEvent>(&event)) {
            if (up->button != PointerButton::Primary) return;
            if (releasedByFocusLoss)
                ui.Cancel(kMousePress);
            else
                ui.Release(kMousePress, pointer);
        } else if (const auto* touchDown = std::get_if<TouchDownEvent>(&event)) {
            ui.Press(static_cast<int>(touchDown->id), touchDown->position);
        } else if (const auto* touchUp = std::get_if<TouchUpEvent>(&event)) {
            ui.Release(static_cast<int>(touchUp->id), touchUp->position);
        } else if (std::holds_alternative<TouchCancelEvent>(event)) {
            for (int id = 0; id < EventTranslator::kMaxFingers; ++id) ui.Cancel(id);
        }
    }

    // With TUMBRIX_LAUNCHED_AT_NS (the launcher's CLOCK_REALTIME in nanoseconds just before it
    // started the program, scripts/startup-time), one line says how long after that the first
    // frame was drawn and presented.
    void ReportFirstFrame() {
        const char* launched = std::getenv("TUMBRIX_LAUNCHED_AT_NS");
        if (!launched || !*launched) return;
        char* end = nullptr;
        const long long start = std::strtoll(launched, &end, 10);
        if (end == launched || *end != '\0' || start <= 0) {
            platform::Log("sdl",
                          std::string("TUMBRIX_LAUNCHED_AT_NS is not a time in nanoseconds: ") + launched);
            return;
        }
        window->WaitUntilDrawn();
        const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
        char line[96];
        std::snprintf(line, sizeof line, "first frame presented %.1f ms after launch",
                      static_cast<double>(now - start) / 1e6);
        platform::Log("start-up", line);
    }

    float DeltaTime(std::chrono::steady_clock::time_point& last) {
        const auto now = std::chrono::steady_clock::now();
        const float measured = std::chrono::duration<float>(now - last).count();
        last = now;
        if (config.fixedDeltaTime) return *config.fixedDeltaTime;
        return std::clamp(measured, 0.0f, kMaxMeasuredDeltaTime);
    }

    int TargetFrameRate() const {
        if (system->TargetFrameRate() > 0) return system->TargetFrameRate();
        if (runtime->time().targetFrameRate() > 0) return runtime->time().targetFrameRate();
        return kDefaultFrameRate;
    }

    bool WriteScreenshot(const std::string& path) {
        int w = 0, h = 0;
        window->DrawableSize(w, h);
        PixelImage pixels;
        {
            DriverAllocationScope driver;
            pixels = renderer->ReadPixels(0, 0, w, h);
        }
        if (pixels.width != w || pixels.height != h) {
            platform::Log("sdl", "cannot read the frame back for " + path);
            return false;
        }
        return WritePng(path, pixels);
    }
};

std::unique_ptr<SdlBackend> SdlBackend::Create(const BackendConfig& config) {
    auto impl = std::make_unique<Impl>(config);
    if (!impl->sdl.ok) return nullptr;
    if (IsInvisibleDriverByAccident()) {
        platform::Log("sdl",
                      "no display: SDL found none and would run an invisible window (set DISPLAY, or "
                      "SDL_VIDEODRIVER=offscreen on purpose, or use --headless)");
        return nullptr;
    }
    const std::filesystem::path resources =
        config.resourcesFolder.empty() ? BesideProgram("Resources") : config.resourcesFolder;
    const std::filesystem::path generated =
        config.generatedFolder.empty() ? BesideProgram("Generated") : config.generatedFolder;
    SetShippedFontFolder(generated / "Fonts");
    // Pictures are read and decoded on the loader's thread while the window and GL start up.
    // The badge of the boot scene doubles as the window's icon.
    impl->loader = std::make_unique<AssetLoader>(
        AssetFolders{generated, resources, generated / "Sprites" / "boot-logo.png"}, WarmFontLookup);
    if (config.loadingScene.empty()) impl->loader->LoadTheRest();  // all of it before the first frame

    impl->window = SdlWindow::Create(
        WindowConfig{config.title, config.width, config.height, config.fullscreen, config.visible});
    if (!impl->window) return nullptr;
    // The sound device opens beside the GL start-up and the first frames; the frame loop takes
    // it over when it is ready (silent after one log line when there is none).
    impl->audio.OpenInBackground();

    if (auto icon = impl->loader->TakeIcon()) {
        if (SDL_Surface* surface =
                SDL_CreateRGBSurfaceWithFormatFrom(icon->pixels.data(), icon->width, icon->height, 32,
                                                   icon->width * 4, SDL_PIXELFORMAT_RGBA32)) {
            SDL_SetWindowIcon(impl->window->Handle(), surface);
            SDL_FreeSurface(surface);
        }
    }

    {
        // The GL driver sets up state of its own here that it keeps for the process's life.
        DriverAllocationScope driver;
        GlRendererOptions options;
        options.resourcesFolder = resources.string();
        options.text = std::make_shared<SdlTextRasteriser>();
        impl->renderer = GlRenderer::Create(options);
        if (!impl->renderer) return nullptr;
        // The first frame's pictures now; the rest before the first frame of any scene but the
        // loading scene (see Load). Without a loading scene, all of it now.
        if (config.loadingScene.empty())
            impl->loader->InstallAll(*impl->renderer);
        else
            impl->loader->InstallFirst(*impl->renderer);
    }
    impl->rendererScope.emplace(*impl->renderer);

    impl->inputScope.emplace(impl->input);
    impl->prefs = std::make_unique<PreferenceStore>(PreferenceFolder(config.prefsFolder, impl->fallbackPrefs),
                                                    config.preferenceKeys);
    impl->prefsScope.emplace(*impl->prefs);
    impl->resources = std::make_unique<Resources>(resources);
    impl->resourcesScope.emplace(*impl->resources);
    impl->generated = std::make_unique<Resources>(generated);
    impl->mixer = std::make_unique<SdlMixer>(impl->audio, *impl->resources, *impl->generated);
    impl->mixerScope.emplace(*impl->mixer);
    impl->system = std::make_unique<SdlSystem>(
        *impl->window, config.sizeFromPlayer
                           ? std::nullopt
                           : std::optional<PixelSize>(PixelSize{config.width, config.height}));
    impl->system->SetPreview(config.preview);
    impl->systemScope.emplace(*impl->system);
    impl->system->SetSleepTimeout(SleepTimeout::SystemSetting);

    std::uint64_t seed = 1;
    if (config.randomSeed)
        seed = *config.randomSeed;
    else if (!config.fixedDeltaTime)
        seed = SDL_GetPerformanceCounter();
    impl->runtime = std::make_unique<Runtime>(seed);
    impl->UpdateScreenSize();
    return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
}

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlBackend::~SdlBackend() = default;

Runtime& SdlBackend::runtime() {
    return *impl_->runtime;
}

const std::vector<gl::TextPlacement>& SdlBackend::LastTextPlacements() const {
    return impl_->renderer->LastTextPlacements();
}

std::int64_t SdlBackend::framesRun() const {
    return impl_->frames;
}

std::int64_t SdlBackend::framesDrawn() const {
    return impl_->pacer.framesDrawn();
}

bool SdlBackend::Step(const std::string& screenshotPath) {
    Impl& s = *impl_;
    if (s.quit) return false;
    const auto frameStart = std::chrono::steady_clock::now();
    s.PumpEvents();
    if (s.quit) return false;
    if (s.translator.Paused() && (SDL_GetWindowFlags(s.window->Handle()) & SDL_WINDOW_MINIMIZED)) {
        // Nothing to see: wait for the window to come back instead of spinning.
        SDL_WaitEventTimeout(nullptr, 100);
        s.lastFrame = std::chrono::steady_clock::now();
        return true;
    }
    const float dt = s.DeltaTime(s.lastFrame);
    s.audio.Poll();
    s.Load(s.frames == 0);
    const bool input = s.input.state.eventsThisFrame() > 0;
    const bool mustDraw = s.frames == 0 || s.redraw || !screenshotPath.empty();
    bool drawn = false;
    s.runtime->RunFrame(dt, [&] {
        CollectRenderFrame(s.renderFrame);
        // While only the water and idle pulses move, most frames keep the last picture.
        if (!s.pacer.ShouldDraw(s.renderFrame, s.runtime->time().timeAsDouble(), input, mustDraw)) return;
        drawn = true;
        {
            DriverAllocationScope driver;
            s.renderer->DrawFrame(s.renderFrame);
        }
        if (!screenshotPath.empty()) s.screenshotOk = s.WriteScreenshot(screenshotPath);
    });
    if (drawn) {
        s.window->Swap();
        s.redraw = false;
    }
    if (s.frames == 0) {
        s.ReportFirstFrame();
        s.loader->LoadTheRest();
    }
    ++s.frames;
    if (s.runtime->quitRequested() || s.system->quitRequested()) s.quit = true;
    if (!s.config.fixedDeltaTime || s.config.paceFixedStep) {
        const auto budget = std::chrono::duration<double>(1.0 / s.TargetFrameRate());
        const auto spent = std::chrono::steady_clock::now() - frameStart;
        if (spent < budget)
            SDL_Delay(static_cast<Uint32>(std::chrono::duration<double, std::milli>(budget - spent).count()));
    }
    return !s.quit;
}

void SdlBackend::RecordInput(InputJournal* journal) {
    impl_->input.state.SetJournal(journal);
}

void SdlBackend::ReplayInput(const InputJournal* journal) {
    impl_->replay = journal;
    impl_->replayNext = 0;
}

void SdlBackend::SetInputSource(InputSource source) {
    impl_->inputSource = std::move(source);
}

bool SdlBackend::SaveScreenshot(const std::string& path) {
    impl_->Load(true);
    const RenderFrame frame = CollectRenderFrame();
    {
        DriverAllocationScope driver;
        impl_->renderer->DrawFrame(frame);
    }
    return impl_->WriteScreenshot(path);
}

void SdlBackend::Finish() {
    if (impl_->finished) return;
    impl_->finished = true;
    impl_->runtime->SendApplicationQuit();
    impl_->prefs->FlushAtExit();
}

int SdlBackend::Run(const RunLimits& limits) {
    Impl& s = *impl_;
    s.lastFrame = std::chrono::steady_clock::now();
    bool screenshotTaken = false;
    while (!limits.frames || s.frames < *limits.frames) {
        const bool last = limits.frames && s.frames + 1 == *limits.frames;
        const std::int64_t before = s.frames;
        const bool goOn = Step(last ? limits.screenshotPath : std::string());
        if (last && s.frames > before && !limits.screenshotPath.empty()) screenshotTaken = true;
        if (!goOn) break;
    }
    if (!limits.screenshotPath.empty() && !screenshotTaken) {
        // Ended by a close or a quit rather than the frame limit: draw the state it ended in.
        s.screenshotOk = SaveScreenshot(limits.screenshotPath);
    }
    Finish();
    return limits.screenshotPath.empty() || s.screenshotOk ? 0 : 1;
}

}  // namespace platform::sdl
