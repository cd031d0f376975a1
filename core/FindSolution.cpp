// The solution search. The start is expanded with CanRoll itself, so an off-board start fails
// exactly as the rolling rules do; every deeper position is a resting one, whose rolls come from
// a precomputed table. Which subtrees are skipped, and why that changes nothing recorded, is
// explained at GoalReachableFrom.
#include "core/FindSolution.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <string>

#include "core/DebugLog.h"

namespace tumbrix {
namespace {

constexpr std::int32_t kEnoughRoutes = 31;

}  // namespace

FindSolution::Node::Node(Node* parentNode)
    : count(parentNode != nullptr ? parentNode->count + 1 : 0), parent(parentNode) {}

bool FindSolution::Node::isEqual(const Node* node) const {
    return node != nullptr && node->position == position;
}

bool FindSolution::Node::isOpenNode() const {
    for (const Node* ancestor = parent; ancestor != nullptr; ancestor = ancestor->parent) {
        if (ancestor->position == position) return false;
    }
    return true;
}

void FindSolution::Find() {
    Stop = false;
    totalSolution = 0;
    levelCount = 0;
    nodesExpanded = 0;
    positionsChecked = 0;
    budgetExceeded = false;
    // Past this the numbers would overflow; no search gets there.
    constexpr std::int64_t kLargestBudget = std::numeric_limits<std::int64_t>::max() / kCheckedPerNode;
    workLimit_ = maxNodes > 0 ? std::min(maxNodes, kLargestBudget) * kCheckedPerNode : 0;
    cancelled = false;
    testRoll = CanRoll{};
    testRoll.map = &map;
    bestCount_ = 0;
    bestPath_.clear();
    frames_.clear();

    DebugLog("Start ....");
    if (const auto problem = detail::RollGraph::Unsearchable(map)) {
        DebugLog("FindSolution: " + *problem + "; nothing searched");
    } else {
        Prepare();
        ExpandStart();
    }
    Finish();
}

void FindSolution::Prepare() {
    graph_.Build(map);
    const std::int32_t size = graph_.Size();
    next_.resize(static_cast<std::size_t>(size));
    for (std::int32_t index = 0; index < size; ++index) {
        auto& targets = next_[static_cast<std::size_t>(index)];
        if (!graph_.Rests(index)) {
            targets = {-1, -1, -1, -1};
            continue;
        }
        const CubePosition at = graph_.Position(index);
        for (std::int32_t direction = 0; direction < 4; ++direction) {
            targets[static_cast<std::size_t>(direction)] = graph_.Target(at.x, at.y, at.state, direction);
        }
    }
    onRoute_.assign(static_cast<std::size_t>(size), 0);
    if (seen_.size() != static_cast<std::size_t>(size)) {
        seen_.assign(static_cast<std::size_t>(size), 0);
        generation_ = 0;
    }
    queue_.resize(static_cast<std::size_t>(size));
    from_.resize(static_cast<std::size_t>(size));
    goal_ = graph_.Index(map.cubeFinalPosition);
    witnessAt_.assign(static_cast<std::size_t>(size), -1);
    deadDepth_.resize(static_cast<std::size_t>(size));
    deadSerial_.resize(static_cast<std::size_t>(size));  // stale serials never match a new one
    rootSerial_ = ++serial_;
    witness_.clear();
    witnessLog_.clear();
    if (goal_ >= 0) WitnessPush(goal_);
    witnessLog_.clear();  // the goal entry is never undone
}

void FindSolution::WitnessPush(std::int32_t position) {
    witnessAt_[static_cast<std::size_t>(position)] = static_cast<std::int32_t>(witness_.size());
    witness_.push_back(position);
    witnessLog_.push_back(position * 2 + 1);
}

// Drops the witness entries from `size` on, farthest first.
void FindSolution::WitnessCut(std::size_t size) {
    while (witness_.size() > size) {
        const std::int32_t position = witness_.back();
        witness_.pop_back();
        witnessAt_[static_cast<std::size_t>(position)] = -1;
        witnessLog_.push_back(position * 2);
    }
}

void FindSolution::WitnessUndo(std::size_t mark) {
    while (witnessLog_.size() > mark) {
        const std::int32_t change = witnessLog_.back();
        witnessLog_.pop_back();
        const std::int32_t position = change / 2;
        if (change % 2 != 0) {
            witness_.pop_back();
            witnessAt_[static_cast<std::size_t>(position)] = -1;
        } else {
            witnessAt_[static_cast<std::size_t>(position)] = static_cast<std::int32_t>(witness_.size());
            witness_.push_back(position);
        }
    }
}

// Backs out of the route's last position.
void FindSolution::Leave() {
    const Frame& top = frames_.back();
    --onRoute_[static_cast<std::size_t>(top.position)];
    WitnessUndo(top.witnessMark);
    frames_.pop_back();
}

void FindSolution::ExpandStart() {
    const CubePosition start = cube;
    const CubePosition goal = map.cubeFinalPosition;
    const std::int32_t root = graph_.Index(start);
    if (root >= 0) onRoute_[static_cast<std::size_t>(root)] = 1;
    nodesExpanded = 1;
    levelCount = 0;
    for (std::int32_t direction = 0; direction < 4; ++direction) {
        testRoll.cube = start;
        if (!testRoll.Roll(direction)) continue;  // may throw for a start off the board
        const CubePosition child = testRoll.cube;
        if (child == goal) {
            Record(direction);
            break;  // recording ends this expansion
        }
        if (child == start) continue;  // an unknown state "rolls" onto itself: not open
        if (Stop) continue;            // the child's expansion would end at once
        const std::int32_t index = graph_.Index(child);
        // Every granted roll lands on a resting position; should the rules and the graph ever
        // disagree, the roll is left out rather than read outside the search's tables.
        if (index < 0 || !graph_.Rests(index)) {
            DebugLog("FindSolution: a granted roll in direction " + std::to_string(direction) +
                     " lands on (" + std::to_string(child.x) + ", " + std::to_string(child.y) + ", " +
                     std::to_string(child.state) + "), not a resting position; roll ignored");
            continue;
        }
        const std::optional<bool> reachable = GoalReachableFrom(index, root);
        if (!reachable) break;  // the budget ran out
        if (!*reachable) continue;
        if (!Descend(index, root, direction)) break;
    }
    if (root >= 0) onRoute_[static_cast<std::size_t>(root)] = 0;
}

bool FindSolution::BudgetLeft() {
    if (workLimit_ > 0 && Work() + kCheckedPerNode > workLimit_) {
        budgetExceeded = true;
        return false;
    }
    if (keepGoing && (nodesExpanded & 1023) == 0 && !keepGoing(nodesExpanded)) {
        cancelled = true;
        return false;
    }
    return true;
}

void FindSolution::Enter(std::int32_t position, std::int32_t parent, std::int32_t direction) {
    frames_.push_back(Frame{position, parent, direction, 0, checkMark_, ++serial_});
    ++onRoute_[static_cast<std::size_t>(position)];
    // The check that let this position in put it on the witness; now on the route, it and the
    // entries leading to it leave the witness.
    const std::int32_t at = witnessAt_[static_cast<std::size_t>(position)];
    assert(at > 0 && "an entered position was just found on the witness");
    WitnessCut(static_cast<std::size_t>(at));
    ++nodesExpanded;
    levelCount = static_cast<std::int32_t>(frames_.size());
}

// Runs the expansion of `first` (a child of the start) and everything below it, in the order of
// the enumeration. Returns false when the node budget ran out; the route is then unwound.
bool FindSolution::Descend(std::int32_t first, std::int32_t parent, std::int32_t direction) {
    if (!BudgetLeft()) return false;
    Enter(first, parent, direction);
    while (!frames_.empty()) {
        Frame& top = frames_.back();
        if (top.nextDirection >= 4) {
            Leave();
            continue;
        }
        const std::int32_t roll = top.nextDirection++;
        const std::int32_t child =
            next_[static_cast<std::size_t>(top.position)][static_cast<std::size_t>(roll)];
        if (child < 0 || child == top.parent) continue;  // refused, or straight back
        if (child == goal_) {
            Record(roll);
            top.nextDirection = 4;  // recording ends this expansion
            continue;
        }
        if (onRoute_[static_cast<std::size_t>(child)] != 0) continue;  // not open
        if (Stop) continue;  // the child's expansion would end at once
        const std::int32_t from = top.position;
        const std::optional<bool> reachable = GoalReachableFrom(child, from);
        if (reachable && !*reachable) continue;
        if (!reachable || !BudgetLeft()) {
            while (!frames_.empty()) Leave();
            return false;
        }
        Enter(child, from, roll);  // invalidates `top`
    }
    return true;
}

void FindSolution::Record(std::int32_t direction) {
    ++totalSolution;
    const auto count = static_cast<std::int32_t>(frames_.size()) + 1;
    if (totalSolution == 1 || count < bestCount_) {  // the first found among equals stays
        bestCount_ = count;
        bestPath_.clear();
        for (const Frame& frame : frames_) bestPath_.push_back(frame.direction);
        bestPath_.push_back(direction);
    }
    if (totalSolution >= kEnoughRoutes) {
        Stop = true;
        DebugLog("Too many Soultion");
    }
}

// Whether the enumeration, entering `source` (reached from `sourceParent`) with the current
// route, could record anything below it. It records exactly when some route continues from
// `source` over positions not yet on the route and ends on the goal, the goal being allowed even
// though it is on the route (a start that is also the goal). The single exception is the roll
// straight back, which the enumeration skips before its goal test: from `source` itself, the goal
// does not count when it is `sourceParent`. Anything else the enumeration does below a source
// that fails this test (trying rolls, entering positions) records nothing and cannot set Stop,
// so skipping it leaves every result unchanged. A shortest connection found breadth-first never
// repeats a position, so it is such a route.
//
// Meeting the witness is as good as meeting the goal: the witness leads there over positions off
// the route, and a walk from `source` to the goal holds a route without repeats. The one walk that
// does not count is the roll straight back into the goal, which can only happen when the goal is
// `sourceParent` (a start that is the goal, tested for its own children): that check ignores the
// witness and searches for the goal alone. On success the connection found becomes the witness's
// new far end, so that entering `source` next finds it there.
bool FindSolution::Dead(std::int32_t position) const {
    const auto slot = static_cast<std::size_t>(position);
    const std::int32_t depth = deadDepth_[slot];
    if (depth == 0) return deadSerial_[slot] == rootSerial_;
    return static_cast<std::size_t>(depth) <= frames_.size() &&
           frames_[static_cast<std::size_t>(depth) - 1].serial == deadSerial_[slot];
}

std::optional<bool> FindSolution::GoalReachableFrom(std::int32_t source, std::int32_t sourceParent) {
    checkMark_ = witnessLog_.size();
    if (goal_ < 0) return false;
    // The roll straight back matters only from the start's children when the start is the goal;
    // those few checks look for the goal alone and leave no dead marks.
    const bool useWitness = sourceParent != goal_;
    if (useWitness && witnessAt_[static_cast<std::size_t>(source)] > 0) return true;
    if (useWitness && Dead(source)) return false;
    if (++generation_ == 0) {  // marks wrapped around: start afresh
        std::fill(seen_.begin(), seen_.end(), 0u);
        generation_ = 1;
    }
    seen_[static_cast<std::size_t>(source)] = generation_;
    std::size_t head = 0, tail = 0;
    queue_[tail++] = source;
    while (head < tail) {
        // Each position looked at is paid for; a check the budget cannot pay for is dropped
        // whole: it has changed nothing yet (no witness, no dead marks).
        if (workLimit_ > 0 && Work() >= workLimit_) {
            budgetExceeded = true;
            return std::nullopt;
        }
        ++positionsChecked;
        const std::int32_t at = queue_[head++];
        for (const std::int32_t target : next_[static_cast<std::size_t>(at)]) {
            if (target < 0) continue;
            std::int32_t joins = -1;  // witness entry that `target` is, when the search may stop there
            if (target == goal_) {
                if (at == source && target == sourceParent) continue;
                joins = 0;
            } else if (useWitness) {
                joins = witnessAt_[static_cast<std::size_t>(target)];
            }
            if (joins >= 0) {
                WitnessCut(static_cast<std::size_t>(joins) + 1);
                for (std::int32_t step = at;; step = from_[static_cast<std::size_t>(step)]) {
                    WitnessPush(step);
                    if (step == source) break;
                }
                return true;
            }
            const auto slot = static_cast<std::size_t>(target);
            if (onRoute_[slot] != 0 || seen_[slot] == generation_) continue;
            if (useWitness && Dead(target)) continue;
            seen_[slot] = generation_;
            from_[slot] = at;
            queue_[tail++] = target;
        }
    }
    if (useWitness) {
        const auto depth = static_cast<std::int32_t>(frames_.size());
        const std::uint64_t serial = frames_.empty() ? rootSerial_ : frames_.back().serial;
        for (std::size_t i = 0; i < tail; ++i) {
            const auto slot = static_cast<std::size_t>(queue_[i]);
            deadDepth_[slot] = depth;
            deadSerial_[slot] = serial;
        }
    }
    return false;
}

void FindSolution::Finish() {
    if (budgetExceeded) {
        DebugLog("FindSolution: node budget of " + std::to_string(maxNodes) + " reached (" +
                 std::to_string(nodesExpanded) + " positions entered, " + std::to_string(positionsChecked) +
                 " checked); result is from the routes found so far");
    }
    if (totalSolution == 0) {
        path.clear();
        step = 0;
        DebugLog("No Solution");
        return;
    }
    DebugLog("Total Solution : " + std::to_string(totalSolution));
    step = bestCount_;
    path = bestPath_;
}

}  // namespace tumbrix
