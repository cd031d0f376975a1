// The browser frame loop: see WebBackend.h. The page's events arrive between frames through
// emscripten's html5 callbacks and wait in a queue; each Step applies them (frame step 1), runs
// the frame with the renderer as its render step and copies the saves out when a flush wrote.
// Services are declared before the runtime, so the runtime (and every component's destroy step)
// goes first at shutdown while the services are still installed.
#include "platform/web/WebBackend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/gl/AssetLoader.h"
#include "platform/gl/GlRenderer.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenSize.h"
#include "platform/resources/GeneratedClips.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/FramePacer.h"
#include "platform/ui/UIInput.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebSystem.h"
#include "platform/web/WebText.h"

namespace platform::web {
using gl::AssetFolders;
using gl::AssetLoader;
using gl::GlRenderer;
using gl::GlRendererOptions;
namespace {

constexpr float kMaxDeltaTime = 0.1f;  // a page in the background for a while is not a leap
constexpr int kMousePress = -1;        // the UI's press id for the mouse; fingers use their own
constexpr auto kLoadingBudget = std::chrono::milliseconds(4);
constexpr float kMaxPixelRatio = 2.0f;
constexpr float kMaxCanvasPixels = 1.5e6f;
constexpr const char* kCanvas = "#canvas";
// Mouse events this soon after a touch event are the browser's copies of the touch.
constexpr double kTouchMouseGapMs = 800.0;

// clang-format off
// The browser's Back is the game's Back: the page keeps one history entry of its own in front,
// and each time Back takes it away the press is counted and the entry put back, so the page
// stays while the game steps back (its main menu asks before it quits).
EM_JS(void, PageListenForBack, (), {
    Module.tumbrixBacks = 0;
    try {
        history.pushState({tumbrix: 1}, "");
        window.addEventListener("popstate", function() {
            Module.tumbrixBacks++;
            history.pushState({tumbrix: 1}, "");
        });
    } catch (e) {
        console.log("back: the page cannot keep a history entry (" + e + ")");
    }
});
EM_JS(int, PageTakeBacks, (), {
    var backs = Module.tumbrixBacks | 0;
    Module.tumbrixBacks = 0;
    return backs;
});
// clang-format on

// clang-format off
// Touches on the canvas are never scrolls, zooms, selections or mouse clicks: cancelled where
// the browser lets them be (a touch that began during a page gesture cannot be, and asking then
// is a console error in Chromium).
EM_JS(void, PageCancelTouches, (const char* selector), {
    var canvas = document.querySelector(UTF8ToString(selector));
    var cancel = function(e) { if (e.cancelable) e.preventDefault(); };
    ["touchstart", "touchmove", "touchend", "touchcancel"].forEach(function(type) {
        canvas.addEventListener(type, cancel, {passive: false});
    });
});
// clang-format on

// clang-format off
EM_JS(void, PageMountSaves, (const char* folder), {
    var path = UTF8ToString(folder);
    Module.tumbrixSaves = 0;
    try {
        FS.mkdir(path);
        if (typeof indexedDB === "undefined" || !indexedDB) throw new Error("no IndexedDB");
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        console.log("saves: the browser offers no storage (" + e + "); progress will not be kept");
        Module.tumbrixSaves = 2;
        return;
    }
    FS.syncfs(true, function(error) {
        if (error) console.log("saves: IndexedDB refused (" + error + "); progress will not be kept");
        Module.tumbrixSaves = error ? 2 : 1;
    });
});
EM_JS(int, PageSavesState, (), { return Module.tumbrixSaves | 0; });
EM_JS(void, PageNoticeSavesNotKept, (), {
    if (Module.tumbrixNotice) Module.tumbrixNotice("saves-not-kept");
});
// Copies the save folder out to IndexedDB; a copy asked for while one runs follows it.
EM_JS(void, PageSyncSaves, (), {
    if (Module.tumbrixSaves !== 1) return;
    if (Module.tumbrixSyncing) { Module.tumbrixSyncAgain = true; return; }
    Module.tumbrixSyncing = true;
    var run = function() {
        FS.syncfs(false, function(error) {
            if (error && !Module.tumbrixSyncFailed) {
                Module.tumbrixSyncFailed = true;
                console.log("saves: copying to IndexedDB failed: " + error);
            }
            if (Module.tumbrixSyncAgain) { Module.tumbrixSyncAgain = false; run(); return; }
            Module.tumbrixSyncing = false;
        });
    };
    run();
});
EM_JS(double, PageNowMs, (), { return performance.now(); });
// clang-format on

// A key's desktop name from the page's KeyboardEvent.key; empty for keys the game has no name for.
std::string KeyName(const char* key) {
    static const std::pair<const char*, const char*> kNamed[] = {
        {"ArrowUp", "up"},    {"ArrowDown", "down"},     {"ArrowLeft", "left"},   {"ArrowRight", "right"},
        {"Escape", "escape"}, {"Enter", "return"},       {" ", "space"},          {"Backspace", "backspace"},
        {"Tab", "tab"},       {"Control", "left ctrl"},  {"Shift", "left shift"}, {"Alt", "left alt"},
        {"GoBack", "escape"}, {"BrowserBack", "escape"},
    };
    for (const auto& [page, name] : kNamed)
        if (std::strcmp(key, page) == 0) return name;
    const std::size_t length = std::strlen(key);
    if (length == 1 && std::isalnum(static_cast<unsigned char>(key[0])))
        return std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(key[0]))));
    if ((length == 2 || length == 3) && key[0] == 'F' && std::isdigit(static_cast<unsigned char>(key[1]))) {
        const int n = std::atoi(key + 1);
        if (n >= 1 && n <= 12) return "f" + std::to_string(n);
    }
    return {};
}

}  // namespace

