// FindSolution: the editor scene's solution search, a component on the editor's own object.
// The caller sets `map` and `cube` and calls Find(); the search itself is the puzzle core's
// (core/FindSolution.h): routes depth-first, up before right before down before left, stop after
// 31, keep the shortest. It ends inside Find(), and its results stay until the next search ends.
// It does not change the board it was given; copying a result into the board is the editor's.
#pragma once

#include <cstdint>
#include <vector>

#include "core/FindSolution.h"
#include "core/MapData.h"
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

    // Searches from `cube` on `map` (log: "Start ....", then "Total Solution : N" or "No
    // Solution", with "Too many Soultion" when it stops at 31). A start off the board cannot be
    // searched: after "Start ...." one line says so and the results keep their old values.
    void Find();

    // Whether a search has ended since the scene started, and on which board and start it ran
    // (what the editor compares with the board on screen to tell a stale result).
    bool hasSearched() const { return hasSearched_; }
    const MapData& searchedMap() const { return searchedMap_; }
    const CubePosition& searchedStart() const { return searchedStart_; }

private:
    tumbrix::FindSolution search_;
    bool hasSearched_ = false;
    MapData searchedMap_;
    CubePosition searchedStart_;
};

}  // namespace tumbrix::editor
