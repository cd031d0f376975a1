// The game's development log: fixed English lines for authors (the solver's progress, the
// editor's messages). One replaceable sink, stdout by default; tests capture lines through it.
// The sink is the main thread's; a worker thread (the editor's background search) diverts its own
// lines with a thread sink and hands them over itself. Not a player-facing message channel.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tumbrix {

using DebugLogSink = std::function<void(std::string_view)>;

// Writes one line (without its newline) to the current sink.
void DebugLog(std::string_view line);

// Installs a new sink and returns the one it replaces, so a caller can put it back. An empty
// function installs the default sink (each line to stdout). A sink must not replace the sink
// from inside its own call.
DebugLogSink SetDebugLogSink(DebugLogSink sink);

// Installs a sink for the calling thread only (an empty function removes it): while set, the
// thread's lines go there instead of to the shared sink. Returns the one it replaces.
DebugLogSink SetThreadDebugLogSink(DebugLogSink sink);

// Collects every line written while it lives, then puts the previous sink back. For tests and
// tools that need to read what the game logged.
class DebugLogCapture {
public:
    DebugLogCapture();
    ~DebugLogCapture();
    DebugLogCapture(const DebugLogCapture&) = delete;
    DebugLogCapture& operator=(const DebugLogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    void Clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    DebugLogSink previous_;
};

}  // namespace tumbrix
