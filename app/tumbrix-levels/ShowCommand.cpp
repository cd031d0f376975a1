// tumbrix-levels show FILE: the board as text, top row = largest y so "up" is up on the screen,
// with the start and goal marked on their cells and described in words, and a legend.
#include <cmath>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/tumbrix-levels/LevelTool.h"
#include "levels/BlockCells.h"
#include "levels/FileManager.h"
#include "levels/LevelFileError.h"
#include "tools/levelgen/Measures.h"

namespace tumbrix::levels_tool {
namespace {

constexpr const char* kHelp =
    "usage: tumbrix-levels show FILE\n"
    "\n"
    "Draws the level file's board as text, the top row being the largest y (so 'up' is up),\n"
    "with row numbers (y) on the left and column numbers (x) below, and what it asks of a\n"
    "player: optimum, decisions on the stored (or breadth-first) route, their density, the\n"
    "longest run without one, traps, independent cycles, the success of a greedy, an e-greedy and\n"
    "a ground-reading simulated player, the decisions whose choices cost, and how much of the\n"
    "ground the route covers (see docs/levels.md).\n"
    "  .  water     #  ground     o  obstacle\n"
    "  S  start     G  goal       *  start and goal on the same cell\n"
    "exit codes: 0 drawn, 1 the file cannot be read, 2 a usage error\n";

// The list may hold cells beyond the edge. DrawBoard asks only about cells on the board, so the
// part of a block that hangs over is simply not drawn.
bool Covers(const std::vector<Cell>& cells, std::int32_t x, std::int32_t y) {
    for (const Cell& cell : cells)
        if (cell.x == x && cell.y == y) return true;
    return false;
}

// An empty reason means the block rests properly. The note brings its own leading spaces because
// it is appended straight after the state name.
std::string PlacementNote(const MapData& board, const CubePosition& position) {
    const std::string why = WhyNotOnGround(board, position);
    return why.empty() ? "" : "  (not on ground: " + why + ")";
}

// What the board asks of a player (tools/levelgen's measures), when start and goal rest and the
// goal can be reached.
std::string MeasuresLine(const MapData& board) {
    if (!WhyNotBlockLength(board.cubeSize).empty() ||
        !WhyNotOnGround(board, board.cubeStartPosition).empty() ||
        !WhyNotOnGround(board, board.cubeFinalPosition).empty())
        return "";
    const levelgen::LevelMeasures m = levelgen::Measure(board);
    if (m.optimum < 0) return "measures: the goal cannot be reached\n";
    std::ostringstream out;
    out << std::fixed << std::setprecision(2) << "measures: optimum " << m.optimum << ", decisions "
        << m.decisions << " (density " << m.density << ", longest quiet run " << m.longestQuiet << "), traps "
        << m.traps << ", cycles " << m.cycles << ", greedy " << std::lround(m.greedySuccess * 100)
        << " %, e-greedy " << std::lround(m.eGreedySuccess * 100) << " %, ground-reading "
        << std::lround(m.groundSuccess * 100) << " %\n"
        << "costly decisions: " << m.costlyDecisions << " (longest run without one or a trap "
        << m.longestCostlyQuiet << "), route coverage " << std::lround(m.coverage * 100)
        << " % of the ground\n"
        << "ideas: narrow cells the route must stand on " << m.ideas.standCrossings << ", must cross lying "
        << m.ideas.lyingCrossings;
    std::string holding;
    for (const levelgen::Idea idea :
         {levelgen::Idea::kStandGate, levelgen::Idea::kLyingBridge, levelgen::Idea::kGoalSide,
          levelgen::Idea::kLongWay, levelgen::Idea::kTwoGates})
        if (levelgen::IdeaHolds(idea, m.ideas))
            holding += std::string(holding.empty() ? "" : "; ") + levelgen::IdeaName(idea);
    out << "; the route turns on: " << (holding.empty() ? "none of them" : holding) << "\n";
    return out.str();
}

std::string DrawBoard(const MapData& board, const std::string& name) {
    const std::vector<Cell> start = BlockCells(board.cubeStartPosition, board.cubeSize);
    const std::vector<Cell> goal = BlockCells(board.cubeFinalPosition, board.cubeSize);
    const std::int32_t width = board.boardSizeX;
    const std::int32_t height = board.boardSizeY;
    // Width of the longest row label: a height of 12 has 11 as its last row, so 2. A height of 0
    // is measured as "0" instead of "-1".
    const std::size_t labelWidth = std::to_string(height > 0 ? height - 1 : 0).size();

    std::string text = name + ": " + std::to_string(width) + " x " + std::to_string(height) +
                       " board, block of length " + std::to_string(board.cubeSize) + "\n";
    // The countdown ends when y reaches -1, so y must stay a signed type.
    for (std::int32_t y = height - 1; y >= 0; --y) {
        std::string label = std::to_string(y);
        // Pads on the left to keep the bars in one column: with a label width of 2, row 7 gets two
        // spaces and row 11 gets one.
        text += std::string(labelWidth - label.size() + 1, ' ') + label + " |";
        for (std::int32_t x = 0; x < width; ++x) {
            const bool isStart = Covers(start, x, y);
            const bool isGoal = Covers(goal, x, y);
            char c = '.';
            // The block marks hide the terrain under them, so a start over water still shows S and
            // only PlacementNote tells the difference. The shared cell must be tested first, or S
            // would win over '*'.
            if (isStart && isGoal)
                c = '*';
            else if (isStart)
                c = 'S';
            else if (isGoal)
                c = 'G';
            else if (board.data(x, y) == MapStatus::k_hasGround)
                c = '#';
            else if (board.data(x, y) == MapStatus::k_hasObject)
                c = 'o';
            // Each cell takes two characters, which the rule and the column numbers below must
            // match.
            text += ' ';
            text += c;
        }
        text += '\n';
    }
    // An empty board has no axis, and width - 1 would give a label of "-1".
    if (width > 0 && height > 0) {
        // Covers the leading space, the label and the space before the bar, so that '+' falls
        // under '|'.
        const std::string margin(labelWidth + 2, ' ');
        text += margin + "+" + std::string(static_cast<std::size_t>(width) * 2, '-') + "\n";
        // Column numbers, one digit row per decimal place, so wide boards stay aligned.
        const std::size_t digits = std::to_string(width - 1).size();
        // The test comes before the decrement, so the unsigned place runs from digits - 1 down to
        // 0 without wrapping. A width of 12 gives two rows: the tens, then the units.
        for (std::size_t place = digits; place-- > 0;) {
            std::string row = margin + " ";
            for (std::int32_t x = 0; x < width; ++x) {
                const std::string number = std::to_string(x);
                const bool shown = number.size() > place;
                row += ' ';
                // Place counts from the right: for x = 10, place 1 picks '1' and place 0 picks
                // '0'. Shorter numbers leave a blank.
                row += shown ? number[number.size() - 1 - place] : ' ';
            }
            while (!row.empty() && row.back() == ' ') row.pop_back();
            text += row + "\n";
        }
    }
    const auto& s = board.cubeStartPosition;
    const auto& g = board.cubeFinalPosition;
    text += "start: (" + std::to_string(s.x) + ", " + std::to_string(s.y) + ") " + StateName(s.state) +
            PlacementNote(board, s) + "\n";
    text += "goal:  (" + std::to_string(g.x) + ", " + std::to_string(g.y) + ") " + StateName(g.state) +
            PlacementNote(board, g) + "\n";
    if (board.path.empty()) {
        text += "stored solution: none (step " + std::to_string(board.step) + ")\n";
    } else {
        // The step comes from its own field and is not counted from the path, so a file in which
        // the two disagree shows both.
        text +=
            "stored solution: step " + std::to_string(board.step) + ", path " + JoinCodes(board.path) + " (";
        for (std::size_t i = 0; i < board.path.size(); ++i)
            text += (i ? " " : "") + std::string(DirectionName(board.path[i]));
        text += ")\n";
    }
    text += MeasuresLine(board);
    text += "legend: . water  # ground  o obstacle  S start  G goal  * start and goal\n";
    return text;
}

}  // namespace

int RunShow(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::optional<Arguments> parsed = ParseArguments(args, {}, {}, error);
    if (!parsed) {
        err << "tumbrix-levels show: " << error << "\n" << kHelp;
        return kExitUsage;
    }
    if (parsed->help) {
        out << kHelp;
        return kExitOk;
    }
    // Checked after the help flag, so that --help works without a FILE.
    if (parsed->operands.size() != 1) {
        err << "tumbrix-levels show: expected one FILE\n" << kHelp;
        return kExitUsage;
    }
    const std::string& file = parsed->operands.front();
    try {
        // Loading, conversion and drawing finish before the stream receives anything, so a
        // LevelFileError leaves the output empty.
        out << DrawBoard(FileManager::Load(file, false).ToMapData(), file);
    } catch (const LevelFileError& e) {
        err << "tumbrix-levels show: " << e.what() << "\n";
        return kExitProblem;
    }
    return kExitOk;
}

}  // namespace tumbrix::levels_tool
