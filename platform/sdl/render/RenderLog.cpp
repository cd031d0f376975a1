// RenderLog: formats into a fixed buffer (no allocation) and hands the line to the sink or stderr.
// Relies on vsnprintf only; long messages are cut at the buffer size.
#include "platform/sdl/render/RenderLog.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

namespace platform::sdl {
namespace {
std::function<void(std::string_view)>& Sink() {
    static std::function<void(std::string_view)> sink;
    return sink;
}
}  // namespace

void RenderLog(const char* format, ...) {
    char line[1024];
    int used = std::snprintf(line, sizeof line, "RENDER: ");
    va_list args;
    va_start(args, format);
    int wrote = std::vsnprintf(line + used, sizeof line - static_cast<size_t>(used), format, args);
    va_end(args);
    size_t length = static_cast<size_t>(used) + (wrote > 0 ? static_cast<size_t>(wrote) : 0);
    if (length >= sizeof line) length = sizeof line - 1;
    if (Sink()) {
        Sink()(std::string_view(line, length));
    } else {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(length), line);
    }
}

ScopedRenderLogSink::ScopedRenderLogSink(std::function<void(std::string_view)> sink)
    : previous_(std::exchange(Sink(), std::move(sink))) {}

ScopedRenderLogSink::~ScopedRenderLogSink() { Sink() = std::move(previous_); }

}  // namespace platform::sdl
