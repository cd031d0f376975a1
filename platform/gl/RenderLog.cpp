// RenderLog: vsnprintf into a stack buffer, then one platform::Log line tagged "Render".
// Allocates nothing itself; the engine log's sink decides where the line goes.
#include "platform/gl/RenderLog.h"

#include <cstdarg>
#include <cstdio>
#include <string_view>

#include "platform/runtime/Log.h"

namespace platform::gl {

void RenderLog(const char* format, ...) {
    char line[1024];
    va_list args;
    va_start(args, format);
    const int wrote = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::size_t length = wrote > 0 ? static_cast<std::size_t>(wrote) : 0;
    if (length >= sizeof line) length = sizeof line - 1;
    platform::Log("Render", std::string_view(line, length));
}

}  // namespace platform::gl
