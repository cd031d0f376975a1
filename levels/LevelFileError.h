// The one error type of the level files: a level text or file that cannot become a board.
// Its message names the file (or resource) and the problem, so a log line or a tool's report can
// print it as it is. Thrown by the level reader and writer; never used for a missing level.
#pragma once

#include <stdexcept>
#include <string>

namespace tumbrix {

class LevelFileError : public std::runtime_error {
public:
    // source: the file path or resource name; problem: what is wrong, in a short sentence.
    LevelFileError(std::string source, std::string problem);

    const std::string& Source() const { return source_; }
    const std::string& Problem() const { return problem_; }

private:
    std::string source_;
    std::string problem_;
};

}  // namespace tumbrix
