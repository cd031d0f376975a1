// Test support shared by the search tests and the benchmark: runs a search with the development
// log captured and packs everything observable into one comparable value.
// Header-only; works with FindSolution and the literal reference alike.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/DebugLog.h"
#include "core/MapData.h"

namespace tumbrix::test_support {

struct SearchOutcome {
    std::vector<std::string> log;
    std::int32_t totalSolution = 0;
    bool Stop = false;
    std::int32_t step = 0;
    std::vector<std::int32_t> path;
    bool threwRangeError = false;

    friend bool operator==(const SearchOutcome&, const SearchOutcome&) = default;
    friend std::ostream& operator<<(std::ostream& out, const SearchOutcome& o) {
        out << "{total " << o.totalSolution << ", Stop " << o.Stop << ", step " << o.step << ", path [";
        for (auto d : o.path) out << d << ' ';
        out << "], threw " << o.threwRangeError << ", log:";
        for (const auto& line : o.log) out << " \"" << line << '"';
        return out << '}';
    }
};

// Runs `search.Find()` on `map` from `start`; a BoardRangeError is part of the outcome.
template <typename Search>
SearchOutcome RunSearch(Search& search, const MapData& map, CubePosition start) {
    search.map = map;
    search.cube = start;
    SearchOutcome outcome;
    {
        DebugLogCapture capture;
        try {
            search.Find();
        } catch (const BoardRangeError&) {
            outcome.threwRangeError = true;
        }
        outcome.log = capture.Lines();
    }
    outcome.totalSolution = search.totalSolution;
    outcome.Stop = search.Stop;
    outcome.step = search.step;
    outcome.path = search.path;
    return outcome;
}

}  // namespace tumbrix::test_support
