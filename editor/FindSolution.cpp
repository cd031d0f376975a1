// The editor's search component: hands the board and start to the puzzle core's search and
// takes its counters and results back. The core throws for a start off the board (the grid's
// out-of-range error); here that ends the button press with a log line instead of the program.
#include "editor/FindSolution.h"

#include <string>

#include "core/DebugLog.h"

namespace tumbrix::editor {

void FindSolution::Find() {
    search_.map = map;
    search_.cube = cube;
    try {
        search_.Find();
    } catch (const BoardRangeError&) {
        Stop = search_.Stop;
        totalSolution = search_.totalSolution;
        levelCount = search_.levelCount;
        DebugLog("Cannot search: the start (" + std::to_string(cube.x) + ", " + std::to_string(cube.y) +
                 ") is off the board; place the start on the board first");
        return;
    }
    totalSolution = search_.totalSolution;
    levelCount = search_.levelCount;
    Stop = search_.Stop;
    step = search_.step;
    path = search_.path;
    hasSearched_ = true;
    searchedMap_ = map;
    searchedStart_ = cube;
}

}  // namespace tumbrix::editor
