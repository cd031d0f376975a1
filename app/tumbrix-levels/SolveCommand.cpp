// tumbrix-levels solve FILE: runs the game's solution search from the level's own start and prints
// its log lines, its result, the nodes it expanded and the true optimum (breadth-first search).
// With --json, one JSON object on stdout. The search may be bounded with --max-nodes.
#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "app/tumbrix-levels/LevelTool.h"
#include "core/DebugLog.h"
#include "core/FindSolution.h"
#include "core/ShortestPath.h"
#include "levels/BlockCells.h"
#include "levels/FileManager.h"
#include "levels/LevelFileError.h"

namespace tumbrix::levels_tool {
namespace {

constexpr const char* kHelp =
    "usage: tumbrix-levels solve FILE [--max-nodes N] [--json]\n"
    "\n"
    "Loads the level file FILE (a file path) and runs the solution search from the level's start:\n"
    "prints the search's log lines, then its step, path (direction codes 0 up, 1 right, 2 down,\n"
    "3 left), totalSolution, the nodes it expanded, and the true optimum found breadth-first.\n"
    "  --max-nodes N  stop the search after N nodes of work (0, the default, = no bound): each\n"
    "                 expanded node is one, and every 32 positions its reachability checks look\n"
    "                 at are one more; the result is then the best of the routes found so far\n"
    "  --json         print exactly one JSON object: log, totalSolution, step, path, nodes,\n"
    "                 optimal (null when unreachable), optimalPath (null when unreachable),\n"
    "                 budgetExceeded\n"
    "The level's block length must be 1 to 256 and its start must lie on the board.\n"
    "exit codes: 0 the search ran, 1 the file cannot be read or searched, 2 a usage error\n";

// Accepts only text that is a number from end to end: "12" gives 12, while "12x" stops early and
// is refused. Empty text and values too large for 64 bits come back as an error from from_chars,
// and "-1" parses but fails the sign test.
std::optional<std::int64_t> ParseCount(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || next != end || value < 0) return std::nullopt;
    return value;
}

}  // namespace

int RunSolve(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::optional<Arguments> parsed = ParseArguments(args, {"max-nodes"}, {"json"}, error);
    if (!parsed) {
        err << "tumbrix-levels solve: " << error << "\n" << kHelp;
        return kExitUsage;
    }
    if (parsed->help) {
        out << kHelp;
        return kExitOk;
    }
    if (parsed->operands.size() != 1) {
        err << "tumbrix-levels solve: expected one FILE\n" << kHelp;
        return kExitUsage;
    }
    FindSolution search;
    using NodeCount = decltype(search.maxNodes);
    std::int64_t maxNodes = 0;
    if (const auto value = parsed->Value("max-nodes")) {
        const std::optional<std::int64_t> count = ParseCount(*value);
        if (!count || static_cast<std::uint64_t>(*count) >
                          static_cast<std::uint64_t>(std::numeric_limits<NodeCount>::max())) {
            err << "tumbrix-levels solve: --max-nodes needs a whole number of 0 or more, not '" << *value
                << "'\n";
            return kExitUsage;
        }
        maxNodes = *count;
    }
    const std::string& file = parsed->operands.front();
    const bool json = parsed->Has("json");

    MapData board;
    try {
        board = FileManager::Load(file, false).ToMapData();
    } catch (const LevelFileError& e) {
        err << "tumbrix-levels solve: " << e.what() << "\n";
        return kExitProblem;
    }
    // The rolling rules expect a block length that fits a board and a start on the board: refuse
    // other files here instead of letting the search read cells off the grid.
    if (const std::string why = WhyNotBlockLength(board.cubeSize); !why.empty()) {
        err << "tumbrix-levels solve: " << file << ": " << why << "\n";
        return kExitProblem;
    }
    const CubePosition start = board.cubeStartPosition;
    if (!board.data.Contains(start.x, start.y)) {
        err << "tumbrix-levels solve: " << file << ": the start " << PositionText(start) << " is off the "
            << board.boardSizeX << " x " << board.boardSizeY << " board\n";
        return kExitProblem;
    }

    search.map = board;
    search.cube = start;
    search.maxNodes = static_cast<NodeCount>(maxNodes);
    std::vector<std::string> log;
    try {
        DebugLogCapture capture;
        search.Find();
        log = capture.Lines();
    } catch (const std::exception& e) {
        // A start whose block hangs off the board makes the rolling rules read off the grid.
        err << "tumbrix-levels solve: " << file << ": the search stopped: " << e.what() << "\n";
        return kExitProblem;
    }
    const ShortestRoute optimum = FindShortestRoute(board, start);

    if (json) {
        nlohmann::ordered_json result;
        result["log"] = log;
        result["totalSolution"] = search.totalSolution;
        result["step"] = search.step;
        result["path"] = search.path;
        result["nodes"] = search.nodesExpanded;
        result["optimal"] =
            optimum.reachable ? nlohmann::ordered_json(optimum.length) : nlohmann::ordered_json(nullptr);
        result["optimalPath"] =
            optimum.reachable ? nlohmann::ordered_json(optimum.path) : nlohmann::ordered_json(nullptr);
        result["budgetExceeded"] = search.budgetExceeded;
        out << result.dump() << "\n";
        return kExitOk;
    }
    for (const std::string& line : log) out << line << "\n";
    out << "step: " << search.step << "\n";
    out << "path: " << (search.path.empty() ? "none" : JoinCodes(search.path)) << "\n";
    out << "totalSolution: " << search.totalSolution << "\n";
    out << "nodes expanded: " << search.nodesExpanded << "\n";
    if (optimum.reachable)
        out << "optimal: " << optimum.length
            << " (path: " << (optimum.path.empty() ? "none" : JoinCodes(optimum.path)) << ")\n";
    else
        out << "optimal: none (the goal cannot be reached from the start)\n";
    if (search.budgetExceeded)
        out << "budget exceeded: the search stopped after " << maxNodes << " nodes (" << search.nodesExpanded
            << " expanded, " << search.positionsChecked
            << " positions checked); the result is the best of the routes found so far\n";
    return kExitOk;
}

}  // namespace tumbrix::levels_tool
