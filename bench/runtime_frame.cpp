// Benchmarks of the runtime's frame: 1,000 objects whose component updates every frame and 100
// routines waiting NextFrame / WaitSeconds / EndOfFrame in loops. Replaces the global operator new
// to count heap allocations; "allocs_per_frame" is reported per benchmark (target 0 in steady
// state). Starting routines is measured separately: it allocates the coroutine frame by design.
#include <benchmark/benchmark.h>
#include "bench/AllocationCounter.h"

#include <cstdlib>
#include <new>

#include "platform/runtime/Runtime.h"

namespace {

using platform::Component;
using platform::EndOfFrame;
using platform::NextFrame;
using platform::Routine;
using platform::Runtime;
using platform::WaitSeconds;

class Drifter : public Component {
public:
    void Update() override {
        const float dt = runtime().time().deltaTime();
        glm::vec3 p = transform().localPosition();
        p.x += dt;
        transform().SetLocalPosition(p);
    }
};

class Pulser : public Component {
public:
    int ticks = 0;
    Routine EveryFrame() {
        for (;;) {
            co_await NextFrame{};
            ++ticks;
        }
    }
    Routine EveryTwentiethSecond() {
        for (;;) {
            co_await WaitSeconds{0.05f};
            ++ticks;
        }
    }
    Routine AtFrameEnd() {
        for (;;) {
            co_await EndOfFrame{};
            ++ticks;
        }
    }
};

// 1,000 objects (each with an updating component) and 100 routines; `endOfFrame` routines of
// those wait for the end of the frame instead.
void BuildScene(Runtime& runtime, int endOfFrame) {
    for (int i = 0; i < 1000; ++i) runtime.CreateObject("drifter")->AddComponent<Drifter>();
    for (int i = 0; i < 100; ++i) {
        auto* pulser = runtime.CreateObject("pulser")->AddComponent<Pulser>();
        if (i < endOfFrame) {
            pulser->StartRoutine(pulser->AtFrameEnd());
        } else if (i % 2 == 0) {
            pulser->StartRoutine(pulser->EveryFrame());
        } else {
            pulser->StartRoutine(pulser->EveryTwentiethSecond());
        }
    }
    for (int i = 0; i < 60; ++i) runtime.RunFrame(1.0f / 60.0f);  // reach steady state
}

void RunFrames(benchmark::State& state, Runtime& runtime) {
    int renders = 0;
    auto render = [&renders] { ++renders; };
    const std::size_t before = tumbrix::bench::AllocationCount();
    for (auto _ : state) {
        runtime.RunFrame(1.0f / 60.0f, render);
    }
    const std::size_t allocations = tumbrix::bench::AllocationCount() - before;
    benchmark::DoNotOptimize(renders);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["objects"] = static_cast<double>(runtime.objectCount());
    state.counters["routines"] = static_cast<double>(runtime.routines().runningCount());
}

void BM_Frame_1000Objects_100Routines(benchmark::State& state) {
    Runtime runtime;
    BuildScene(runtime, 0);
    RunFrames(state, runtime);
}
BENCHMARK(BM_Frame_1000Objects_100Routines);

void BM_Frame_1000Objects_100Routines_HalfAtFrameEnd(benchmark::State& state) {
    Runtime runtime;
    BuildScene(runtime, 50);
    RunFrames(state, runtime);
}
BENCHMARK(BM_Frame_1000Objects_100Routines_HalfAtFrameEnd);

class Repeater : public Component {
public:
    int calls = 0;
    void Awake() override {
        RegisterMessage("Tick", [this] { ++calls; });
    }
};

void BM_Frame_1000Objects_100RepeatingTimedCalls(benchmark::State& state) {
    Runtime runtime;
    BuildScene(runtime, 0);
    for (int i = 0; i < 100; ++i) {
        runtime.CreateObject("repeater")
            ->AddComponent<Repeater>()
            ->InvokeRepeating("Tick", 0.0f, 1.0f / 60.0f);
    }
    for (int i = 0; i < 60; ++i) runtime.RunFrame(1.0f / 60.0f);
    RunFrames(state, runtime);
}
BENCHMARK(BM_Frame_1000Objects_100RepeatingTimedCalls);

// Starting a short routine and running it to its end: one coroutine frame per start.
void BM_StartAndFinishRoutine(benchmark::State& state) {
    Runtime runtime;
    auto* pulser = runtime.CreateObject("pulser")->AddComponent<Pulser>();
    struct Short {
        static Routine Run(int* n) {
            ++*n;
            co_return;
        }
    };
    int n = 0;
    const std::size_t before = tumbrix::bench::AllocationCount();
    for (auto _ : state) pulser->StartRoutine(Short::Run(&n));
    state.counters["allocs_per_start"] =
        benchmark::Counter(static_cast<double>(tumbrix::bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(n);
}
BENCHMARK(BM_StartAndFinishRoutine);

}  // namespace

BENCHMARK_MAIN();
