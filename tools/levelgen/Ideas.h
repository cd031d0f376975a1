// The ideas a generated board is built around, and how to tell from a board's position graph
// whether its optimal route really turns on one: narrow cells the block must cross standing, or
// must cross lying, or the goal is further, a lying goal met early on the wrong
// side, a goal that is near on the board but far in rolls, and a tempting way that is a trap.
// Relies on PositionGraph only; used by the measures, the climb and the catalogue.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/MapData.h"

namespace tumbrix::levelgen {

class PositionGraph;

enum class Idea : std::int32_t {
    kNone = 0,
    kStandGate,    // a narrow cell the block must stand on to get through
    kLyingBridge,  // a narrow way the block can only cross lying along it
    kGoalSide,     // a lying goal: the block reaches its cells early, on the wrong side
    kLongWay,      // the goal is near on the board but far in rolls: the long way round is short
    kTwoGates,     // the way that looks nearer the goal is a trap
};

// The idea's name as the docs and Assets/levelgen show it ("the stand-only gate"); "" for none.
const char* IdeaName(Idea idea);
// Its key in the sets file ("standGate"); "" for none.
const char* IdeaKey(Idea idea);
// The idea a sets-file key names; nothing for an unknown key.
std::optional<Idea> IdeaFromKey(const std::string& key);

// What a board's optimal route makes of the ideas.
struct IdeaReading {
    // Narrow cells (one cell wide between water or boxes) of the route that the route stands on
    // and the block must stand on (forbid standing there and the goal is further or out of
    // reach), and those it lies over and must cross lying (forbid lying over it, the same).
    std::int32_t standCrossings = 0;
    std::int32_t lyingCrossings = 0;
    // Rolls saved by the quickest position other than the goal that covers one of a lying goal's
    // cells, against the optimum (0 for a standing goal or when none is quicker).
    std::int32_t wrongSideLead = 0;
    // A position whose block lies within a block's length of the goal's, reached at least
    // kIdeaLead rolls before the optimum, from which the goal is still kTrapDetour rolls or more
    // away.
    bool nearButFar = false;
    // An off-route roll from the route that brings the block nearer the goal on the board than the
    // route's own roll does, into a trap (as CountTraps). Only worked out when asked (a search per
    // roll).
    bool temptingTrap = false;
};

// Rolls a wrong-side arrival or a near-but-far position must save for those ideas to count.
inline constexpr std::int32_t kIdeaLead = 4;

// Reads the ideas of the board from start to goal (graph indices) along `route` (graph indices,
// start first), with fromStart and fromGoal the breadth-first distances of every position.
// withTraps also works out temptingTrap.
IdeaReading ReadIdeas(const MapData& map, const PositionGraph& graph, std::int32_t start, std::int32_t goal,
                      const std::vector<std::int32_t>& route, const std::vector<std::int32_t>& fromStart,
                      const std::vector<std::int32_t>& fromGoal, bool withTraps);

// Whether the reading shows the idea on the route. kNone always holds.
bool IdeaHolds(Idea idea, const IdeaReading& reading);

}  // namespace tumbrix::levelgen