void StartLoadingSaves() {
    PageMountSaves(kSaveFolder);
}

bool SavesLoaded(bool& kept) {
    const int state = PageSavesState();
    kept = state == 1;
    return state != 0;
}

struct WebBackend::Impl {
    BackendConfig config;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::unique_ptr<AssetLoader> loader;
    std::unique_ptr<GlRenderer> renderer;
    std::optional<RendererScope> rendererScope;

    Input input;
    std::optional<InputScope> inputScope;
    std::unique_ptr<PreferenceStore> prefs;
    std::optional<PreferenceStoreScope> prefsScope;
    std::unique_ptr<Resources> resources;
    std::optional<ResourcesScope> resourcesScope;
    std::unique_ptr<Resources> generated;
    std::unique_ptr<WebAudio> audio;
    std::optional<MixerScope> mixerScope;
    WebSystem system;
    std::optional<SystemFactsScope> systemScope;

    std::unique_ptr<Runtime> runtime;  // last: destroyed first
    std::vector<std::string> clipsToPreload;

    // The page's events since the last frame, in order; pause changes beside them.
    std::vector<InputEvent> pending;
    std::vector<InputEvent> events;  // this frame's, kept for its storage
    std::vector<int> pauses;         // 1 hidden, 0 shown
    UIInput ui;
    std::vector<int> fingers;  // touches down, for a cancel of them all
    glm::vec2 pointer{0.0f};
    bool mouseAnnounced = false;
    double lastTouchMs = -1e9;  // when the last touch event came (emscripten_get_now)
    bool heardUser = false;     // the first touch, click or key has let the sound start
    InputSource inputSource;
    const InputJournal* replay = nullptr;
    std::size_t replayNext = 0;
    std::int64_t frames = 0;
    std::uint64_t savedWrites = 0;
    bool paused = false;
    bool quit = false;
    bool finished = false;
    double lastFrameMs = 0;
    int width = 1, height = 1;  // drawing pixels
    float cssWidth = 1, cssHeight = 1;
    float scale = 1;  // drawing pixels per CSS pixel
    RenderFrame renderFrame;
    FramePacer pacer;    // which frames are drawn; the canvas keeps its picture in the others
    bool redraw = true;  // the picture must be made again (shown again, loading)

    explicit Impl(const BackendConfig& c) : config(c) {}
    ~Impl() {
        runtime.reset();
        rendererScope.reset();
        renderer.reset();
        loader.reset();
        if (context) emscripten_webgl_destroy_context(context);
    }

    // The canvas as the page lays it out, in drawing pixels.
    void FitCanvas() {
        double cssW = 0, cssH = 0;
        if (emscripten_get_element_css_size(kCanvas, &cssW, &cssH) != EMSCRIPTEN_RESULT_SUCCESS || cssW < 1 ||
            cssH < 1)
            return;
        float ratio = std::min(static_cast<float>(emscripten_get_device_pixel_ratio()), kMaxPixelRatio);
        ratio = std::max(ratio, 0.25f);
        const float pixels = static_cast<float>(cssW * cssH) * ratio * ratio;
        if (pixels > kMaxCanvasPixels) ratio *= std::sqrt(kMaxCanvasPixels / pixels);
        const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
        const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
        cssWidth = static_cast<float>(cssW);
        cssHeight = static_cast<float>(cssH);
        scale = static_cast<float>(w) / cssWidth;
        if (w == width && h == height) return;
        width = w;
        height = h;
        emscripten_set_canvas_element_size(kCanvas, w, h);
        SetScreenSize(static_cast<float>(w), static_cast<float>(h));
        renderer->SetDrawableSize(w, h);
        input.gestures.SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
        system.SetCanvas(w, h, scale);
    }

