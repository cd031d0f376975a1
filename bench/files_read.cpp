// Reading a recording of N input events and a localization table of N keys. Complexity is
// reported per N: reading should stay linear in the size of the file. A recording's read also
// reports the most heap it held at once ("peak_MB", counted by this program's operator new), which
// should stay a small multiple of the file's size ("file_MB").
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "app/tumbrix/Recording.h"
#include "platform/ui/Localization.h"

namespace {

std::atomic<std::size_t> g_live{0};
std::atomic<std::size_t> g_peak{0};

void* Take(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) return nullptr;
    const std::size_t live = g_live.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
    for (std::size_t peak = g_peak.load(); live > peak && !g_peak.compare_exchange_weak(peak, live);) {
    }
    return p;
}
void Give(void* p) {
    if (p == nullptr) return;
    g_live.fetch_sub(malloc_usable_size(p));
    std::free(p);
}

}  // namespace

void* operator new(std::size_t size) {
    if (void* p = Take(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Take(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Take(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Take(size);
}
void operator delete(void* p) noexcept {
    Give(p);
}
void operator delete[](void* p) noexcept {
    Give(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Give(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Give(p);
}

namespace {

std::string RecordingText(long events) {
    tumbrix::app::Recording recording;
    recording.scene = "GameScene";
    recording.set = "Easy";
    recording.frames = events + 1;
    for (long i = 0; i < events; ++i)
        recording.journal.Record(std::uint64_t(i + 1), platform::KeyDownEvent{"right", false});
    return recording.ToJson();
}

void ReadRecording(benchmark::State& state) {
    const std::string text = RecordingText(state.range(0));
    std::size_t peak = 0;
    for (auto _ : state) {
        const std::size_t before = g_live.load();
        g_peak.store(before);
        std::string error;
        auto read = tumbrix::app::Recording::FromJson(text, error);
        if (!read) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(read);
        peak = std::max(peak, g_peak.load() - before);
    }
    state.counters["peak_MB"] = double(peak) / (1 << 20);
    state.counters["file_MB"] = double(text.size()) / (1 << 20);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ReadRecording)
    ->RangeMultiplier(4)
    ->Range(10'000, 160'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void ReadLocalization(benchmark::State& state) {
    std::string text = "{";
    for (long i = 0; i < state.range(0); ++i)
        text += (i ? ",\"key" : "\"key") + std::to_string(i) + R"(":{"English":"a","Chinese1":"b"})";
    text += "}";
    for (auto _ : state) {
        platform::Localization table;
        if (!table.LoadFromText(text)) state.SkipWithError("table refused");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ReadLocalization)
    ->RangeMultiplier(4)
    ->Range(10'000, 160'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
