// The daily board from the menu's side (tumbrix_bench_daily): what asking for a date's board
// costs the frame that asks (PrepareDailyBoard hands the work to a worker and returns), against
// growing the board on the thread that needs it (DailyBoard with nothing asked for before), for
// a week of dates. The worker's own time is not timed in the first: the frames go on meanwhile.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>

#include "play/DailyLevel.h"

namespace {

// A different date each run (from 2030 on, 28 days a month), so nothing is kept from the run
// before.
std::string DateOf(std::int64_t n) {
    const std::int64_t month = 1 + (n / 28) % 12, day = 1 + n % 28, year = 2030 + n / 336;
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", static_cast<long long>(year),
                  static_cast<long long>(month), static_cast<long long>(day));
    return text;
}

void BM_AskingForTheDailyBoard(benchmark::State& state) {
    std::int64_t n = 0;
    for (auto _ : state) {
        const std::string date = DateOf(n++);
        tumbrix::PrepareDailyBoard(date);
        state.PauseTiming();
        while (!tumbrix::DailyBoardReady(date)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AskingForTheDailyBoard)->Iterations(7)->Unit(benchmark::kMicrosecond);

void BM_GrowingTheDailyBoardWhereItIsNeeded(benchmark::State& state) {
    std::int64_t n = 1000;
    for (auto _ : state) {
        std::string problem;
        benchmark::DoNotOptimize(tumbrix::DailyBoard(DateOf(n++), problem));
    }
}
BENCHMARK(BM_GrowingTheDailyBoardWhereItIsNeeded)->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
