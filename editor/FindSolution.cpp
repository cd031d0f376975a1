// The editor's search component: runs the puzzle core's depth-first search and breadth-first
// optimum on a copy of the board on one worker thread and takes the results back in Update.
// The worker shares only the Job below with the main thread: the board copy it reads, atomics
// for progress and cancelling, and the results, which the main thread reads once `done` is set.
// The core throws for a start off the board (the grid's out-of-range error); here that ends the
// search with a log line instead of the program.
#include "editor/FindSolution.h"

#include <string>
#include <thread>
#include <utility>

#include "core/DebugLog.h"
#include "core/FindSolution.h"
#include "platform/runtime/Runtime.h"

namespace tumbrix::editor {

struct FindSolution::Job {
    // Set before the worker starts, read-only afterwards.
    MapData map;
    CubePosition cube;
    std::int64_t startFrame = 0;

    std::atomic<bool> cancel{false};
    std::atomic<bool> optimumDone{false};
    std::atomic<bool> done{false};
    std::atomic<std::int64_t> nodes{0};

    // Written by the worker before `done` (or `optimumDone` for the optimum), then only read.
    tumbrix::FindSolution search;
    ShortestRoute optimum;
    bool offBoard = false;
    std::vector<std::string> lines;  // the search's log lines, in order

    std::thread worker;

    void Run() {
        SetThreadDebugLogSink([this](std::string_view line) { lines.emplace_back(line); });
        optimum = FindShortestRoute(map, cube);
        optimumDone.store(true, std::memory_order_release);
        search.map = map;
        search.cube = cube;
        search.keepGoing = [this](std::int64_t n) {
            nodes.store(n, std::memory_order_relaxed);
            return !cancel.load(std::memory_order_relaxed);
        };
        try {
            search.Find();
        } catch (const BoardRangeError&) {
            offBoard = true;
        }
        SetThreadDebugLogSink({});
        done.store(true, std::memory_order_release);
    }

    void Abandon() {
        cancel.store(true);
        if (worker.joinable()) worker.join();
    }
};

void FindSolution::Find() {
    Cancel();
    auto job = std::make_shared<Job>();
    job->map = map;
    job->cube = cube;
    job->startFrame = runtime().time().frameCount();
    job->worker = std::thread([raw = job.get()] { raw->Run(); });
    job_ = std::move(job);
}

void FindSolution::Cancel() {
    if (job_ == nullptr) return;
    job_->Abandon();
    job_.reset();
}

std::int64_t FindSolution::progressNodes() const {
    return job_ == nullptr ? 0 : job_->nodes.load(std::memory_order_relaxed);
}

bool FindSolution::optimumKnown() const {
    return job_ != nullptr && job_->optimumDone.load(std::memory_order_acquire);
}

void FindSolution::Update() {
    // Never in the frame of the Find itself: a result always arrives a frame later at least,
    // however small the board.
    if (job_ == nullptr || job_->startFrame == runtime().time().frameCount()) return;
    if (!job_->done.load(std::memory_order_acquire)) return;
    TakeOver();
}

void FindSolution::TakeOver() {
    std::shared_ptr<Job> job = std::move(job_);
    job->worker.join();
    for (const std::string& line : job->lines) DebugLog(line);
    const tumbrix::FindSolution& s = job->search;
    totalSolution = s.totalSolution;
    levelCount = s.levelCount;
    Stop = s.Stop;
    if (job->offBoard) {
        lastFailed_ = true;
        DebugLog("Cannot search: the start (" + std::to_string(job->cube.x) + ", " +
                 std::to_string(job->cube.y) + ") is off the board; place the start on the board first");
    } else {
        lastFailed_ = false;
        step = s.step;
        path = s.path;
        optimum = std::move(job->optimum);
        hasSearched_ = true;
        searchedMap_ = std::move(job->map);
        searchedStart_ = job->cube;
    }
    if (onFinished) onFinished();
}

FindSolution::Results FindSolution::Keep() const {
    return Results{totalSolution, levelCount, step,    Stop,         hasSearched_,
                   lastFailed_,   path,       optimum, searchedMap_, searchedStart_};
}

void FindSolution::Restore(const Results& r) {
    Cancel();
    totalSolution = r.totalSolution;
    levelCount = r.levelCount;
    step = r.step;
    Stop = r.Stop;
    hasSearched_ = r.hasSearched;
    lastFailed_ = r.lastFailed;
    path = r.path;
    optimum = r.optimum;
    searchedMap_ = r.searchedMap;
    searchedStart_ = r.searchedStart;
}

void FindSolution::OnDestroy() {
    Cancel();
}

FindSolution::~FindSolution() {
    Cancel();
}

}  // namespace tumbrix::editor
