// tumbrix-levels daily: writes a day's daily level as a level file, so testers and authors can
// look at the board the game plays on that date. The same date gives the same bytes anywhere.
#include <ostream>
#include <string>
#include <vector>

#include "app/tumbrix-levels/LevelTool.h"
#include "core/DebugLog.h"
#include "levels/FileManager.h"
#include "levels/LevelFileError.h"
#include "levels/MapSavedData.h"
#include "tools/levelgen/BoardShape.h"
#include "tools/levelgen/Daily.h"

namespace tumbrix::levels_tool {
namespace {

constexpr const char* kHelp =
    "usage: tumbrix-levels daily DATE [--out FILE]\n"
    "\n"
    "Makes the daily level of DATE (YYYY-MM-DD), the board the game plays under Daily on that\n"
    "day, and prints it with its outline and measures; --out writes it as a level file. The same\n"
    "date gives the same board, and the same file, on every machine.\n"
    "exit codes: 0 done, 1 the level could not be made or written, 2 a usage error\n";

}  // namespace

int RunDaily(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::optional<Arguments> parsed = ParseArguments(args, {"out"}, {}, error);
    if (!parsed) {
        err << "tumbrix-levels daily: " << error << "\n" << kHelp;
        return kExitUsage;
    }
    if (parsed->help) {
        out << kHelp;
        return kExitOk;
    }
    if (parsed->operands.size() != 1) {
        err << "tumbrix-levels daily: needs one DATE\n" << kHelp;
        return kExitUsage;
    }
    const std::optional<levelgen::DailyDate> date = levelgen::ParseDailyDate(parsed->operands.front());
    if (!date) {
        err << "tumbrix-levels daily: '" << parsed->operands.front()
            << "' is not a date of the calendar written YYYY-MM-DD\n";
        return kExitUsage;
    }
    std::string reason;
    std::optional<levelgen::GeneratedLevel> level;
    {
        DebugLogCapture quiet;  // the search's own lines are not this command's output
        level = levelgen::GenerateDailyLevel(*date, reason);
    }
    if (!level) {
        err << "tumbrix-levels daily: no board for " << levelgen::DailyDateText(*date) << ": " << reason
            << "\n";
        return kExitProblem;
    }
    const levelgen::LevelMeasures& m = level->measures;
    out << "daily level of " << levelgen::DailyDateText(*date) << " (grown from "
        << levelgen::DailyOutline(*date) << ")\n";
    for (const std::string& row : levelgen::DrawRows(level->board)) out << "  " << row << "\n";
    out << "size: " << level->board.boardSizeX << " x " << level->board.boardSizeY << ", block "
        << level->board.cubeSize << "\n"
        << "optimum: " << m.optimum << " (open optimum " << m.openOptimum << ")\n"
        << "decisions: " << m.decisions << " (density " << m.density << ", longest quiet run "
        << m.longestQuiet << " rolls), traps " << m.traps << ", independent cycles " << m.cycles << "\n"
        << "greedy player: " << m.greedySuccess * 100.0
        << " % solved, e-greedy player: " << m.eGreedySuccess * 100.0 << " %\n";
    if (const auto file = parsed->Value("out")) {
        try {
            MapSavedData record;
            record.ConvertFrom(level->board);
            FileManager::Save(record, *file, false);
        } catch (const LevelFileError& e) {
            err << "tumbrix-levels daily: " << e.what() << "\n";
            return kExitProblem;
        }
        out << "wrote " << *file << "\n";
    }
    return kExitOk;
}

}  // namespace tumbrix::levels_tool
