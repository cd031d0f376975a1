// The player's levels list as My levels asks for it (opening the menu, a paste, the next level):
// read and checked in full, and kept between looks with nothing changed or one file saved
// (the folder is walked again, the one file read).
// Argument: how many level files the folder holds.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/DebugLog.h"
#include "levels/PlayerLevels.h"

namespace {

namespace fs = std::filesystem;

// A 3 x 2 board with an obstacle, its block standing at (0, 0), the goal two rolls away.
constexpr const char* kLevel =
    R"({"boardSizeX":3,"boardSizeY":2,"data":[1,1,1,-1,1,1],"cubeSize":2,)"
    R"("cubeStartPosition":{"x":0,"y":0,"state":0},"cubeFinalPosition":{"x":1,"y":1,"state":1},)"
    R"("step":2,"path":[1,0]})";

class Folder {
public:
    explicit Folder(std::int64_t files) {
        std::string pattern = (fs::temp_directory_path() / "tumbrix-bench-levels-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
        // Written an hour ago as far as the list can tell: changes within the last second are
        // looked at again on every call.
        const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
        for (std::int64_t i = 0; i < files; ++i) {
            const fs::path file = path_ / ("Level-" + std::to_string(i) + ".json");
            std::ofstream(file, std::ios::binary) << kLevel;
            fs::last_write_time(file, past);
        }
        fs::last_write_time(path_, past);
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    std::string path() const { return path_.string(); }
    // Saves level i again as the game and the editor do: a new file renamed over the old one.
    void Save(std::int64_t i) const {
        const fs::path file = path_ / ("Level-" + std::to_string(i) + ".json");
        std::ofstream(file.string() + ".new", std::ios::binary) << kLevel;
        fs::rename(file.string() + ".new", file);
    }

private:
    fs::path path_;
};

void BM_ListInFull(benchmark::State& state) {
    const Folder folder(state.range(0));
    tumbrix::DebugLogCapture quiet;
    for (auto _ : state) benchmark::DoNotOptimize(tumbrix::ListPlayerLevels(folder.path()));
}
BENCHMARK(BM_ListInFull)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_KeptListUnchanged(benchmark::State& state) {
    const Folder folder(state.range(0));
    tumbrix::DebugLogCapture quiet;
    tumbrix::PlayerLevelCache cache;
    cache.Levels(folder.path());
    for (auto _ : state) benchmark::DoNotOptimize(cache.Levels(folder.path()).size());
}
BENCHMARK(BM_KeptListUnchanged)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_KeptListOneFileSaved(benchmark::State& state) {
    const Folder folder(state.range(0));
    tumbrix::DebugLogCapture quiet;
    tumbrix::PlayerLevelCache cache;
    cache.Levels(folder.path());
    std::int64_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        folder.Save(next++ % state.range(0));
        state.ResumeTiming();
        benchmark::DoNotOptimize(cache.Levels(folder.path()).size());
    }
}
BENCHMARK(BM_KeptListOneFileSaved)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