    // A page position (CSS pixels from the canvas's top-left) as a screen position.
    glm::vec2 ToScreen(double x, double y) const {
        return {static_cast<float>(x) * scale, (cssHeight - static_cast<float>(y)) * scale};
    }

    void HeardUser() {
        if (heardUser) return;
        heardUser = true;
        if (audio) audio->Open();
    }

    void Load(bool drawingFirstFrame) {
        if (!loader->Finished()) {
            redraw = true;  // pictures are coming in
            if (runtime->activeSceneName() != config.loadingScene || config.loadingScene.empty()) {
                loader->InstallAll(*renderer);
            } else if (!drawingFirstFrame && !loader->InstallSome(*renderer, kLoadingBudget)) {
                clipsToPreload = platform::GeneratedClipsToPreload(generated->root());
            }
            return;
        }
        if (!clipsToPreload.empty() && runtime->activeSceneName() == config.loadingScene) {
            audio->Preload(clipsToPreload.back());
            clipsToPreload.pop_back();
        }
    }

    void FeedUi(const InputEvent& event) {
        if (const auto* move = std::get_if<PointerMoveEvent>(&event)) {
            pointer = move->position;
        } else if (const auto* down = std::get_if<ButtonDownEvent>(&event)) {
            if (down->button == PointerButton::Primary) ui.Press(kMousePress, pointer);
        } else if (const auto* up = std::get_if<ButtonUpEvent>(&event)) {
            if (up->button == PointerButton::Primary) ui.Release(kMousePress, pointer);
        } else if (const auto* touchDown = std::get_if<TouchDownEvent>(&event)) {
            fingers.push_back(static_cast<int>(touchDown->id));
            ui.Press(static_cast<int>(touchDown->id), touchDown->position);
        } else if (const auto* touchUp = std::get_if<TouchUpEvent>(&event)) {
            std::erase(fingers, static_cast<int>(touchUp->id));
            ui.Release(static_cast<int>(touchUp->id), touchUp->position);
        } else if (std::holds_alternative<TouchCancelEvent>(event)) {
            for (const int id : fingers) ui.Cancel(id);
            fingers.clear();
        }
    }

    void PumpEvents() {
        input.state.BeginFrame();
        events.clear();
        events.swap(pending);
        // At most one Back a frame: a scene answers one press per frame.
        if (PageTakeBacks() > 0)
            for (InputEvent& back : SystemBackEvents()) events.push_back(std::move(back));
        if (replay != nullptr) {
            events.clear();
            const auto& entries = replay->entries();
            while (replayNext < entries.size() && entries[replayNext].frame < input.state.frame())
                ++replayNext;
            for (; replayNext < entries.size() && entries[replayNext].frame == input.state.frame();
                 ++replayNext)
                events.push_back(entries[replayNext].event);
        }
        if (inputSource) inputSource(events);
        for (const InputEvent& event : events) {
            input.state.Apply(event);
            FeedUi(event);
        }
        if (!pauses.empty()) redraw = true;
        for (const int hidden : pauses) {
            if ((hidden != 0) == paused) continue;
            paused = hidden != 0;
            runtime->SendApplicationPause(paused);
            if (paused) {
                prefs->Flush();
                PageSyncSaves();
                savedWrites = prefs->writes();
            }
        }
        pauses.clear();
        FitCanvas();
        input.gestures.Update(input.state);
    }

    void SyncSavesIfWritten() {
        if (prefs->writes() == savedWrites) return;
        savedWrites = prefs->writes();
        PageSyncSaves();
    }

