// Runs a built program as a child process with extra environment settings and collects its
// exit code, stdout and stderr. Relies on POSIX fork/exec and pipes; used by the tests that run
// the tumbrix program whole. Does not time out: the programs under test stop by themselves.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tumbrix::testing {

struct ProgramResult {
    int exitCode = -1;  // -1: did not exit normally
    std::string out;
    std::string err;
    // The lines of stderr that start with `prefix`, in order.
    std::vector<std::string> ErrLinesStartingWith(const std::string& prefix) const;
};

// The environment of a window run here: SDL's offscreen video (EGL, no X server) and silent audio.
inline const std::vector<std::pair<std::string, std::string>> kOffscreen = {{"SDL_VIDEODRIVER", "offscreen"},
                                                                            {"SDL_AUDIODRIVER", "dummy"}};

// The child runs with HOME a fresh empty folder (removed afterwards) and no XDG_*_HOME, so it
// never touches the files of the user running the tests. `env`: variables to set ("NAME",
// "value") or, with an empty value, to remove, after that. `beforeExec` runs in the child, after
// fork and before the program starts (with the program's process id).
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::pair<std::string, std::string>>& env = {},
                         const std::function<void()>& beforeExec = {});

}  // namespace tumbrix::testing
