// FindSolution: the editor scene's solution search, a component on the editor's own object.
// The caller sets `map` and `cube` and calls Find(); the search itself is the puzzle core's
// (core/FindSolution.h): routes depth-first, up before right before down before left, stop after
// 31, keep the shortest. Beside it the same job finds the board's true optimum breadth-first
// (core/ShortestPath.h). Both run on a worker thread, so a big board never stalls the frames; the
// results, the counters and the search's log lines are handed over on the main thread, in the
// Update of a later frame than the Find that started them. Until then the previous results stay.
// It does not change the board it was given; copying a result into the board is the editor's.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/MapData.h"
#include "core/ShortestPath.h"
#include "platform/runtime/Component.h"

namespace tumbrix::editor {

class FindSolution : public platform::Component {
public:
    std::int32_t totalSolution = 0;  // routes recorded by the last search
    std::int32_t levelCount = 0;     // progress display: depth of a recently entered position
    bool Stop = false;               // the last search stopped at 31 routes
    MapData map;                     // the board to search; set by the caller
    CubePosition cube;               // the start; set by the caller
    std::int32_t step = 0;           // result: moves of the chosen route, 0 when none
    std::vector<std::int32_t> path;  // result: the chosen route, first move first; empty = none
    ShortestRoute optimum;           // result: the breadth-first shortest route of the same board

    // Called on the main thread when a search's results have been taken over (or, for a start off
    // the board, when it turned out that nothing could be searched).
    std::function<void()> onFinished;

    // Starts searching from `cube` on `map`; a search still running is abandoned first. The log
    // gets, at hand-over: "Start ....", then "Total Solution : N" or "No Solution", with "Too many
    // Soultion" when it stops at 31. A start off the board cannot be searched: after "Start ...."
    // one line says so and the results keep their old values.
    void Find();
    // Abandons a running search (its results never arrive); nothing when none runs.
    void Cancel();

    bool searching() const { return job_ != nullptr; }
    // Positions the running search has entered so far (progress read-out).
    std::int64_t progressNodes() const;
    // Whether the running search has its optimum already (the breadth-first part ends first).
    bool optimumKnown() const;

    // Whether a search has ended since the scene started, and on which board and start it ran
    // (what the editor compares with the board on screen to tell a stale result).
    bool hasSearched() const { return hasSearched_; }
    bool lastSearchFailed() const { return lastFailed_; }  // the start was off the board
    const MapData& searchedMap() const { return searchedMap_; }
    const CubePosition& searchedStart() const { return searchedStart_; }

    // The results of the last search, to be given to the search component of a later scene
    // (the editor keeps them over a test play).
    struct Results {
        std::int32_t totalSolution = 0, levelCount = 0, step = 0;
        bool Stop = false, hasSearched = false, lastFailed = false;
        std::vector<std::int32_t> path;
        ShortestRoute optimum;
        MapData searchedMap;
        CubePosition searchedStart;
    };
    Results Keep() const;
    void Restore(const Results& results);

    void Update() override;
    void OnDestroy() override;
    ~FindSolution() override;

private:
    struct Job;
    void TakeOver();

    std::shared_ptr<Job> job_;
    bool hasSearched_ = false;
    bool lastFailed_ = false;
    MapData searchedMap_;
    CubePosition searchedStart_;
};

}  // namespace tumbrix::editor
