// Benchmarks of the real play scene ("GameScene" as the game builds it) on a 20 x 20 level (and
// the same kind of level at 64 x 64, to show what grows with the board):
// CPU time per frame of the game's update (headless, null renderer) at rest and with a roll
// always in flight; the same frame with the desktop renderer's draw submission on Mesa's software
// GL (draw calls per frame), at rest and while rolling (the block's shadow found per pixel); heap allocations
// per steady-state frame (operator new is replaced and counted; target 0); and the time to load and build the
// level (scene load and first frame).
#include <benchmark/benchmark.h>
#include "bench/AllocationCounter.h"

#include <epoxy/gl.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "core/MapData.h"
#include "levels/FileManager.h"
#include "levels/LevelControl.h"
#include "levels/MapName.h"
#include "levels/MapSavedData.h"
#include "levels/ResourceText.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/SpriteAtlas.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenSize.h"
#include "platform/sdl/render/GlOffscreenContext.h"
#include "platform/sdl/render/SdlTextRasteriser.h"
#include "platform/ui/FramePacer.h"
#include "play/CameraControl.h"
#include "play/CubeAction.h"
#include "play/GameManager.h"
#include "scenes/GameScene.h"

namespace {

namespace fs = std::filesystem;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// A square level of `size` cells a side (20 or 64): ground with a cross of water cells through
// the middle and scattered obstacles, the block of length 2 standing near a corner.
fs::path WriteLevel(int size) {
    const fs::path root = fs::temp_directory_path() / ("tumbrix-bench-play-" + std::to_string(::getpid()));
    fs::create_directories(root / "1-Easy");
    tumbrix::MapData board;
    board.CreateBoard(size, size);
    const int middle = size / 2 - 1;
    for (int x = 0; x < size; ++x) {
        for (int y = 0; y < size; ++y) {
            tumbrix::MapStatus cell = tumbrix::MapStatus::k_hasGround;
            if ((x == middle || y == middle) && (x + y) % 4 == 0) cell = tumbrix::MapStatus::k_noGround;
            if ((x * 7 + y * 13) % 17 == 0 && x > 2 && y > 2) cell = tumbrix::MapStatus::k_hasObject;
            board.data(x, y) = cell;
        }
    }
    board.cubeSize = 2;
    board.cubeStartPosition = {1, 1, 0};
    board.cubeFinalPosition = {size - 2, size - 2, 0};
    tumbrix::MapSavedData record;
    record.ConvertFrom(board);
    tumbrix::FileManager::Save(record, (root / "1-Easy/EasyBoard-0000.json").string(), false);
    return root;
}

struct PlayScene {
    fs::path levels;
    fs::path prefs = levels / "prefs";
    std::unique_ptr<platform::HeadlessBackend> backend;