    // The page's callbacks: each turns what happened into engine events for the next frame.
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* data) {
        Impl& s = *static_cast<Impl*>(data);
        // A browser lets sound start from the end of a touch, not from its start.
        if (type == EMSCRIPTEN_EVENT_TOUCHEND) s.HeardUser();
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            if (!t.isChanged) continue;
            const TouchId id = t.identifier;
            const glm::vec2 at = s.ToScreen(t.targetX, t.targetY);
            switch (type) {
                case EMSCRIPTEN_EVENT_TOUCHSTART:
                    s.pending.push_back(TouchDownEvent{id, at});
                    break;
                case EMSCRIPTEN_EVENT_TOUCHMOVE:
                    s.pending.push_back(TouchMoveEvent{id, at});
                    break;
                case EMSCRIPTEN_EVENT_TOUCHEND:
                    s.pending.push_back(TouchUpEvent{id, at});
                    break;
                default:
                    break;
            }
        }
        if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) s.pending.push_back(TouchCancelEvent{});
        s.lastTouchMs = emscripten_get_now();
        // The page's own listener (Listen) keeps the browser from scrolling, zooming or making
        // mouse events of it; a cancel asked of an event that cannot be cancelled is a console
        // error in Chromium, so it is not asked here.
        return EM_FALSE;
    }

    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* data) {
        Impl& s = *static_cast<Impl*>(data);
        // The mouse events a browser makes of a touch that could not be cancelled: the finger
        // was already seen as a touch.
        if (emscripten_get_now() - s.lastTouchMs < kTouchMouseGapMs) return EM_TRUE;
        if (!s.mouseAnnounced) {
            s.pending.push_back(MousePresentEvent{true});  // a mouse is there once it moves
            s.mouseAnnounced = true;
        }
        s.pending.push_back(PointerMoveEvent{s.ToScreen(e->targetX, e->targetY)});
        const PointerButton button = e->button == 2   ? PointerButton::Secondary
                                     : e->button == 1 ? PointerButton::Middle
                                                      : PointerButton::Primary;
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
            s.HeardUser();
            s.pending.push_back(ButtonDownEvent{button});
        } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
            s.HeardUser();
            s.pending.push_back(ButtonUpEvent{button});
        }
        return EM_TRUE;
    }

    static EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void* data) {
        Impl& s = *static_cast<Impl*>(data);
        // Lines: a notch is 100 pixels in most browsers and 3 lines on the desktop.
        const double perLine = e->deltaMode == DOM_DELTA_PIXEL  ? 100.0 / 3.0
                               : e->deltaMode == DOM_DELTA_PAGE ? 1.0 / 30.0
                                                                : 1.0;
        s.pending.push_back(
            WheelEvent{{static_cast<float>(e->deltaX / perLine), static_cast<float>(-e->deltaY / perLine)}});
        return EM_TRUE;
    }

    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* data) {
        Impl& s = *static_cast<Impl*>(data);
        const std::string name = KeyName(e->key);
        // What the key types: its value when that is one character (not "Enter", not a chord).
        const std::string_view value = e->key;
        const bool oneCharacter =
            !value.empty() &&
            (static_cast<unsigned char>(value[0]) < 0x80
                 ? value.size() == 1
                 : value.size() <= 4 && (static_cast<unsigned char>(value[0]) & 0xC0) == 0xC0 &&
                       std::all_of(value.begin() + 1, value.end(),
                                   [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }));
        const bool types = type == EMSCRIPTEN_EVENT_KEYDOWN && oneCharacter && !e->ctrlKey && !e->metaKey;
        if (name.empty() && !types) return EM_FALSE;  // the browser's own (reload, developer tools)
        if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
            s.HeardUser();
            if (!name.empty() && !e->repeat) s.pending.push_back(KeyDownEvent{name});
            if (types) s.pending.push_back(TextInputEvent{std::string(value)});
        } else if (!name.empty()) {
            s.pending.push_back(KeyUpEvent{name});
        }
        return EM_TRUE;  // arrows and space do not scroll the page
    }

    static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
        static_cast<Impl*>(data)->pauses.push_back(e->hidden ? 1 : 0);
        if (e->hidden) {
            // A hidden page may get no further frame: flush and copy the saves now.
            Impl& s = *static_cast<Impl*>(data);
            s.prefs->Flush();
            PageSyncSaves();
            s.savedWrites = s.prefs->writes();
        }
        return EM_FALSE;
    }

    void Listen() {
        // Touches are never scrolls, zooms, selections or mouse clicks: cancelled where the
        // browser lets them be (a touch that began during a page gesture cannot be).
        PageCancelTouches(kCanvas);
        PageListenForBack();
        emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
        emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
        emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
        emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
        emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
        emscripten_set_mouseup_callback(kCanvas, this, EM_TRUE, OnMouse);
        emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, OnMouse);
        emscripten_set_wheel_callback(kCanvas, this, EM_TRUE, OnWheel);
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
        emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
        emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
    }
};

