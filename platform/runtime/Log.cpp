// Default stderr log sink and the replaceable sink; also the assert handler of Assert.h.
// Relies on <cstdio>; does no buffering of its own and no formatting beyond "[tag] line".
#include "platform/runtime/Log.h"

#include <cstdio>
#include <cstdlib>

#include "platform/runtime/Assert.h"

namespace platform {
namespace {
LogSink& Sink() {
    static LogSink sink;
    return sink;
}
thread_local const LogSink* t_threadSink = nullptr;
}  // namespace

void Log(std::string_view tag, std::string_view line) {
    if (t_threadSink) {
        (*t_threadSink)(tag, line);
        return;
    }
    if (const LogSink& sink = Sink()) {
        sink(tag, line);
        return;
    }
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(tag.size()), tag.data(),
                 static_cast<int>(line.size()), line.data());
}

LogSink SetLogSink(LogSink sink) {
    LogSink previous = std::move(Sink());
    Sink() = std::move(sink);
    return previous;
}

ScopedThreadLogSink::ScopedThreadLogSink(LogSink sink) : sink_(std::move(sink)) {
    t_threadSink = &sink_;
}

ScopedThreadLogSink::~ScopedThreadLogSink() {
    t_threadSink = nullptr;
}

namespace detail {
void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: assertion failed: %s\n  %s\n", file, line, condition, message);
    std::fflush(stderr);
    std::abort();
}
}  // namespace detail

}  // namespace platform
