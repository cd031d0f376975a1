// Shared pieces of the tumbrix-levels commands: the command signature, exit codes, argument
// parsing with --help everywhere, and small text helpers. No level logic here.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/MapData.h"
#include "levels/LevelCheck.h"

namespace tumbrix::levels_tool {

inline constexpr int kExitOk = 0;
inline constexpr int kExitProblem = 1;  // a file error, or check found a problem
inline constexpr int kExitUsage = 2;

// One command's parsed arguments: positional operands and options ("--name" or "--name=value";
// a value option takes the next argument when written without "=").
struct Arguments {
    std::vector<std::string> operands;
    std::vector<std::pair<std::string, std::string>> options;  // name (without --), value
    bool help = false;

    bool Has(std::string_view name) const;
    std::optional<std::string> Value(std::string_view name) const;
};

// Parses args; valueOptions take a value, flagOptions do not. Unknown options or a value option
// without its value give an error text.
std::optional<Arguments> ParseArguments(const std::vector<std::string>& args,
                                        const std::vector<std::string>& valueOptions,
                                        const std::vector<std::string>& flagOptions, std::string& error);

// "standing", "lying along x", "lying along y", or "state N (not an orientation)".
std::string StateName(std::int32_t state);

int RunSolve(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunShow(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunCode(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunDecode(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunGenerate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunMeasure(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunDaily(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tumbrix::levels_tool
