// Reading a recording of N input events and a localization table of N keys. Complexity is
// reported per N: reading should stay linear in the size of the file.
#include <benchmark/benchmark.h>

#include <string>

#include "app/tumbrix/Recording.h"
#include "platform/ui/Localization.h"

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
    for (auto _ : state) {
        std::string error;
        auto read = tumbrix::app::Recording::FromJson(text, error);
        if (!read) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(read);
    }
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
