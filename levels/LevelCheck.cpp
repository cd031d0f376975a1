// InspectLevel and the text forms of directions and positions its lines use.
#include "levels/LevelCheck.h"

#include "core/ReplayRoute.h"
#include "levels/BlockCells.h"
#include "levels/LevelFileError.h"

namespace tumbrix {

LevelReport InspectLevel(const MapSavedData& record, bool requireOptimal) {
    LevelReport report;
    const std::size_t cells =
        static_cast<std::size_t>(record.boardSizeX) * static_cast<std::size_t>(record.boardSizeY);
    if (record.data.size() != cells)
        report.problems.push_back("data has " + std::to_string(record.data.size()) + " entries; the " +
                                  std::to_string(record.boardSizeX) + " x " +
                                  std::to_string(record.boardSizeY) + " board has " + std::to_string(cells) +
                                  " cells");
    MapData board;
    try {
        board = record.ToMapData();
    } catch (const LevelFileError& e) {
        report.problems.push_back(e.Problem());
        return report;
    }

    const std::string startProblem = WhyNotOnGround(board, board.cubeStartPosition);
    const std::string goalProblem = WhyNotOnGround(board, board.cubeFinalPosition);
    if (!WhyNotBlockLength(board.cubeSize).empty()) {
        report.problems.push_back(WhyNotBlockLength(board.cubeSize));
    } else {
        if (!startProblem.empty())
            report.problems.push_back("the start " + PositionText(board.cubeStartPosition) +
                                      " is not on ground: " + startProblem);
        if (!goalProblem.empty())
            report.problems.push_back("the goal " + PositionText(board.cubeFinalPosition) +
                                      " is not on ground: " + goalProblem);
    }
    if (board.step < 0 || static_cast<std::size_t>(board.step) != board.path.size())
        report.problems.push_back("step is " + std::to_string(board.step) + " but path has " +
                                  std::to_string(board.path.size()) + " entries");

    // Replaying and the optimum need a start the rolling rules can work from.
    if (!startProblem.empty()) return report;

    const ReplayedRoute replay = ReplayRoute(board, board.cubeStartPosition, board.path);
    if (replay.stop == ReplayedRoute::Stop::NotARoll) {
        const std::int32_t code = board.path[replay.moves];
        report.problems.push_back("path entry " + std::to_string(replay.moves) + " is " +
                                  std::to_string(code) + ", not a direction (0 up, 1 right, 2 down, 3 left)");
    } else if (replay.stop == ReplayedRoute::Stop::Refused) {
        const std::int32_t code = board.path[replay.moves];
        report.problems.push_back("path entry " + std::to_string(replay.moves) + " (" +
                                  std::string(DirectionName(code)) + ") from " + PositionText(replay.end) +
                                  " is not an allowed roll");
    } else if (replay.end != board.cubeFinalPosition) {
        report.problems.push_back("the path ends at " + PositionText(replay.end) + ", not on the goal " +
                                  PositionText(board.cubeFinalPosition));
    }

    report.optimum = FindShortestRoute(board, board.cubeStartPosition);
    const ShortestRoute& optimum = report.optimum;
    if (!optimum.reachable) {
        report.problems.push_back("the goal cannot be reached from the start");
    } else if (board.step > optimum.length) {
        const std::string text = "step is " + std::to_string(board.step) + "; the shortest solution has " +
                                 std::to_string(optimum.length) + " rolls (path " + JoinCodes(optimum.path) +
                                 ")";
        (requireOptimal ? report.problems : report.notes).push_back(text);
    }
    return report;
}

// The views point at string literals, so they stay valid for the whole run.
std::string_view DirectionName(std::int32_t code) {
    switch (code) {
        case kDirUp:
            return "up";
        case kDirRight:
            return "right";
        case kDirDown:
            return "down";
        case kDirLeft:
            return "left";
        default:
            return "not a roll";
    }
}

std::string JoinCodes(const std::vector<std::int32_t>& codes) {
    std::string text;
    for (const std::int32_t code : codes) {
        // A number never prints as empty text, so non-empty text means that an entry came before
        // and a separator is due.
        if (!text.empty()) text += ' ';
        text += std::to_string(code);
    }
    return text;
}

std::string PositionText(const CubePosition& position) {
    return "(" + std::to_string(position.x) + ", " + std::to_string(position.y) + ", " +
           std::to_string(position.state) + ")";
}

}  // namespace tumbrix
