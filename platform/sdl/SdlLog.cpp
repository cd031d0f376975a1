// Backend log lines: forwarded to stderr until the engine's log sink is wired in.
#include "platform/sdl/SdlLog.h"

#include <cstdio>

namespace platform::sdl {

void Log(std::string_view tag, std::string_view line) {
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(tag.size()), tag.data(), static_cast<int>(line.size()),
               line.data());
}

}  // namespace platform::sdl
