// tumbrix-levels: solve, check, show and generate level files, make and read share codes, and
// write a day's daily level, from the command line (authors, testers and CI).
// Dispatches to one command per subcommand; every command answers --help. Exit codes: 0 done,
// 1 a file error or a problem found, 2 a usage error.
#include <iostream>
#include <string>
#include <vector>

#include "app/tumbrix-levels/LevelTool.h"

namespace {

constexpr const char* kHelp =
    "tumbrix-levels: solve, check, show and generate Tumbrix level files, and make and read share codes.\n"
    "\n"
    "usage: tumbrix-levels <command> [arguments]\n"
    "\n"
    "commands:\n"
    "  solve FILE [--max-nodes N] [--json]   run the solution search from the level's start\n"
    "  check PATH... [--require-optimal]     check level files (folders are searched for .json)\n"
    "  show FILE                             draw the board as text\n"
    "  generate --sets FILE --out FOLDER     make the level sets (or one board: generate --help)\n"
    "  code FILE [--name NAME]               print the level's share code, as My levels copies it\n"
    "  decode CODE [--out FILE]              check a share code and write its level file\n"
    "  measure PATH...                       measure levels one by one and as a set\n"
    "  daily DATE [--out FILE]               make the daily level of DATE (YYYY-MM-DD)\n"
    "\n"
    "'tumbrix-levels <command> --help' describes a command.\n"
    "exit codes: 0 done, 1 a file error or a problem found, 2 a usage error\n";

}  // namespace

int main(int argc, char** argv) {
    using namespace tumbrix::levels_tool;
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (args.empty()) {
        std::cerr << kHelp;
        return kExitUsage;
    }
    const std::string command = args.front();
    args.erase(args.begin());
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << kHelp;
        return kExitOk;
    }
    if (command == "solve") return RunSolve(args, std::cout, std::cerr);
    if (command == "check") return RunCheck(args, std::cout, std::cerr);
    if (command == "show") return RunShow(args, std::cout, std::cerr);
    if (command == "code") return RunCode(args, std::cout, std::cerr);
    if (command == "decode") return RunDecode(args, std::cout, std::cerr);
    if (command == "generate") return RunGenerate(args, std::cout, std::cerr);
    if (command == "daily") return RunDaily(args, std::cout, std::cerr);
    if (command == "measure") return RunMeasure(args, std::cout, std::cerr);
    std::cerr << "tumbrix-levels: unknown command '" << command << "'\n\n" << kHelp;
    return kExitUsage;
}
