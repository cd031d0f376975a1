// tumbrix-levels measure: what a run of levels asks of a player, level by level and as a set,
// for authors comparing a set before and after a change.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/tumbrix-levels/LevelTool.h"
#include "levels/FileManager.h"
#include "levels/LevelFileError.h"
#include "levels/MapSavedData.h"
#include "tools/levelgen/Catalogue.h"
#include "tools/levelgen/Measures.h"

namespace tumbrix::levels_tool {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHelp =
    "usage: tumbrix-levels measure PATH...\n"
    "\n"
    "Measures level files (a folder's .json files in name order) as the level tables of\n"
    "docs/levels.md do, one row per level: optimum, open optimum, decisions and those that cost,\n"
    "the longest quiet run and the same counting costly decisions and traps only, traps, route\n"
    "coverage, and the greedy, e-greedy and ground-reading players' success; then one line on\n"
    "them all as a set.\n"
    "exit codes: 0 done, 1 a file could not be read as a level, 2 a usage error\n";

}  // namespace

int RunMeasure(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::optional<Arguments> parsed = ParseArguments(args, {}, {}, error);
    if (!parsed) {
        err << "tumbrix-levels measure: " << error << "\n" << kHelp;
        return kExitUsage;
    }
    if (parsed->help) {
        out << kHelp;
        return kExitOk;
    }
    if (parsed->operands.empty()) {
        err << "tumbrix-levels measure: needs a level file or folder\n" << kHelp;
        return kExitUsage;
    }
    std::vector<std::string> files;
    for (const std::string& path : parsed->operands) {
        std::error_code failure;
        if (fs::is_directory(path, failure)) {
            std::vector<std::string> inFolder;
            for (const fs::directory_entry& entry : fs::directory_iterator(path, failure))
                if (entry.path().extension() == ".json") inFolder.push_back(entry.path().string());
            std::sort(inFolder.begin(), inFolder.end());
            files.insert(files.end(), inFolder.begin(), inFolder.end());
        } else {
            files.push_back(path);
        }
    }
    std::vector<levelgen::LevelMeasures> all;
    bool problem = false;
    out << std::fixed << std::setprecision(2);
    out << "level | optimum | open | decisions | costly | quiet | c. quiet | traps | cover | greedy | "
           "e-greedy | "
           "ground\n";
    for (const std::string& file : files) {
        MapData map;
        try {
            map = FileManager::Load(file, false).ToMapData();
        } catch (const LevelFileError& e) {
            err << "tumbrix-levels measure: " << e.what() << "\n";
            problem = true;
            continue;
        }
        const levelgen::LevelMeasures m = levelgen::Measure(map);
        if (m.optimum < 0) {
            err << "tumbrix-levels measure: " << file << ": the goal cannot be reached\n";
            problem = true;
            continue;
        }
        all.push_back(m);
        out << fs::path(file).stem().string() << " | " << m.optimum << " | " << m.openOptimum << " | "
            << m.decisions << " | " << m.costlyDecisions << " | " << m.longestQuiet << " | "
            << m.longestCostlyQuiet << " | " << m.traps << " | " << std::lround(m.coverage * 100) << " % | "
            << std::lround(m.greedySuccess * 100) << " % | " << std::lround(m.eGreedySuccess * 100) << " % | "
            << std::lround(m.groundSuccess * 100) << " %\n";
    }
    if (!all.empty()) out << levelgen::SetSummaryLine(all, std::vector<bool>(all.size(), true)) << "\n";
    return problem ? kExitProblem : kExitOk;
}

}  // namespace tumbrix::levels_tool