    explicit PlayScene(int size) : levels(WriteLevel(size)) {
        tumbrix::SetResourceRoot(levels.string());
        platform::HeadlessSettings settings;
        settings.preferenceFolder = prefs;
        settings.resourceRoot = levels;
        settings.screenSize = {kWidth, kHeight};
        backend = std::make_unique<platform::HeadlessBackend>(settings);
        platform::Runtime& rt = backend->runtime();
        rt.RegisterScene("GameScene", &tumbrix::BuildGameScene);
        tumbrix::LevelControl::Instance()->difficultType = tumbrix::MapName::MapType::Easy;
        tumbrix::LevelControl::Instance()->currentLevel = 0;
        rt.LoadSceneNow("GameScene");
        backend->RunFrames(60);  // the glide home and every first-frame cache
    }
    ~PlayScene() {
        backend.reset();
        tumbrix::SetResourceRoot("");
        std::error_code ignored;
        fs::remove_all(levels, ignored);
    }
    tumbrix::GameManager& game() { return *backend->runtime().FindComponent<tumbrix::GameManager>(); }
};

// Rolls right and left for ever, so a roll animation is almost always running.
void KeepRolling(PlayScene& scene, int& frame) {
    tumbrix::GameManager& game = scene.game();
    if (++frame % 8 == 0) game.Roll(frame % 16 == 0 ? tumbrix::kDirRight : tumbrix::kDirLeft);
}

// One timed frame of the headless update benchmarks, out of line so that an instruction count can
// be taken of exactly these frames:
//   TUMBRIX_BENCH_FRAMES=2000 valgrind --tool=callgrind --toggle-collect='*UpdateFrame*'
//       tumbrix_bench_play --benchmark_filter='20x20_Update/'
[[gnu::noinline]] void UpdateFrame(PlayScene& scene, int& frame, bool rolling) {
    if (rolling) KeepRolling(scene, frame);  // the roll request, as a key press makes it
    scene.backend->RunFrames(1);
}

void RunHeadless(benchmark::State& state, int size, bool rolling) {
    PlayScene scene(size);
    int frame = 0;
    for (int i = 0; i < 64; ++i) {  // warm up the roll path's buffers too
        if (rolling) KeepRolling(scene, frame);
        scene.backend->RunFrames(1);
    }
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = tumbrix::bench::AllocationCount();
        const tumbrix::bench::AllocationTrace trace;
        UpdateFrame(scene, frame, rolling);
        allocations += tumbrix::bench::AllocationCount() - before;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    state.counters["scene_objects"] = double(scene.backend->runtime().objectCount());
    // The game's own frame alone (the runtime's steps 2 to 8, no input pump, no render).
    const std::size_t before = tumbrix::bench::AllocationCount();
    for (int i = 0; i < 100; ++i) {
        if (rolling) KeepRolling(scene, frame);
        scene.backend->runtime().RunFrame(1.0f / 60.0f);
    }
    state.counters["allocs_game_frame"] = double(tumbrix::bench::AllocationCount() - before) / 100.0;
}

// The frame pacer's question, asked once a frame by the window and the browser: the digest of
// everything the frame shows and the decision. It reads every value whether or not anything
// moved, so the resting scene shows its cost for rolling frames too.
void BM_PlayScene20x20_RestDecision(benchmark::State& state) {
    PlayScene scene(20);
    platform::FramePacer pacer;
    platform::RenderFrame collected;
    double time = 0.0;
    for (auto _ : state) {
        time += 1.0 / 60.0;
        platform::CollectRenderFrame(collected);
        benchmark::DoNotOptimize(pacer.ShouldDraw(collected, time, false, false));
    }
    state.counters["drawn_share"] = double(pacer.framesDrawn()) / double(pacer.framesAsked());
}

void BM_PlayScene20x20_Update(benchmark::State& state) {
    RunHeadless(state, 20, false);
}
void BM_PlayScene20x20_UpdateWhileRolling(benchmark::State& state) {
    RunHeadless(state, 20, true);
}
void BM_PlayScene64x64_Update(benchmark::State& state) {
    RunHeadless(state, 64, false);
}

// One timed frame of the submit benchmarks, kept out of line so that an instruction count can be
// taken of exactly these frames (the machine's noise does not move it):
//   TUMBRIX_BENCH_FRAMES=20 valgrind --tool=callgrind --toggle-collect='*SubmitFrame*'
//       tumbrix_bench_play --benchmark_filter=Submit
// counts the main thread's instructions over 20 frames of each (Mesa's rasteriser threads apart).
// Instructions are not time: a change that reads more memory (one big merged vertex buffer) can
// count fewer and run slower, so a change is kept only on alternated timings.
[[gnu::noinline]] void SubmitFrame(PlayScene& scene, int& frame, bool rolling) {
    if (rolling) KeepRolling(scene, frame);
    scene.backend->RunFrames(1);
}

platform::sdl::GlOffscreenContext* Context() {
    static std::unique_ptr<platform::sdl::GlOffscreenContext> context =
        platform::sdl::GlOffscreenContext::Create(kWidth, kHeight, "offscreen");
    return context.get();
}

// The same frame drawn by the desktop renderer: update plus draw submission, with the driver's
// rasterising (glFinish) outside the timing. The sun's shadow map is kept from frame to frame: a
// rolling block is out of it (its shadow is found per pixel), so the map is drawn into only when the
// block starts moving and after it has rested.
void RunSubmit(benchmark::State& state, int size, bool rolling, bool zoomedIn = false) {
    if (!Context()) {
        state.SkipWithError("no GL 3.3 core context on the offscreen driver");
        return;
    }
    platform::gl::GlRendererOptions options;
    options.text = std::make_shared<platform::sdl::SdlTextRasteriser>();
    auto renderer = platform::gl::GlRenderer::Create(options);
    if (!renderer) {
        state.SkipWithError("the renderer did not start");
        return;
    }
    renderer->SetDrawableSize(kWidth, kHeight);
    renderer->Sprites().Build(
        platform::gl::LoadSpriteFolder(std::string(TUMBRIX_GENERATED_DIR) + "/Sprites"));
    for (auto& image : platform::gl::LoadSpriteFolder(std::string(TUMBRIX_GENERATED_DIR) + "/Textures"))
        renderer->Textures().Add(image.name, image.image);
    PlayScene scene(size);
    platform::RenderFrame collected;  // refilled every frame, as the desktop backend does
    scene.backend->SetRenderHook([&] {
        platform::CollectRenderFrame(collected);
        renderer->DrawFrame(collected);
    });
    int frame = 0;
    for (int i = 0; i < 64; ++i) {
        if (rolling) KeepRolling(scene, frame);
        scene.backend->RunFrames(1);
        glFinish();
    }
    if (zoomedIn) {  // as far in as the wheel goes, once the glide home is over
        auto* rig = scene.backend->runtime().FindComponent<tumbrix::CameraControl>();
        rig->ConfigCameraZoom(rig->minZoom);
        for (int i = 0; i < 4; ++i) {
            scene.backend->RunFrames(1);
            glFinish();
        }
    }
    std::size_t allocations = 0;
    int shadowFrames = 0;
    long shadowInstances = 0;
    for (auto _ : state) {
        const std::size_t before = tumbrix::bench::AllocationCount();
        const tumbrix::bench::AllocationTrace trace;
        SubmitFrame(scene, frame, rolling);
        if (renderer->LastFrameStats().shadowDrawCalls > 0) ++shadowFrames;
        shadowInstances += renderer->LastFrameStats().shadowInstances;
        allocations += tumbrix::bench::AllocationCount() - before;
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    const auto& stats = renderer->LastFrameStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["ui_draw_calls"] = stats.uiDrawCalls;  // one per run of quads on the same texture
    state.counters["mesh_instances"] = stats.meshInstances;
    state.counters["ui_quads"] = stats.uiQuads;
    // Quads shown from the kept picture of a long run that did not change (the overview map).
    state.counters["ui_kept_quads"] = stats.uiKeptQuads;
    state.counters["shadow_pass_share"] =
        benchmark::Counter(double(shadowFrames), benchmark::Counter::kAvgIterations);
    // Casters drawn into the map per frame: only those round where the block started or rested.
    state.counters["shadow_instances"] =
        benchmark::Counter(double(shadowInstances), benchmark::Counter::kAvgIterations);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    scene.backend->SetRenderHook({});
}

void BM_PlayScene20x20_UpdateAndSubmit(benchmark::State& state) {
    RunSubmit(state, 20, false);
}
void BM_PlayScene20x20_UpdateAndSubmitWhileRolling(benchmark::State& state) {
    RunSubmit(state, 20, true);
}
void BM_PlayScene64x64_UpdateAndSubmit(benchmark::State& state) {
    RunSubmit(state, 64, false);
}
void BM_PlayScene64x64_UpdateAndSubmitWhileRolling(benchmark::State& state) {
    RunSubmit(state, 64, true);
}
// Zoomed in as far as the player can: most of the board is out of view.
void BM_PlayScene64x64_UpdateAndSubmitZoomedIn(benchmark::State& state) {
    RunSubmit(state, 64, false, true);
}

// Loading the level: the scene load (old scene destroyed, the builder run) and the first frame,
// whose start steps read the level file and build the board, block, goal and overview map.
void LoadAndBuild(benchmark::State& state, int size) {
    PlayScene scene(size);
    platform::Runtime& rt = scene.backend->runtime();
    for (auto _ : state) {
        rt.LoadScene("GameScene");
        scene.backend->RunFrames(2);  // the load at the end of the first, the start steps in the second
    }
    state.counters["board_pieces"] = double(rt.FindObject("Board")->transform().childCount());
}
void BM_PlayScene20x20_LoadAndBuild(benchmark::State& state) {
    LoadAndBuild(state, 20);
}
void BM_PlayScene64x64_LoadAndBuild(benchmark::State& state) {
    LoadAndBuild(state, 64);
}

// TUMBRIX_BENCH_FRAMES=N: the update and submit benchmarks run exactly N frames, once (for
// instruction counts).
benchmark::internal::Benchmark* FrameTiming(benchmark::internal::Benchmark* b, double minTime) {
    const char* frames = std::getenv("TUMBRIX_BENCH_FRAMES");
    if (frames && std::atoi(frames) > 0) return b->Iterations(std::atoi(frames));
    return b->MinTime(minTime);
}
BENCHMARK(BM_PlayScene20x20_Update)->Unit(benchmark::kMicrosecond)->Apply([](auto* b) {
    FrameTiming(b, 1.0);
});
BENCHMARK(BM_PlayScene20x20_RestDecision)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_PlayScene20x20_UpdateWhileRolling)->Unit(benchmark::kMicrosecond)->Apply([](auto* b) {
    FrameTiming(b, 1.0);
});
BENCHMARK(BM_PlayScene64x64_Update)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
// TUMBRIX_BENCH_FRAMES=N: the submit benchmarks run exactly N frames, once (for instruction counts).
benchmark::internal::Benchmark* SubmitTiming(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond);
    const char* frames = std::getenv("TUMBRIX_BENCH_FRAMES");
    if (frames && std::atoi(frames) > 0) return b->Iterations(std::atoi(frames));
    return b->MinTime(2.0);
}
BENCHMARK(BM_PlayScene20x20_UpdateAndSubmit)->Apply([](auto* b) { SubmitTiming(b); });
BENCHMARK(BM_PlayScene20x20_UpdateAndSubmitWhileRolling)->Apply([](auto* b) { SubmitTiming(b); });
BENCHMARK(BM_PlayScene64x64_UpdateAndSubmit)->Apply([](auto* b) { SubmitTiming(b); });
BENCHMARK(BM_PlayScene64x64_UpdateAndSubmitWhileRolling)->Apply([](auto* b) { SubmitTiming(b); });
BENCHMARK(BM_PlayScene64x64_UpdateAndSubmitZoomedIn)->Apply([](auto* b) { SubmitTiming(b); });
BENCHMARK(BM_PlayScene20x20_LoadAndBuild)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PlayScene64x64_LoadAndBuild)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
