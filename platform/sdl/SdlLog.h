// One tagged log line from the desktop backend ("sdl: cannot open a window: ...").
// Goes to the engine's log sink, so tests can capture it like any other engine line.
// Does not throttle: callers log once per condition, not per frame.
#pragma once

#include <string_view>

namespace platform::sdl {

void Log(std::string_view tag, std::string_view line);

}  // namespace platform::sdl