std::unique_ptr<WebBackend> WebBackend::Create(const BackendConfig& config) {
    auto impl = std::make_unique<Impl>(config);
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    impl->context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (impl->context <= 0 ||
        emscripten_webgl_make_context_current(impl->context) != EMSCRIPTEN_RESULT_SUCCESS) {
        platform::Log("web", "this browser gives no WebGL2 context; the game cannot draw");
        return nullptr;
    }
    impl->loader =
        std::make_unique<AssetLoader>(AssetFolders{config.generatedFolder, config.resourcesFolder, {}, true});
    if (config.loadingScene.empty()) impl->loader->LoadTheRest();
    GlRendererOptions options;
    options.resourcesFolder = config.resourcesFolder.string();
    options.dialect = gl::ShaderDialect::Gles30;
    options.text = std::make_shared<WebText>(config.generatedFolder / "Fonts");
    impl->renderer = GlRenderer::Create(options);
    if (!impl->renderer) return nullptr;
    if (config.loadingScene.empty())
        impl->loader->InstallAll(*impl->renderer);
    else
        impl->loader->InstallFirst(*impl->renderer);
    impl->rendererScope.emplace(*impl->renderer);

    impl->inputScope.emplace(impl->input);
    impl->prefs = std::make_unique<PreferenceStore>(kSaveFolder, config.preferenceKeys);
    impl->prefsScope.emplace(*impl->prefs);
    impl->savedWrites = impl->prefs->writes();
    bool kept = false;
    if (SavesLoaded(kept) && !kept) PageNoticeSavesNotKept();
    impl->resources = std::make_unique<Resources>(config.resourcesFolder);
    impl->resourcesScope.emplace(*impl->resources);
    impl->generated = std::make_unique<Resources>(config.generatedFolder);
    impl->audio = std::make_unique<WebAudio>(*impl->resources, *impl->generated);
    impl->mixerScope.emplace(*impl->audio);
    impl->systemScope.emplace(impl->system);
    impl->system.SetSleepTimeout(SleepTimeout::SystemSetting);

    const std::uint64_t seed =
        config.randomSeed ? *config.randomSeed : static_cast<std::uint64_t>(emscripten_get_now() * 1000.0);
    impl->runtime = std::make_unique<Runtime>(seed);
    impl->FitCanvas();
    impl->Listen();
    impl->lastFrameMs = PageNowMs();
    return std::unique_ptr<WebBackend>(new WebBackend(std::move(impl)));
}

WebBackend::WebBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

WebBackend::~WebBackend() = default;

Runtime& WebBackend::runtime() {
    return *impl_->runtime;
}

std::int64_t WebBackend::framesRun() const {
    return impl_->frames;
}

bool WebBackend::Step() {
    Impl& s = *impl_;
    if (s.quit) return false;
    s.PumpEvents();
    const double now = PageNowMs();
    const float dt = std::clamp(static_cast<float>((now - s.lastFrameMs) / 1000.0), 0.0f, kMaxDeltaTime);
    s.lastFrameMs = now;
    s.Load(s.frames == 0);
    const bool input = s.input.state.eventsThisFrame() > 0;
    const bool mustDraw = s.frames == 0 || s.redraw;
    s.runtime->RunFrame(dt, [&] {
        CollectRenderFrame(s.renderFrame);
        // While only the water and idle pulses move, most frames leave the canvas as it is (a
        // canvas nothing was drawn into in a frame shows what it showed).
        if (!s.pacer.ShouldDraw(s.renderFrame, s.runtime->time().timeAsDouble(), input, mustDraw)) return;
        s.renderer->DrawFrame(s.renderFrame);
        s.redraw = false;
    });
    if (s.frames == 0) {
        s.loader->LoadTheRest();
        // The page's clock starts at navigation: what a player waited for the first picture.
        char line[80];
        std::snprintf(line, sizeof line, "first frame drawn %.0f ms after navigation", PageNowMs());
        platform::Log("start-up", line);
    }
    ++s.frames;
    s.SyncSavesIfWritten();
    if (s.runtime->quitRequested() || s.system.quitRequested()) s.quit = true;
    return !s.quit;
}

void WebBackend::SetInputSource(InputSource source) {
    impl_->inputSource = std::move(source);
}

void WebBackend::RecordInput(InputJournal* journal) {
    impl_->input.state.SetJournal(journal);
}

void WebBackend::ReplayInput(const InputJournal* journal) {
    impl_->replay = journal;
    impl_->replayNext = 0;
}

void WebBackend::Finish() {
    if (impl_->finished) return;
    impl_->finished = true;
    impl_->runtime->SendApplicationQuit();
    impl_->prefs->FlushAtExit();
    PageSyncSaves();
}

}  // namespace platform::web
