// tumbrix-levels code FILE and decode CODE: a level's share code, as My levels copies it, and a
// code checked and turned back into a level file, as My levels pastes it. A code that is damaged
// or holds a level nobody can play is refused with the sentence the game shows (in English, from
// the localization table), then the details for the author.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/tumbrix-levels/LevelTool.h"
#include "levels/FileManager.h"
#include "levels/LevelFileError.h"
#include "levels/LevelText.h"
#include "levels/PlayerLevels.h"
#include "levels/ShareCode.h"
#include "nlohmann/json.hpp"
#include "platform/resources/DataFolders.h"

namespace tumbrix::levels_tool {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCodeHelp =
    "usage: tumbrix-levels code FILE [--name NAME]\n"
    "\n"
    "Prints the share code of a level file, as the game's My levels copies it: the level and its\n"
    "name (NAME, or the file's name without .json) with a check value, in hexadecimal digits.\n"
    "A level the game would not play is refused with the game's reason.\n"
    "exit codes: 0 printed, 1 the file cannot be read or its level cannot be played, 2 a usage error\n";

constexpr const char* kDecodeHelp =
    "usage: tumbrix-levels decode CODE [--out FILE [--force]]\n"
    "\n"
    "Checks a share code as the game's My levels does when one is pasted, and writes its level\n"
    "file to FILE (an existing FILE only with --force), or to stdout without --out; the name the\n"
    "code carries goes to stderr. CODE '-' reads the code from stdin (white space is ignored). A\n"
    "cut-off, mistyped or otherwise damaged code, or a level the game would not play, is refused\n"
    "with the sentence the game shows, then the details. Codes made before codes carried a name\n"
    "and a check value are read as the game reads them.\n"
    "exit codes: 0 written, 1 the code is refused or FILE cannot be written, 2 a usage error\n";

// The English text of a key of the game's localization table; the key itself when the table or
// the key cannot be found.
std::string English(const std::string& key) {
    const platform::DataFolderLookup lookup =
        platform::FindDataFolder(platform::DataSearchFromEnvironment(), "Resources");
    if (lookup.found) {
        std::ifstream file(*lookup.found / "Localization.json", std::ios::binary);
        const nlohmann::json table = nlohmann::json::parse(file, nullptr, false);
        if (table.is_object() && table.contains(key) && table[key].is_object() &&
            table[key].contains("English") && table[key]["English"].is_string())
            return table[key]["English"].get<std::string>();
    }
    return key;
}

std::string Sentence(const std::string& key, const std::string& reasonKey) {
    return reasonKey.empty() ? English(key) : English(key) + " " + English(reasonKey);
}

}  // namespace

int RunCode(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::optional<Arguments> parsed = ParseArguments(args, {"name"}, {}, error);
    if (!parsed) {
        err << "tumbrix-levels code: " << error << "\n" << kCodeHelp;
        return kExitUsage;
    }
    if (parsed->help) {
        out << kCodeHelp;
        return kExitOk;
    }
    if (parsed->operands.size() != 1) {
        err << "tumbrix-levels code: expected one FILE\n" << kCodeHelp;
        return kExitUsage;
    }
    const std::string& file = parsed->operands.front();
    const std::string name = parsed->Value("name").value_or(fs::path(file).stem().string());
    if (SafeLevelName(name).empty()) {
        err << "tumbrix-levels code: \"" << name << "\" leaves no name for the level\n";
        return kExitUsage;
    }
    MapSavedData record;
    try {
        record = FileManager::Load(file, false);
    } catch (const LevelFileError& e) {
        err << "tumbrix-levels code: " << e.what() << "\n";
        return kExitProblem;
    }
    std::string problem;
    if (const std::string reason = UnplayableReasonKey(record, &problem); !reason.empty()) {
        err << "tumbrix-levels code: " << Sentence("k_levelUnplayable", reason) << "\n"
            << file << ": " << problem << "\n";
        return kExitProblem;
    }
    out << LevelCode(record, name) << "\n";
    return kExitOk;
}

int RunDecode(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::optional<Arguments> parsed = ParseArguments(args, {"out"}, {"force"}, error);
    if (!parsed) {
        err << "tumbrix-levels decode: " << error << "\n" << kDecodeHelp;
        return kExitUsage;
    }
    if (parsed->help) {
        out << kDecodeHelp;
        return kExitOk;
    }
    if (parsed->operands.size() != 1) {
        err << "tumbrix-levels decode: expected one CODE (or - to read it from stdin)\n" << kDecodeHelp;
        return kExitUsage;
    }
    const std::optional<std::string> outFile = parsed->Value("out");
    if (outFile && outFile->empty()) {
        err << "tumbrix-levels decode: --out needs a file name\n";
        return kExitUsage;
    }
    std::string code = parsed->operands.front();
    if (code == "-") code.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());

    const DecodedCode decoded = ReadShareCode(code);
    if (decoded.fault != CodeFault::None) {
        err << "tumbrix-levels decode: " << English(std::string(CodeFaultKey(decoded.fault))) << "\n"
            << "details: " << decoded.problem << "\n";
        return kExitProblem;
    }
    std::string problem;
    if (const std::string reason = UnplayableReasonKey(decoded.record, &problem); !reason.empty()) {
        err << "tumbrix-levels decode: " << Sentence("k_levelUnplayable", reason) << "\n"
            << "details: " << problem << "\n";
        return kExitProblem;
    }
    const std::string named = decoded.name.empty()
                                  ? "a level without a name (a code from before codes carried one)"
                                  : "level \"" + decoded.name + "\"";
    if (!outFile) {
        out << WriteLevelText(decoded.record) << "\n";
        err << named << "\n";
        return kExitOk;
    }
    std::error_code exists;
    if (fs::exists(*outFile, exists) && !parsed->Has("force")) {
        err << "tumbrix-levels decode: " << *outFile << " exists (--force replaces it)\n";
        return kExitProblem;
    }
    try {
        FileManager::Save(decoded.record, *outFile, false);
    } catch (const LevelFileError& e) {
        err << "tumbrix-levels decode: " << e.what() << "\n";
        return kExitProblem;
    }
    out << "wrote " << *outFile << ": " << named << "\n";
    return kExitOk;
}

}  // namespace tumbrix::levels_tool
