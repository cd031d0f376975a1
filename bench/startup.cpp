// Start-up benchmarks.
// FirstFrameAfterLaunch starts the built game (`tumbrix --frames 1`, one launch an iteration)
// with TUMBRIX_LAUNCHED_AT_NS set just before the spawn and takes the time the game reports from
// then to its first frame drawn and presented (manual time): "offscreen" pins SDL's offscreen
// driver, "window" uses $DISPLAY (an X server, e.g. Xvfb) and is skipped without one. Run it with
// --benchmark_repetitions and read the median: it is wall time and follows the machine's load.
// The other two are the picture work on this build's Generated folder, no GL: decoding every
// sprite and packing them (what the first frame waited for before, and still the fallback when
// the atlas index does not hold) against reading the index, checking it against the pictures and
// decoding the boot badge's page (what the first frame waits for now, on the loader's thread).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/image/AtlasLayout.h"
#include "platform/image/PngCodec.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Launches the game once; the reported milliseconds, or a negative number when it gave none.
double LaunchOnce(const std::string& driver) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("TUMBRIX_LAUNCHED_AT_NS=", 0) == 0 ||
            (!driver.empty() && entry.rfind("SDL_VIDEODRIVER=", 0) == 0))
            continue;
        env.push_back(entry);
    }
    if (!driver.empty()) env.push_back("SDL_VIDEODRIVER=" + driver);
    if (!std::getenv("SDL_AUDIODRIVER")) env.push_back("SDL_AUDIODRIVER=dummy");
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::string program = TUMBRIX_PROGRAM, frames = "--frames", one = "1";
    char* argv[] = {program.data(), frames.data(), one.data(), nullptr};
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    env.push_back("TUMBRIX_LAUNCHED_AT_NS=" + std::to_string(now));
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string err;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        err.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const std::string marker = "first frame presented ";
    const std::size_t at = err.find(marker);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos) return -1;
    return std::strtod(err.c_str() + at + marker.size(), nullptr);
}

void FirstFrameAfterLaunch(benchmark::State& state, const std::string& driver) {
    if (driver.empty() && !std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY for the window");
        return;
    }
    for (auto _ : state) {
        const double ms = LaunchOnce(driver);
        if (ms < 0) {
            state.SkipWithError("the game reported no first frame");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
    }
}
BENCHMARK_CAPTURE(FirstFrameAfterLaunch, offscreen, std::string("offscreen"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(FirstFrameAfterLaunch, window, std::string())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

const fs::path kGenerated = TUMBRIX_GENERATED_DIR;

void SpritesPackedAtStart(benchmark::State& state) {
    for (auto _ : state) {
        const platform::PackedAtlas atlas =
            platform::PackAtlas(platform::LoadPictures(platform::ListPictureFiles(kGenerated / "Sprites")));
        benchmark::DoNotOptimize(atlas.pages.data());
    }
}
BENCHMARK(SpritesPackedAtStart)->Unit(benchmark::kMillisecond);

void SpritesFirstPageFromTheIndex(benchmark::State& state) {
    const fs::path index = kGenerated / "Atlas" / "sprites.atlas";
    for (auto _ : state) {
        std::ifstream in(index, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string problem;
        const auto read = platform::ReadAtlasIndex(text, problem);
        if (!read || read->pages.empty() ||
            !platform::AtlasStaleness(*read, platform::ListPictureFiles(kGenerated / "Sprites"),
                                      fs::last_write_time(index))
                 .empty()) {
            state.SkipWithError("the build's atlas index does not hold");
            return;
        }
        auto page = platform::LoadImageFile((kGenerated / "Atlas" / read->pages[0].file).string());
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(SpritesFirstPageFromTheIndex)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
