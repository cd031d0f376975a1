// The editor's live level check: see LevelWarnings.h.
#include "editor/LevelWarnings.h"

#include "core/ReplayRoute.h"
#include "levels/BlockCells.h"

namespace tumbrix::editor {
namespace {

std::string CellText(std::int64_t x, std::int64_t y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

std::string Moves(std::int32_t n) {
    return std::to_string(n) + (n == 1 ? " move" : " moves");
}

}  // namespace

std::optional<std::string> GroundProblem(const MapData& map, const CubePosition& at, const char* what) {
    const std::optional<GroundFault> fault = FindGroundFault(map, at);
    if (!fault) return std::nullopt;
    if (fault->kind == GroundFault::Kind::BadState) return std::string(what) + " has no known facing";
    if (fault->kind == GroundFault::Kind::BadLength)
        return std::string(what) + ": the block is " + std::to_string(map.cubeSize) + " cells long";
    const std::string part = std::string(what) + (fault->parts == 1  ? ""
                                                  : fault->part == 0 ? "'s near end"
                                                                     : "'s far end");
    const std::string cell = CellText(fault->cell.x, fault->cell.y);
    switch (fault->kind) {
        case GroundFault::Kind::Water:
            return part + " " + cell + " is on water";
        case GroundFault::Kind::Obstacle:
            return part + " " + cell + " is on an obstacle";
        default:
            return part + " " + cell + " is off the board";
    }
}

std::optional<std::string> RouteProblem(const MapData& map) {
    if (map.step <= 0) return std::nullopt;
    if (static_cast<std::size_t>(map.step) != map.path.size())
        return "stored step " + std::to_string(map.step) + " but the route lists " +
               std::to_string(map.path.size()) + " moves";
    const ReplayedRoute replay = ReplayRoute(map, map.cubeStartPosition, map.path);
    if (!replay.finished()) return "stored route is refused at move " + std::to_string(replay.moves + 1);
    if (!(replay.end == map.cubeFinalPosition))
        return "stored route ends at " + CellText(replay.end.x, replay.end.y) + ", not on the goal";
    return std::nullopt;
}

std::optional<std::string> UnfinishableProblem(const MapData& map) {
    if (auto p = GroundProblem(map, map.cubeStartPosition, "the start")) return p;
    if (auto p = GroundProblem(map, map.cubeFinalPosition, "the goal")) return p;
    const ShortestRoute route = FindShortestRoute(map, map.cubeStartPosition);
    if (!route.reachable) return std::string("the goal cannot be reached from the start");
    if (route.length == 0) return std::string("the block starts on the goal");
    return std::nullopt;
}

std::optional<std::string> NotPlayableProblem(const MapData& map) {
    if (auto p = UnfinishableProblem(map)) return p;
    if (map.step == 0) return std::string("it has no stored route");
    if (auto p = RouteProblem(map)) return "its " + *p;
    return std::nullopt;
}

const ShortestRoute& LevelWarnings::Optimum(const MapData& map) {
    For(map);
    return optimum_;
}

const std::vector<std::string>& LevelWarnings::For(const MapData& map) {
    if (once_ && checked_ == map) return warnings_;
    checked_ = map;
    once_ = true;
    warnings_.clear();
    const auto start = GroundProblem(map, map.cubeStartPosition, "start");
    const auto goal = GroundProblem(map, map.cubeFinalPosition, "goal");
    if (start) warnings_.push_back(*start);
    if (goal) warnings_.push_back(*goal);
    // Linear in the board's positions (3 x W x H): cheap enough for every edit.
    optimum_ = FindShortestRoute(map, map.cubeStartPosition);
    // With both ends on ground, a goal that no route reaches is said as such, stored route or not.
    const bool unreachable = !start && !goal && !optimum_.reachable;
    if (unreachable) warnings_.push_back("goal unreachable: no route leads from the start to it");
    if (const auto p = RouteProblem(map)) {
        warnings_.push_back(*p);
    } else if (map.step == 0) {
        if (!start && !goal && !unreachable && optimum_.length > 0) warnings_.push_back("no stored route");
    } else if (optimum_.reachable && optimum_.length < map.step) {
        warnings_.push_back("stored " + Moves(map.step) + ", optimum " + std::to_string(optimum_.length));
    }
    return warnings_;
}

}  // namespace tumbrix::editor
