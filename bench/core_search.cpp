// Benchmarks of the puzzle core. For each board the literal enumeration (the reference in
// tests/core/LiteralSearch.h) runs first; its results must equal the fast search's or the
// benchmark fails. The fast run then reports "speedup" = literal time / fast time per search.
// Boards on which the literal enumeration does not finish in reasonable time are marked below and
// run only with the fast search (checked against the shortest route instead).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/DebugLog.h"
#include "core/FindSolution.h"
#include "core/ShortestPath.h"
#include "tests/core/AsciiBoard.h"
#include "tests/core/LiteralSearch.h"
#include "tests/core/SearchCheck.h"

namespace {

using tumbrix::CubePosition;
using tumbrix::FindSolution;
using tumbrix::MapData;
using tumbrix::test_support::AsciiBoard;
using tumbrix::test_support::LiteralSearch;
using tumbrix::test_support::OpenBoard;
using tumbrix::test_support::RunSearch;
using tumbrix::test_support::SearchOutcome;

struct BenchBoard {
    std::string name;
    MapData map;
    bool literalFinishes;       // measured once by hand: see the note at each board
    std::int64_t maxNodes = 0;  // the search's node budget, 0 = none
};

// Rows of an open board with a one-cell water column before the last two columns: the goal on
// the right-hand island cannot be reached from the left.
std::vector<std::string> IslandRows(int width, int height) {
    return std::vector<std::string>(static_cast<std::size_t>(height),
                                    std::string(static_cast<std::size_t>(width - 3), '#') + ".##");
}

std::vector<BenchBoard> Boards() {
    std::vector<BenchBoard> boards;
    // Small: the 3x2 example and a 4x4 with an obstacle.
    boards.push_back({"small_3x2", AsciiBoard({"o##", "###"}, 2, {0, 0, 0}, {1, 1, 1}), true});
    boards.push_back(
        {"small_4x4", AsciiBoard({"####", "#o##", "##.#", "####"}, 2, {0, 0, 0}, {3, 3, 0}), true});
    // Medium: level-sized boards on which the literal enumeration expands 35k to 270k nodes;
    // the last one has no route at all.
    boards.push_back(
        {"medium_5x6",
         AsciiBoard({"#####", "#####", "###.#", "#####", "#####", "##o##"}, 2, {0, 0, 0}, {4, 0, 0}), true});
    boards.push_back(
        {"medium_7x5",
         AsciiBoard({"#######", "#######", "###oo#.", "#######", "#######"}, 2, {0, 0, 0}, {3, 3, 0}), true});
    boards.push_back({"medium_6x5",
                      AsciiBoard({"oo####", "######", "###.##", "######", "######"}, 2, {0, 0, 0}, {3, 1, 0}),
                      true});
    boards.push_back(
        {"medium_7x7_len3",
         AsciiBoard({"o######", "#######", "##o####", "#######", "#######", "o######", "#######"}, 3,
                    {0, 0, 0}, {2, 2, 0}),
         true});
    boards.push_back(
        {"medium_7x7_len3_nosolution",
         AsciiBoard({"#######", "###o###", "#######", "#######", "#######", "###..##", "#o##.##"}, 3,
                    {0, 0, 0}, {5, 1, 0}),
         true});
    // Open boards. The literal enumeration needs more than 3 million nodes (about a gigabyte of
    // tree) on every one of them but the reachable 6x6 and the length-3 8x8.
    boards.push_back({"open_6x6_reachable", OpenBoard(6, 6, 2, {0, 0, 0}, {5, 5, 0}), true});
    boards.push_back({"open_6x6_unreachable", AsciiBoard(IslandRows(6, 6), 2, {0, 0, 0}, {4, 0, 0}), false});
    boards.push_back({"open_8x8_reachable", OpenBoard(8, 8, 2, {0, 0, 0}, {7, 7, 0}), false});
    boards.push_back({"open_8x8_len3_reachable", OpenBoard(8, 8, 3, {0, 0, 0}, {4, 4, 0}), true});
    boards.push_back({"open_8x8_unreachable", AsciiBoard(IslandRows(8, 8), 2, {0, 0, 0}, {6, 0, 0}), false});
    boards.push_back({"open_16x16_reachable", OpenBoard(16, 16, 2, {0, 0, 0}, {15, 15, 0}), false});
    boards.push_back(
        {"open_64x64_unreachable", AsciiBoard(IslandRows(64, 64), 2, {0, 0, 0}, {62, 0, 0}), false});
    // The largest boards the level reader takes. Corner to corner the first route runs straight
    // there; towards the centre the depth-first order first winds a route of about 95,000 moves
    // around the board, so the search expands some 117,000 positions.
    boards.push_back({"open_64x64_reachable", OpenBoard(64, 64, 2, {0, 0, 0}, {63, 63, 0}), false});
    boards.push_back({"open_64x64_centre", OpenBoard(64, 64, 2, {0, 0, 0}, {32, 32, 0}), false});
    boards.push_back({"open_256x256_reachable", OpenBoard(256, 256, 2, {0, 0, 0}, {255, 255, 0}), false});
    boards.push_back({"open_256x256_centre", OpenBoard(256, 256, 2, {0, 0, 0}, {128, 128, 0}), false});
    boards.push_back(
        {"open_256x256_centre_max10000", OpenBoard(256, 256, 2, {0, 0, 0}, {128, 128, 0}), false, 10000});
    // Larger than a level file may be (in memory only): the search's tables leave the caches, and
    // with a budget its reachability checks, not its nodes, would take the time if unpaid for.
    boards.push_back({"open_512x512_centre", OpenBoard(512, 512, 2, {0, 0, 0}, {256, 256, 0}), false});
    boards.push_back(
        {"open_512x512_centre_max10000", OpenBoard(512, 512, 2, {0, 0, 0}, {256, 256, 0}), false, 10000});
    // Corner to corner: the routes found first run along the edges, and every check from a position
    // beside them walks far across the board.
    boards.push_back(
        {"open_512x512_reachable_max10000", OpenBoard(512, 512, 2, {0, 0, 0}, {511, 511, 0}), false, 10000});
    boards.push_back({"open_512x512_unreachable_max10000",
                      AsciiBoard(IslandRows(512, 512), 2, {0, 0, 0}, {510, 0, 0}), false, 10000});
    return boards;
}

// Seconds per literal search, by board, for the fast run's speed-up counter.
std::map<std::string, double>& LiteralSeconds() {
    static std::map<std::string, double> seconds;
    return seconds;
}

template <typename Search>
double TimedLoop(benchmark::State& state, Search& search) {
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        search.Find();
        benchmark::DoNotOptimize(search.step);
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - begin;
    return spent.count() / static_cast<double>(state.iterations());
}

void LiteralRun(benchmark::State& state, const BenchBoard& board) {
    LiteralSearch literal;
    FindSolution fast;
    const SearchOutcome expected = RunSearch(literal, board.map, board.map.cubeStartPosition);
    if (!(RunSearch(fast, board.map, board.map.cubeStartPosition) == expected)) {
        state.SkipWithError("fast search differs from the literal enumeration");
        return;
    }
    tumbrix::DebugLogCapture quiet;
    LiteralSeconds()[board.name] = TimedLoop(state, literal);
    state.counters["nodes"] = static_cast<double>(literal.nodesExpanded);
    state.SetLabel("literal enumeration");
}

void FastRun(benchmark::State& state, const BenchBoard& board) {
    FindSolution fast;
    fast.maxNodes = board.maxNodes;
    const SearchOutcome outcome = RunSearch(fast, board.map, board.map.cubeStartPosition);
    std::string label;
    if (fast.budgetExceeded) {
        label = "node budget reached";  // the routes found so far: nothing to hold it against
    } else if (board.literalFinishes) {
        label = "identical to literal";
    } else {
        // Where the search ends by itself its length is the optimum; with no route both agree.
        const tumbrix::ShortestRoute best =
            tumbrix::FindShortestRoute(board.map, board.map.cubeStartPosition);
        if ((outcome.totalSolution > 0) != best.reachable ||
            (outcome.totalSolution < 31 && outcome.step != best.length)) {
            state.SkipWithError("fast search disagrees with the shortest route");
            return;
        }
        label = "literal skipped: does not finish";
    }
    tumbrix::DebugLogCapture quiet;
    const double seconds = TimedLoop(state, fast);
    state.counters["nodes"] = static_cast<double>(fast.nodesExpanded);
    state.counters["checked"] = static_cast<double>(fast.positionsChecked);
    state.counters["routes"] = fast.totalSolution;
    state.counters["step"] = fast.step;
    state.counters["ns_per_node"] = seconds * 1e9 / static_cast<double>(fast.nodesExpanded);
    const auto literal = LiteralSeconds().find(board.name);
    if (literal != LiteralSeconds().end()) state.counters["speedup"] = literal->second / seconds;
    state.SetLabel(label);
}

void ShortestRun(benchmark::State& state, const MapData& map) {
    tumbrix::ShortestRoute route;
    for (auto _ : state) {
        route = tumbrix::FindShortestRoute(map, map.cubeStartPosition);
        benchmark::DoNotOptimize(route.length);
    }
    state.counters["visited"] = static_cast<double>(route.visited);
    state.counters["positions_per_s"] =
        benchmark::Counter(static_cast<double>(route.visited) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
    state.SetLabel(route.reachable ? "length " + std::to_string(route.length) : "unreachable");
}

const std::vector<BenchBoard>& AllBoards() {
    static const std::vector<BenchBoard> boards = Boards();
    return boards;
}

const int kRegistered = [] {
    for (const BenchBoard& board : AllBoards()) {
        if (board.literalFinishes) {
            benchmark::RegisterBenchmark(("Search/" + board.name + "/literal").c_str(),
                                         [&board](benchmark::State& s) { LiteralRun(s, board); })
                ->Unit(benchmark::kMicrosecond);
        }
        benchmark::RegisterBenchmark(("Search/" + board.name + "/fast").c_str(), [&board](
                                                                                     benchmark::State& s) {
            FastRun(s, board);
        })->Unit(benchmark::kMicrosecond);
    }
    static const MapData openFar = OpenBoard(256, 256, 2, {0, 0, 0}, {255, 255, 0});
    static const MapData openNone = OpenBoard(256, 256, 2, {0, 0, 0}, {-4, 4, 0});
    static const MapData open512 = OpenBoard(512, 512, 2, {0, 0, 0}, {256, 256, 0});
    benchmark::RegisterBenchmark("ShortestRoute/open_512x512/centre", [](benchmark::State& s) {
        ShortestRun(s, open512);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ShortestRoute/open_256x256/far_corner", [](benchmark::State& s) {
        ShortestRun(s, openFar);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ShortestRoute/open_256x256/unreachable", [](benchmark::State& s) {
        ShortestRun(s, openNone);
    })->Unit(benchmark::kMillisecond);
    return 0;
}();

}  // namespace

BENCHMARK_MAIN();
