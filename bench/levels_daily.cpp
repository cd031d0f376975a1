// The daily level's board, grown as the game grows it when the player opens Daily: one
// benchmark per weekday (the boards grow from Monday to Sunday), reporting the board's optimum
// beside the time so a slower climb and a bigger board are told apart.
#include <benchmark/benchmark.h>

#include <string>

#include "core/DebugLog.h"
#include "tools/levelgen/Daily.h"

namespace {

void BM_DailyLevel(benchmark::State& state) {
    // 2027-01-04 is a Monday; the argument counts days on from it.
    const tumbrix::levelgen::DailyDate date =
        tumbrix::levelgen::DateOfDayNumber(tumbrix::levelgen::DayNumber({2027, 1, 4}) + state.range(0));
    tumbrix::DebugLogCapture quiet;
    std::int32_t optimum = 0;
    for (auto _ : state) {
        std::string reason;
        const auto level = tumbrix::levelgen::GenerateDailyLevel(date, reason);
        if (!level) {
            state.SkipWithError(("no board: " + reason).c_str());
            return;
        }
        optimum = level->board.step;
        quiet.Clear();
    }
    state.counters["optimum"] = optimum;
    state.SetLabel(tumbrix::levelgen::DailyDateText(date));
}
BENCHMARK(BM_DailyLevel)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
