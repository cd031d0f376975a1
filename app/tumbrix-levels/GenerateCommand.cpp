// tumbrix-levels generate: grows level boards with the level generator. With --sets it makes the
// whole catalogue from a sets file (seeds, options, hand-made boards) and writes it under a
// resource folder; otherwise it grows one board from a seed and the options given. Relies on
// tools/levelgen; the keep rules (a shortest route stored, the game's search's when it finds one)
// live there.
#include <charconv>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/tumbrix-levels/LevelTool.h"
#include "core/DebugLog.h"
#include "levels/FileManager.h"
#include "levels/LevelFileError.h"
#include "tools/levelgen/BoardShape.h"
#include "tools/levelgen/Catalogue.h"
#include "tools/levelgen/Generator.h"

namespace tumbrix::levels_tool {
namespace {

constexpr const char* kHelp =
    "usage: tumbrix-levels generate --sets FILE --out FOLDER [--jobs N] [--table FILE] [--ideas FILE]\n"
    "       tumbrix-levels generate [--seed N] [options] [--out FILE]\n"
    "\n"
    "With --sets: makes every level the sets file plans (generated and hand-made ones, and the\n"
    "title board \"main\") and writes them as FOLDER/<level name>.json, e.g.\n"
    "FOLDER/1-Easy/EasyBoard-0000.json. --table writes the per-set table (markdown), --ideas the\n"
    "idea each generated level is built around (JSON). The result\n"
    "depends only on the sets file, not on --jobs (default: the number of cores).\n"
    "\n"
    "Without --sets: grows one board from --seed (default 1) and prints it with its measures;\n"
    "--out writes it as a level file. Options (defaults in brackets):\n"
    "  --width A-B  --height A-B   size range of the grown board [4-8, 3-6]; at most 64\n"
    "  --block N                  block length [2]\n"
    "  --obstacles P              chance that a short wall slot of water shows as boxes [0]\n"
    "  --optimum A-B              range of the true (breadth-first) optimum [4-10]\n"
    "  --iterations N             mutations per attempt [3000]\n"
    "  --attempts N               fresh starts when the keep rules refuse a board [12]\n"
    "  --temperature T            annealing temperature, 0 = plain hill climbing [0]\n"
    "  --optimum-weight W         score per roll of optimum [0.5]\n"
    "  --ground-weight W          score taken off per ground cell, for leaner boards [0]\n"
    "  --open-weight W            score per roll of the optimum with the whole board ground [1]\n"
    "  --shape-weight W           score taken off per unit of shape penalty [1]\n"
    "  --decision-weight W        score per decision on the optimal route [4]\n"
    "  --candidates N             boards meeting the targets to choose the best from [1]\n"
    "  --lying-goal               the goal may lie as well as stand\n"
    "  --shapes                   start the climb from a designed outline, not random ground\n"
    "  --idea KEY                 build the board round an idea: standGate, lyingBridge,\n"
    "                             goalSide, longWay, twoGates (docs/levels.md)\n"
    "A board is kept only when its start and goal rest on ground; ground no route touches is\n"
    "pruned, and a shortest route is stored as step and path: the game's own search's when it\n"
    "finds one of the optimal length, otherwise the breadth-first route. Printed measures:\n"
    "decisions along that route, their density, the longest run without one, traps, cycles,\n"
    "and the success of a greedy and an e-greedy simulated player.\n"
    "exit codes: 0 done, 1 a level could not be made or written, 2 a usage error\n";

// Accepts the text only when from_chars uses all of it: "12" passes, while "12x", "+12", " 12", an
// empty text and a number too large for 64 bits fail. After "12x" value already holds 12, so
// callers must go by the result and not by value.
bool ParseNumber(const std::string& text, std::int64_t& value) {
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && next == end;
}

// Reads "A-B", or a single number as a range of one: "5" gives from 5 and to 5. The outputs are
// written only on success, so a refused text leaves the caller's defaults alone.
bool ParseRange(const std::string& text, std::int32_t lo, std::int32_t hi, std::int32_t& from,
                std::int32_t& to) {
    // Splitting at the first dash shuts out negative lower ends: "-3" has an empty left part,
    // which ParseNumber refuses.
    const std::size_t dash = text.find('-');
    std::int64_t a = 0, b = 0;
    if (dash == std::string::npos) {
        if (!ParseNumber(text, a)) return false;
        b = a;
    } else if (!ParseNumber(text.substr(0, dash), a) || !ParseNumber(text.substr(dash + 1), b)) {
        return false;
    }
    // These three tests together put both ends within lo to hi, while the numbers are still 64
    // bits wide, so the casts below cannot cut anything off. With limits 1 and 64, "4-8" passes,
    // and "8-4" and "0-8" do not.
    if (a < lo || b > hi || a > b) return false;
    from = static_cast<std::int32_t>(a);
    to = static_cast<std::int32_t>(b);
    return true;
}

int RunSets(const Arguments& parsed, std::ostream& out, std::ostream& err) {
    const std::string setsFile = *parsed.Value("sets");
    const std::optional<std::string> root = parsed.Value("out");
    if (!root) {
        err << "tumbrix-levels generate: --sets needs --out FOLDER\n" << kHelp;
        return kExitUsage;
    }
    std::int64_t jobs = std::max(1u, std::thread::hardware_concurrency());
    if (const auto value = parsed.Value("jobs");
        value && (!ParseNumber(*value, jobs) || jobs < 1 || jobs > 1024)) {
        err << "tumbrix-levels generate: --jobs needs a whole number from 1 to 1024\n";
        return kExitUsage;
    }
    std::ifstream in(setsFile, std::ios::binary);
    if (!in) {
        err << "tumbrix-levels generate: " << setsFile << ": cannot be read\n";
        return kExitProblem;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    const std::optional<levelgen::SetsPlan> plan = levelgen::ReadSetsPlan(text.str(), error);
    if (!plan) {
        err << "tumbrix-levels generate: " << setsFile << ": " << error << "\n";
        return kExitProblem;
    }
    const levelgen::Catalogue catalogue = levelgen::GenerateCatalogue(
        *plan, static_cast<std::int32_t>(jobs), [&](const std::string& line) { out << line << "\n"; });
    try {
        levelgen::WriteCatalogue(catalogue, *root);
    } catch (const LevelFileError& e) {
        err << "tumbrix-levels generate: " << e.what() << "\n";
        return kExitProblem;
    }
    if (const auto ideas = parsed.Value("ideas")) {
        std::ofstream file(*ideas, std::ios::binary | std::ios::trunc);
        file << levelgen::CatalogueIdeas(catalogue);
        if (!file) {
            err << "tumbrix-levels generate: " << *ideas << ": cannot be written\n";
            return kExitProblem;
        }
    }
    if (const auto table = parsed.Value("table")) {
        std::ofstream file(*table, std::ios::binary | std::ios::trunc);
        file << levelgen::CatalogueTable(catalogue);
        if (!file) {
            err << "tumbrix-levels generate: " << *table << ": cannot be written\n";
            return kExitProblem;
        }
    }
    out << "wrote " << catalogue.levels.size() << " level files under " << *root << "; "
        << catalogue.failures.size() << " not kept\n";
    for (const std::string& failure : catalogue.failures)
        err << "tumbrix-levels generate: " << failure << "\n";
    return catalogue.failures.empty() ? kExitOk : kExitProblem;
}

int RunOne(const Arguments& parsed, std::ostream& out, std::ostream& err) {
    levelgen::GeneratorOptions o;
    std::int64_t seed = 1;
    auto bad = [&](const std::string& what) {
        err << "tumbrix-levels generate: " << what << "\n";
        return kExitUsage;
    };
    if (const auto v = parsed.Value("seed"); v && (!ParseNumber(*v, seed) || seed < 0))
        return bad("--seed needs a whole number of 0 or more");
    if (const auto v = parsed.Value("width"); v && !ParseRange(*v, 1, 64, o.minWidth, o.maxWidth))
        return bad("--width needs A-B within 1-64");
    if (const auto v = parsed.Value("height"); v && !ParseRange(*v, 1, 64, o.minHeight, o.maxHeight))
        return bad("--height needs A-B within 1-64");
    if (const auto v = parsed.Value("optimum"); v && !ParseRange(*v, 1, 100000, o.minOptimum, o.maxOptimum))
        return bad("--optimum needs A-B within 1-100000");
    std::int64_t number = 0;
    if (const auto v = parsed.Value("block")) {
        if (!ParseNumber(*v, number) || number < 1 || number > 8) return bad("--block needs 1 to 8");
        o.cubeSize = static_cast<std::int32_t>(number);
    }
    if (const auto v = parsed.Value("iterations")) {
        if (!ParseNumber(*v, number) || number < 0)
            return bad("--iterations needs a whole number of 0 or more");
        o.iterations = number;
    }
    if (const auto v = parsed.Value("attempts")) {
        if (!ParseNumber(*v, number) || number < 1 || number > 10000)
            return bad("--attempts needs 1 to 10000");
        o.attempts = static_cast<std::int32_t>(number);
    }
    if (const auto v = parsed.Value("candidates")) {
        if (!ParseNumber(*v, number) || number < 1 || number > 10000)
            return bad("--candidates needs 1 to 10000");
        o.candidates = static_cast<std::int32_t>(number);
    }
    for (const auto& [name, target] :
         {std::pair{"obstacles", &o.obstacleShare}, std::pair{"temperature", &o.temperature},
          std::pair{"open-weight", &o.openWeight}, std::pair{"shape-weight", &o.shapeWeight},
          std::pair{"decision-weight", &o.decisionWeight}, std::pair{"optimum-weight", &o.optimumWeight},
          std::pair{"ground-weight", &o.groundWeight}}) {
        if (const auto v = parsed.Value(name)) {
            std::istringstream in(*v);
            double value = -1;
            in >> value;
            if (!in || !in.eof() || value < 0 || (std::string(name) == "obstacles" && value > 1)) {
                return bad(std::string("--") + name + " needs a number" +
                           (std::string(name) == "obstacles" ? " from 0 to 1" : " of 0 or more"));
            }
            *target = value;
        }
    }
    if (const auto v = parsed.Value("idea")) {
        const std::optional<levelgen::Idea> idea = levelgen::IdeaFromKey(*v);
        if (!idea) return bad("--idea needs standGate, lyingBridge, goalSide, longWay or twoGates");
        o.idea = *idea;
        o.ideaWeight = 40.0;
        o.lyingGoal = o.lyingGoal || o.idea == levelgen::Idea::kGoalSide;
    }
    o.lyingGoal = o.lyingGoal || parsed.Has("lying-goal");
    o.shapes = parsed.Has("shapes");

    std::string reason;
    std::optional<levelgen::GeneratedLevel> level;
    {
        DebugLogCapture quiet;  // the search's own lines are not this command's output
        level = levelgen::GenerateLevel(o, static_cast<std::uint64_t>(seed), nullptr, reason);
    }
    if (!level) {
        err << "tumbrix-levels generate: no board kept: " << reason << "\n";
        return kExitProblem;
    }
    const levelgen::LevelMeasures& m = level->measures;
    for (const std::string& row : levelgen::DrawRows(level->board)) out << "  " << row << "\n";
    out << "size: " << level->board.boardSizeX << " x " << level->board.boardSizeY << ", block " << o.cubeSize
        << "\n"
        << "optimum: " << m.optimum << " (stored path " << JoinCodes(level->board.path) << ")\n"
        << "open optimum: " << m.openOptimum << " (the whole board ground)\n"
        << "decisions: " << m.decisions << " (density " << m.density << ", longest quiet run "
        << m.longestQuiet << " rolls), traps " << m.traps << ", independent cycles " << m.cycles << "\n"
        << "greedy player: " << m.greedySuccess * 100
        << " % solved, e-greedy player: " << m.eGreedySuccess * 100
        << " % (1000 games each, at most 10 x optimum rolls)\n"
        << "stored route: " << (level->searchOptimal ? "the game's search's" : "breadth-first") << "\n";
    out << "crossings the route needs: " << m.ideas.standCrossings << " standing, " << m.ideas.lyingCrossings
        << " lying\n";
    if (o.idea != levelgen::Idea::kNone)
        out << "idea: " << levelgen::IdeaName(o.idea)
            << (levelgen::IdeaHolds(o.idea, m.ideas) ? " (the route turns on it)" : " (not on the route)")
            << "\n";
    if (!level->missed.empty()) out << "misses: " << level->missed << "\n";
    out << "";
    if (const auto file = parsed.Value("out")) {
        try {
            MapSavedData record;
            record.ConvertFrom(level->board);
            FileManager::Save(record, *file, false);
        } catch (const LevelFileError& e) {
            err << "tumbrix-levels generate: " << e.what() << "\n";
            return kExitProblem;
        }
        out << "wrote " << *file << "\n";
    }
    return kExitOk;
}

}  // namespace

int RunGenerate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::optional<Arguments> parsed =
        ParseArguments(args, {"sets",          "out",        "jobs",        "table",        "ideas",
                              "seed",          "width",      "height",      "block",        "obstacles",
                              "optimum",       "iterations", "attempts",    "temperature",  "optimum-weight",
                              "ground-weight", "candidates", "open-weight", "shape-weight", "decision-weight",
                              "idea"},
                       {"lying-goal", "shapes"}, error);
    if (!parsed) {
        err << "tumbrix-levels generate: " << error << "\n" << kHelp;
        return kExitUsage;
    }
    if (parsed->help) {
        out << kHelp;
        return kExitOk;
    }
    if (!parsed->operands.empty()) {
        err << "tumbrix-levels generate: unexpected argument '" << parsed->operands.front() << "'\n" << kHelp;
        return kExitUsage;
    }
    return parsed->Value("sets") ? RunSets(*parsed, out, err) : RunOne(*parsed, out, err);
}

}  // namespace tumbrix::levels_tool
