// The editor's solution search: a depth-first enumeration of routes from `cube` to the board's
// goal that never revisit a position of their own route; it records every route reaching the
// goal in depth-first order (up, right, down, left), stops after 31 and keeps the shortest.
// Relies on CanRoll and the development log. Runs entirely inside Find(); does not touch `map`.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/CanRoll.h"
#include "core/MapData.h"
#include "core/RollGraph.h"

namespace tumbrix {

// Results and log lines are those of the plain enumeration: log "Start ....", then
// "Too many Soultion" for the 31st recorded route and for every route that a still running
// expansion records afterwards, then "No Solution" or "Total Solution : N". The search gets
// there much faster than walking every route:
//   - a position's presence on the current route is one array look-up;
//   - routes live on an explicit stack of frames: besides a few tables sized to the board
//     (built once per search), memory grows with the route length only;
//   - a child is entered only if the goal can still be reached from it without stepping on the
//     current route (a breadth-first check), so whole subtrees that could record nothing are
//     skipped without changing anything that is recorded;
//   - that check is local: the search keeps one witness, a route from near the current position
//     to the goal that avoids the current route, and the breadth-first check ends as soon as it
//     meets the witness. Entering a position cuts the witness there, backing out undoes what the
//     position changed, so on an open board a check touches a handful of positions, not the board;
//   - a check that fails marks what it explored as dead for as long as the route it was made
//     against is still the start of the route, so later checks do not explore it again.
// A start that is off the board makes Find throw BoardRangeError exactly where the enumeration's
// first off-grid cell read would (after "Start ...."), leaving `step` and `path` as they were.
// A board whose grid does not match its size, or whose block length is below 1, is not searched:
// one log line says why and the result is "No Solution".
class FindSolution {
public:
    // One position reached by one route: the record type of the enumeration. Find() itself keeps
    // no tree; the type is here for callers and tests that build one.
    struct Node {
        std::int32_t count = 0;      // moves from the start; 0 at the root
        std::int32_t direction = 0;  // direction code of the move that led here; 0 at the root
        Node* parent = nullptr;      // not owned; none at the root
        std::array<std::unique_ptr<Node>, 4> child;  // owned; one slot per direction code
        CubePosition position;

        Node() = default;
        explicit Node(Node* parentNode);

        // True when `node` is present and has this node's position.
        bool isEqual(const Node* node) const;
        // True when no ancestor has this node's position (walks up to the root).
        bool isOpenNode() const;
    };

    std::int32_t totalSolution = 0;  // routes recorded so far
    std::int32_t levelCount = 0;     // progress display: depth of a recently entered position
    bool Stop = false;               // set once 31 routes are recorded
    MapData map;                     // the board searched; set by the caller
    CubePosition cube;               // the start; set by the caller
    std::int32_t step = 0;           // result: moves of the chosen route, 0 when none
    std::vector<std::int32_t> path;  // result: the chosen route, first move first; empty = none

    // Node budget, off when 0 or below: a bound on the search's work, so on its time. Entering a
    // position costs one node; the reachability checks (see below) cost one node for every
    // kCheckedPerNode positions they look at, so a check that walks a whole region of a large
    // board is paid for. When the next position or the next checked one would take the work past
    // the budget, the search stops at once (a check under way is dropped), sets `budgetExceeded`,
    // logs that it did, and ends normally: the results are then those of the routes recorded
    // before the budget ran out (maybe "No Solution"). A search that ends within its budget has
    // the results it has without one.
    std::int64_t maxNodes = 0;
    static constexpr std::int64_t kCheckedPerNode = 32;
    bool budgetExceeded = false;
    std::int64_t nodesExpanded = 0;     // positions whose four rolls were tried, the start included
    std::int64_t positionsChecked = 0;  // positions the reachability checks looked at

    // Asked every 1024 entered positions with `nodesExpanded` (unset: never). A false answer stops
    // the search at once, like the node budget, with `cancelled` set; the results are then only
    // those of the routes recorded so far. For callers that run the search off the main thread
    // and need to show progress or give up.
    std::function<bool(std::int64_t)> keepGoing;
    bool cancelled = false;

    // Searches from `cube` on `map`. The results keep their old values until the search ends.
    void Find();

private:
    struct Frame {
        std::int32_t position;       // graph index of this route position
        std::int32_t parent;         // graph index of the previous one (-1 off the grid)
        std::int32_t direction;      // move that led here
        std::int32_t nextDirection;  // next roll to try; 4 = expansion over
        std::size_t witnessMark;     // witness log length before this position was checked
        std::uint64_t serial;        // unique among all frames ever entered
    };

    void Prepare();
    void ExpandStart();
    bool Descend(std::int32_t first, std::int32_t parent, std::int32_t direction);
    void Enter(std::int32_t position, std::int32_t parent, std::int32_t direction);
    void Record(std::int32_t direction);
    // Whether the goal can be reached from `source`; nullopt when the budget ran out during the check.
    std::optional<bool> GoalReachableFrom(std::int32_t source, std::int32_t sourceParent);
    bool BudgetLeft();
    // The work done so far in checked positions (an entered position counts kCheckedPerNode) and
    // the budget's limit in the same unit; 0 for no limit.
    std::int64_t Work() const { return nodesExpanded * kCheckedPerNode + positionsChecked; }
    std::int64_t workLimit_ = 0;
    void Finish();
    void WitnessPush(std::int32_t position);
    void WitnessCut(std::size_t size);
    void WitnessUndo(std::size_t mark);
    void Leave();

    CanRoll testRoll;
    detail::RollGraph graph_;
    std::vector<std::array<std::int32_t, 4>> next_;  // roll targets of resting positions, -1 none
    std::vector<std::uint8_t> onRoute_;              // how often a position is on the route
    std::vector<std::uint32_t> seen_;                // reachability marks, by generation
    std::uint32_t generation_ = 0;
    std::vector<std::int32_t> queue_;  // reachability queue, one slot per position
    std::vector<std::int32_t> from_;   // reachability: the position each one was reached from
    // The witness: witness_[0] is the goal, each entry rolls onto the one before it, and no entry
    // but the goal is on the current route. witnessAt_ gives a position's entry, -1 for none.
    // witnessLog_ records every change (position * 2, + 1 for an added entry) so that backing out
    // of a position restores the witness it was checked against.
    std::vector<std::int32_t> witness_;
    std::vector<std::int32_t> witnessAt_;
    std::vector<std::int32_t> witnessLog_;
    std::size_t checkMark_ = 0;  // witness log length before the last reachability check
    // Dead positions: the goal cannot be reached from them off the route that was current when
    // a check found so, which holds while that route's last frame (depth, serial) is still on the
    // route; depth 0 is the start alone, with this search's own serial.
    std::vector<std::int32_t> deadDepth_;
    std::vector<std::uint64_t> deadSerial_;
    std::uint64_t serial_ = 0;
    std::uint64_t rootSerial_ = 0;
    bool Dead(std::int32_t position) const;
    std::vector<Frame> frames_;  // the current route below the start
    std::int32_t goal_ = -1;     // graph index of the goal, -1 off the grid
    std::int32_t bestCount_ = 0;
    std::vector<std::int32_t> bestPath_;
};

}  // namespace tumbrix
