// tumbrix-levels check PATH...: checks level files (folders are searched recursively for .json):
// the file parses, the grid matches the sizes, start and goal rest on ground, step equals the
// path's length, the path replayed with the rolling rules ends on the goal, and the stored step is
// compared with the true optimum. One line per problem naming the file, then a summary line.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/tumbrix-levels/LevelTool.h"
#include "levels/FileManager.h"
#include "levels/LevelCheck.h"
#include "levels/LevelFileError.h"
#include "levels/LevelMembers.h"
#include "levels/LevelText.h"
#include "levels/TextFile.h"
#include "nlohmann/json.hpp"
#include "platform/runtime/JsonShape.h"

namespace tumbrix::levels_tool {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHelp =
    "usage: tumbrix-levels check PATH... [--require-optimal]\n"
    "\n"
    "Checks each level file; a folder is searched recursively for .json files. In a folder, a\n"
    "JSON object with none of the level members (boardSizeX, boardSizeY, data), such as the\n"
    "localization table, is not a level and is skipped; a file that does not parse is a problem.\n"
    "For every level file:\n"
    "  - it parses as a level file and its data has exactly boardSizeX x boardSizeY entries;\n"
    "  - every member is there once and by its own name (the game reads a missing one as 0 or\n"
    "    empty, and passes over one it does not know, such as a misspelt \"sate\");\n"
    "  - the block length is 1 to 256, and start and goal lie on ground (every cell of the block\n"
    "    in that orientation on the board and plain ground);\n"
    "  - step equals the number of entries of path;\n"
    "  - replaying path from the start, every roll is allowed and the block ends on the goal;\n"
    "  - step is compared with the shortest solution (breadth-first): a longer one is reported\n"
    "    as a note, or as a problem with --require-optimal.\n"
    "Prints one line per problem, 'FILE: problem', then a summary line.\n"
    "exit codes: 0 no problem, 1 a problem in some file, 2 a usage error\n";

struct FileReport {
    std::vector<std::string> problems;
    std::vector<std::string> notes;
};

FileReport CheckLevelFile(const std::string& file, bool requireOptimal) {
    MapSavedData record;
    try {
        record = FileManager::Load(file, false);
    } catch (const LevelFileError& e) {
        FileReport report;
        report.problems.push_back(e.Problem());
        return report;
    }
    // The reader takes what is missing as 0 and passes over names it does not know; an author
    // should hear of both.
    FileReport report;
    try {
        if (const std::optional<std::string> text = ReadLevelTextFile(file, file))
            report.problems = LevelMemberProblems(*text);
    } catch (const LevelFileError&) {
        // Read a moment ago; a file that changed since has nothing to add here.
    }
    LevelReport inspected = InspectLevel(record, requireOptimal);
    report.problems.insert(report.problems.end(), inspected.problems.begin(), inspected.problems.end());
    report.notes = std::move(inspected.notes);
    return report;
}

// Whether a .json found in a folder is meant as a level: anything that does not parse, or an
// object carrying any level member, is checked as one; other JSON (the localization table) is not.
bool LooksLikeLevel(const fs::path& file) {
    std::error_code error;
    if (fs::file_size(file, error) > (4u << 20) || error) return true;  // the reader reports it
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Past the level reader's nesting limit the file is not parsed here: the reader reports it.
    const std::string content = text.str();
    if (platform::ScanJsonShape(content, kMaxJsonDepth).tooDeep) return true;
    const nlohmann::json json = nlohmann::json::parse(content, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded() || !json.is_object()) return true;
    return json.contains("boardSizeX") || json.contains("boardSizeY") || json.contains("data");
}

// The level files named by a path: the file itself, or every level .json below a folder, sorted.
// `skipped` counts the other JSON files of a folder.
std::vector<std::string> LevelFilesAt(const std::string& path, std::string& problem, std::size_t& skipped) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::exists(status)) {
        problem = "no such file or folder";
        return {};
    }
    if (!fs::is_directory(status)) return {path};
    std::vector<std::string> files;
    fs::recursive_directory_iterator it(path, fs::directory_options::none, error);
    for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (it->path().extension() != ".json" || !it->is_regular_file(typeError)) continue;
        if (LooksLikeLevel(it->path())) {
            files.push_back(it->path().string());
        } else {
            ++skipped;
        }
    }
    if (error) problem = "cannot search the folder: " + error.message();
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

int RunCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::optional<Arguments> parsed = ParseArguments(args, {}, {"require-optimal"}, error);
    if (!parsed) {
        err << "tumbrix-levels check: " << error << "\n" << kHelp;
        return kExitUsage;
    }
    if (parsed->help) {
        out << kHelp;
        return kExitOk;
    }
    if (parsed->operands.empty()) {
        err << "tumbrix-levels check: expected at least one PATH\n" << kHelp;
        return kExitUsage;
    }
    const bool requireOptimal = parsed->Has("require-optimal");
    std::size_t fileCount = 0;
    std::size_t problemCount = 0;
    std::size_t filesWithProblems = 0;
    std::size_t notOptimal = 0;
    std::size_t skipped = 0;
    for (const std::string& path : parsed->operands) {
        std::string pathProblem;
        for (const std::string& file : LevelFilesAt(path, pathProblem, skipped)) {
            ++fileCount;
            const FileReport report = CheckLevelFile(file, requireOptimal);
            for (const std::string& problem : report.problems) out << file << ": " << problem << "\n";
            for (const std::string& note : report.notes) out << file << ": note: " << note << "\n";
            problemCount += report.problems.size();
            filesWithProblems += report.problems.empty() ? 0 : 1;
            notOptimal += report.notes.empty() ? 0 : 1;
        }
        if (!pathProblem.empty()) {
            out << path << ": " << pathProblem << "\n";
            ++problemCount;
            ++filesWithProblems;
        }
    }
    out << "checked " << fileCount << (fileCount == 1 ? " level file: " : " level files: ") << problemCount
        << (problemCount == 1 ? " problem" : " problems") << " in " << filesWithProblems
        << (filesWithProblems == 1 ? " file" : " files");
    if (notOptimal > 0) out << ", " << notOptimal << " not optimal";
    if (skipped > 0) out << "; skipped " << skipped << " other JSON " << (skipped == 1 ? "file" : "files");
    out << "\n";
    return problemCount == 0 ? kExitOk : kExitProblem;
}

}  // namespace tumbrix::levels_tool
