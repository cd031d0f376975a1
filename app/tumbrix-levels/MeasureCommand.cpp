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
#include "tools/levelgen/Players.h"

namespace tumbrix::levels_tool {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHelp =
    "usage: tumbrix-levels measure PATH...\n"
    "\n"
    "Measures level files (a folder's .json files in name order) as the level tables of\n"
    "docs/levels.md do, one row per level: optimum, open optimum, decisions and those that cost,\n"
    "the longest quiet run and the same counting costly decisions and traps only, traps, route\n"
    "coverage, and the greedy, e-greedy and ground-reading players' success; then the four\n"
    "simulated players' share of games finished within ten times the optimum (e-greedy,\n"
    "wall-reading, orientation-blind, look-ahead). Each folder is a set (files named singly make one set\n"
    "together); per set: one line on it as a whole, the rank correlation of every two players\n"
    "over its levels, and its spikes (a level some player finishes more than 10 points less\n"
    "often than the level before).\n"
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
    // Each folder is a set; files named one by one make one set between folders.
    std::vector<std::pair<std::string, std::vector<std::string>>> sets;
    for (const std::string& path : parsed->operands) {
        std::error_code failure;
        if (fs::is_directory(path, failure)) {
            std::vector<std::string> inFolder;
            for (const fs::directory_entry& entry : fs::directory_iterator(path, failure))
                if (entry.path().extension() == ".json") inFolder.push_back(entry.path().string());
            std::sort(inFolder.begin(), inFolder.end());
            sets.emplace_back(fs::path(path).filename().string(), std::move(inFolder));
        } else {
            if (sets.empty() || !sets.back().first.empty()) sets.emplace_back("", std::vector<std::string>{});
            sets.back().second.push_back(path);
        }
    }
    bool problem = false;
    out << std::fixed << std::setprecision(2);
    for (const auto& [setName, files] : sets) {
        std::vector<levelgen::LevelMeasures> all;
        std::vector<levelgen::PlayerFigures> figures;
        std::vector<std::string> names;
        if (!setName.empty()) out << "set " << setName << "\n";
        out << "level | optimum | open | decisions | costly | quiet | c. quiet | traps | cover | greedy | "
               "e-greedy | ground | players: e-greedy | wall-reading | orientation-blind | look-ahead\n";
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
            const levelgen::PlayerFigures f = levelgen::MeasurePlayers(map);
            all.push_back(m);
            figures.push_back(f);
            names.push_back(fs::path(file).stem().string());
            out << names.back() << " | " << m.optimum << " | " << m.openOptimum << " | " << m.decisions
                << " | " << m.costlyDecisions << " | " << m.longestQuiet << " | " << m.longestCostlyQuiet
                << " | " << m.traps << " | " << std::lround(m.coverage * 100) << " % | "
                << std::lround(m.greedySuccess * 100) << " % | " << std::lround(m.eGreedySuccess * 100)
                << " % | " << std::lround(m.groundSuccess * 100) << " %";
            for (const levelgen::Player player : levelgen::kPlayers)
                out << " | " << std::lround(f.of(player) * 100) << " %";
            out << "\n";
        }
        if (all.empty()) continue;
        out << levelgen::SetSummaryLine(all, std::vector<bool>(all.size(), true)) << "\n";
        out << levelgen::PlayersSummary(figures, names);
    }
    return problem ? kExitProblem : kExitOk;
}

}  // namespace tumbrix::levels_tool
