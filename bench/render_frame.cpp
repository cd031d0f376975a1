// Benchmarks of the desktop renderer on a board scene at 1280x720 on Mesa's llvmpipe (SDL's
// offscreen driver): 500 cubes, the water plane, 20 labels and 4 sprites. "Submit" times the
// runtime frame and draw submission with the driver's rasterising (glFinish) outside the timing;
// "WithRaster" includes it. Counts draw calls and heap allocations (operator new replaced).
// GALLIUM_NOOP=1 swaps in a driver that draws nothing, leaving our code and Mesa's API layer.
#include <benchmark/benchmark.h>
#include "bench/AllocationCounter.h"

#include <epoxy/gl.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "platform/gl/GlRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ScreenSize.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/sdl/render/GlOffscreenContext.h"
#include "platform/sdl/render/SdlTextRasteriser.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"

namespace {

using namespace platform;
using platform::RgbaImage;
using platform::gl::GlRenderer;
using platform::gl::NamedImage;
using platform::sdl::GlOffscreenContext;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

GlOffscreenContext* Context() {
    static std::unique_ptr<GlOffscreenContext> context = [] {
        auto made = GlOffscreenContext::Create(kWidth, kHeight, "offscreen");
        if (made)
            std::fprintf(stderr, "render bench: %s on %s\n", made->Version().c_str(),
                         made->RendererName().c_str());
        return made;
    }();
    return context.get();
}

// Tips the block a little every frame, as a roll animation does.
class Tipper : public Component {
public:
    void Update() override { transform().RotateAround(glm::vec3(3.5f, 0, 3), glm::vec3(0, 0, -1), 0.5f); }
};

// Moves the water's offsets the way the water component does: absolute, from the running time.
class Scroller : public Component {
public:
    void Update() override {
        const float t = runtime().time().time();
        Material& m = object().GetComponent<MeshRenderer>()->material();
        m.SetTextureOffset("_Texture1", {0.02f * t, 0});
        m.SetTextureOffset("_Texture2", {0, 0.015f * t});
        m.SetTextureOffset("_BumpMap1", {0.01f * t, 0.01f * t});
        m.SetTextureOffset("_BumpMap2", {-0.012f * t, 0});
        m.SetTextureOffset("_DistortionMap", {0, -0.008f * t});
    }
};

RgbaImage Noise(int seed) {
    RgbaImage image(64, 64);
    unsigned state = 2166136261u ^ static_cast<unsigned>(seed);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            state = state * 1664525u + 1013904223u;
            const auto v = static_cast<std::uint8_t>(96 + (state >> 25));
            image.Set(x, y, {v, static_cast<std::uint8_t>(v / 2 + 64), 255, 255});
        }
    }
    return image;
}

// A 20x20 board of ground tiles, 94 obstacle boxes, the block (tipping a little every frame),
// its goal ghost and four selection marks: 500 cubes. Then the water plane with five scrolling
// textures, and a UI of 4 sprites and 20 labels (English and Chinese).
struct Scene {
    Runtime runtime;
    std::unique_ptr<GlRenderer> renderer;
    Label* counter = nullptr;

    MeshRenderer* Cube(glm::vec3 at, glm::vec3 scale, const std::shared_ptr<Material>& material) {
        SceneObject* object = runtime.CreateObject("Cube");
        object->transform().SetPosition(at);
        object->transform().SetLocalScale(scale);
        MeshRenderer* r = object->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(material);
        return r;
    }
    static std::shared_ptr<Material> Colour(glm::vec4 c) {
        auto m = std::make_shared<Material>();
        m->color = c;
        m->transparent = c.a < 1.f;
        return m;
    }

