// Argument parsing and text helpers shared by the tumbrix-levels commands.
#include "app/tumbrix-levels/LevelTool.h"

#include <algorithm>

namespace tumbrix::levels_tool {

// Tells a flag's presence by name, since flags are stored with an empty value.
bool Arguments::Has(std::string_view name) const {
    return std::any_of(options.begin(), options.end(),
                       [&](const auto& option) { return option.first == name; });
}

// Gives nullopt when the option is absent, but an empty string for "--name=", so callers can tell
// the two apart.
std::optional<std::string> Arguments::Value(std::string_view name) const {
    std::optional<std::string> value;
    for (const auto& option : options)
        if (option.first == name) value = option.second;  // the last one given wins
    return value;
}

// Sorts the arguments in one pass into operands, options and help. Options keep their order and
// repeats, which Value relies on.
std::optional<Arguments> ParseArguments(const std::vector<std::string>& args,
                                        const std::vector<std::string>& valueOptions,
                                        const std::vector<std::string>& flagOptions, std::string& error) {
    Arguments parsed;
    bool onlyOperands = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A single dash does not make an option: "-" and "-x" are operands, as is everything after
        // a bare "--", even a second one.
        if (onlyOperands || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            parsed.operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            onlyOperands = true;
            continue;
        }
        // Parsing goes on after --help, so an unknown option later on still gives an error.
        if (arg == "--help") {
            parsed.help = true;
            continue;
        }
        const std::size_t equals = arg.find('=');
        // For "--width=4-8" the "=" is at 7, so five characters from position 2 give "width".
        const std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        const bool takesValue =
            std::find(valueOptions.begin(), valueOptions.end(), name) != valueOptions.end();
        const bool isFlag = std::find(flagOptions.begin(), flagOptions.end(), name) != flagOptions.end();
        if (!takesValue && !isFlag) {
            error = "unknown option " + arg;
            return std::nullopt;
        }
        if (isFlag) {
            if (equals != std::string::npos) {
                error = "option --" + name + " takes no value";
                return std::nullopt;
            }
            parsed.options.emplace_back(name, "");
            continue;
        }
        if (equals != std::string::npos) {
            // Cut at the first "=", so the value may itself contain more of them.
            parsed.options.emplace_back(name, arg.substr(equals + 1));
        } else if (i + 1 < args.size()) {
            // Takes the next argument as it stands, dashes included: "--seed -5" yields "-5",
            // which the command then judges.
            parsed.options.emplace_back(name, args[++i]);
        } else {
            error = "option --" + name + " needs a value";
            return std::nullopt;
        }
    }
    return parsed;
}

std::string StateName(std::int32_t state) {
    switch (state) {
        case kStateStanding:
            return "standing";
        case kStateAlongX:
            return "lying along x";
        case kStateAlongY:
            return "lying along y";
        // Keeps a number read from a bad level printable: 7, if it is none of the three states,
        // gives "state 7 (not an orientation)".
        default:
            return "state " + std::to_string(state) + " (not an orientation)";
    }
}

}  // namespace tumbrix::levels_tool
