// The map editor's live level check: what the game's check would say about the board being
// edited, in the author's words ("goal's far end (5, 1) is off the board"), kept until the board
// changes. The rules come from the level model (FindGroundFault) and the shared route replay; this
// only words them. Also the reason a board cannot be finished, which test play and Save use.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/MapData.h"
#include "core/ShortestPath.h"

namespace tumbrix::editor {

// What is missing under the block at `at` ("start", "goal"), or nothing when it rests on ground.
std::optional<std::string> GroundProblem(const MapData& map, const CubePosition& at, const char* what);
// Why the stored route does not bring the block from the start onto the goal, or nothing.
std::optional<std::string> RouteProblem(const MapData& map);
// Why no player could finish the board: the start or goal off the ground, or no route between
// them. Nothing when it can be finished.
std::optional<std::string> UnfinishableProblem(const MapData& map);

// Why the game would not play the board as saved (it cannot be finished, or its stored route is
// missing or does not solve it), or nothing.
std::optional<std::string> NotPlayableProblem(const MapData& map);

class LevelWarnings {
public:
    // The warnings for `map` as it is now (worked out again only when it changed).
    const std::vector<std::string>& For(const MapData& map);
    // The breadth-first optimum from the start of `map`.
    const ShortestRoute& Optimum(const MapData& map);

private:
    MapData checked_;
    bool once_ = false;
    std::vector<std::string> warnings_;
    ShortestRoute optimum_;
};

}  // namespace tumbrix::editor