    // `boardOnly`: just the 20x20 tiles and the camera.
    explicit Scene(bool boardOnly) {
        SetScreenSize(kWidth, kHeight);
        platform::gl::GlRendererOptions options;
        options.text = std::make_shared<platform::sdl::SdlTextRasteriser>();
        renderer = GlRenderer::Create(options);
        if (!renderer) std::abort();
        renderer->SetDrawableSize(kWidth, kHeight);
        SceneObject* cameraObject = runtime.CreateObject("Main Camera");
        cameraObject->transform().SetPosition({9.5f, 14.f, -7.f});
        cameraObject->transform().LookAt(glm::vec3(9.5f, 0.f, 8.f));
        Camera* camera = cameraObject->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->taggedMain = true;
        auto ground = Colour({0.76f, 0.70f, 0.56f, 1});
        for (int x = 0; x < 20; ++x)
            for (int y = 0; y < 20; ++y) Cube({float(x), -1.5f, float(y)}, {0.96f, 2.f, 0.96f}, ground);
        if (boardOnly) return;
        auto obstacle = Colour({0.45f, 0.40f, 0.38f, 1});
        for (int i = 0; i < 94; ++i)
            Cube({float((i * 7) % 20), 0.5f, float((i * 13) % 20)}, {1, 1, 1}, obstacle);
        Cube({3, 1, 3}, {1, 2, 1}, Colour({0.85f, 0.25f, 0.2f, 1}))->object().AddComponent<Tipper>();
        Cube({15, 1, 15}, {1, 2, 1}, Colour({0.3f, 0.9f, 0.4f, 0.5f}));
        auto mark = Colour({1, 1, 1, 0.35f});
        for (int i = 0; i < 4; ++i)
            Cube({3.f + (i % 2 ? 1.5f : 0.f), 0.05f, 3.f + (i % 2 ? 0.f : 1.5f)}, {1, 0.1f, 2}, mark);
        for (int i = 0; i < 5; ++i) renderer->SetGeneratedTexture(100 + i, Noise(i));
        SceneObject* water = runtime.CreateObject("WaterPlane");
        water->transform().SetPosition({9.5f, -3.f, 9.5f});
        water->transform().SetLocalScale({8, 1, 8});
        MeshRenderer* waterRenderer = water->AddComponent<MeshRenderer>();
        waterRenderer->mesh = MeshKind::Plane;
        const char* slots[] = {"_Texture1", "_Texture2", "_BumpMap1", "_BumpMap2", "_DistortionMap"};
        for (int i = 0; i < 5; ++i) waterRenderer->material().SetTexture(slots[i], TextureRef{"", 100 + i});
        waterRenderer->material().color = {0.35f, 0.55f, 0.85f, 1};
        water->AddComponent<Scroller>();

        std::vector<NamedImage> sprites;
        sprites.push_back({"button", RgbaImage(64, 64, {70, 130, 200, 255})});
        renderer->Sprites().Build(std::move(sprites));
        SceneObject* root = runtime.CreateObject("UI Root");
        root->AddComponent<UIRoot>();
        for (int i = 0; i < 4; ++i) {
            SceneObject* b = runtime.CreateObject("Button", &root->transform());
            b->transform().SetLocalPosition({-500.f + i * 110.f, 280.f, 0});
            Sprite* s = b->AddComponent<Sprite>();
            s->spriteName = "button";
            s->size = {90, 60};
        }
        for (int i = 0; i < 20; ++i) {
            SceneObject* l = runtime.CreateObject("Label", &root->transform());
            l->transform().SetLocalPosition({-420.f + (i % 4) * 280.f, 200.f - (i / 4) * 70.f, 0});
            Label* label = l->AddComponent<Label>();
            label->SetText(i == 0 ? "Moves: 0" : "Level " + std::to_string(i + 1) + " 關卡");
            label->fontSize = 28;
            label->size = {260, 50};
            if (i == 0) counter = label;
        }
    }

    void Frame() {
        runtime.RunFrame(1.f / 60.f, [this] {
            CollectRenderFrame(frame);
            renderer->DrawFrame(frame);
        });
    }
    RenderFrame frame;  // kept across frames, as the backends do
};

void Finish() {
    glFinish();
    Context();  // keeps the window alive; nothing to present offscreen
}

void RunSceneFrames(benchmark::State& state, bool boardOnly, bool withRaster) {
    if (!Context()) {
        state.SkipWithError("no GL 3.3 core context on the offscreen driver");
        return;
    }
    Scene scene(boardOnly);
    for (int i = 0; i < 30; ++i) {  // warm up: shaders, text textures, buffer sizes
        scene.Frame();
        Finish();
    }
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = tumbrix::bench::AllocationCount();
        scene.Frame();
        if (withRaster) Finish();
        allocations += tumbrix::bench::AllocationCount() - before;
        if (!withRaster) {
            state.PauseTiming();
            Finish();
            state.ResumeTiming();
        }
    }
    const auto& stats = scene.renderer->LastFrameStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["ui_draw_calls"] = stats.uiDrawCalls;  // one per run of quads on the same texture
    state.counters["mesh_instances"] = stats.meshInstances;
    state.counters["ui_quads"] = stats.uiQuads;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);

    // Where the allocations of one steady frame come from.
    std::size_t before = tumbrix::bench::AllocationCount();
    RenderFrame& frame = scene.frame;
    CollectRenderFrame(frame);
    state.counters["allocs_collect_frame"] = double(tumbrix::bench::AllocationCount() - before);
    std::vector<Widget*> widgets;
    Widget::DrawList(widgets);
    before = tumbrix::bench::AllocationCount();
    Widget::DrawList(widgets);
    state.counters["allocs_widget_draw_list"] = double(tumbrix::bench::AllocationCount() - before);
    before = tumbrix::bench::AllocationCount();
    scene.renderer->DrawFrame(frame);
    state.counters["allocs_draw_frame"] = double(tumbrix::bench::AllocationCount() - before);
    before = tumbrix::bench::AllocationCount();
    scene.runtime.RunFrame(1.f / 60.f);
    state.counters["allocs_runtime_frame"] = double(tumbrix::bench::AllocationCount() - before);
    Finish();
}

void BM_BoardScene_Submit(benchmark::State& state) {
    RunSceneFrames(state, false, false);
}
void BM_BoardScene_WithRaster(benchmark::State& state) {
    RunSceneFrames(state, false, true);
}
void BM_Board20x20Only_Submit(benchmark::State& state) {
    RunSceneFrames(state, true, false);
}

// A label whose text changes every frame (a worst case; the move counter changes once per roll):
// the cost of rasterising and uploading one text texture.
void BM_LabelTextChange(benchmark::State& state) {
    if (!Context()) {
        state.SkipWithError("no GL context");
        return;
    }
    Scene scene(false);
    for (int i = 0; i < 30; ++i) scene.Frame();
    Finish();
    int moves = 0;
    for (auto _ : state) {
        scene.counter->SetText("Moves: " + std::to_string(++moves));
        scene.Frame();
        state.PauseTiming();
        Finish();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_BoardScene_Submit)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BoardScene_WithRaster)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Board20x20Only_Submit)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_LabelTextChange)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
