// Message of LevelFileError: "<source>: <problem>".
// Relies on nothing but the standard library.
#include "levels/LevelFileError.h"

#include <utility>

namespace tumbrix {

LevelFileError::LevelFileError(std::string source, std::string problem)
    : std::runtime_error(source + ": " + problem), source_(std::move(source)), problem_(std::move(problem)) {}

}  // namespace tumbrix
