// One tagged log line per event for the GL renderer, text and image code ("RENDER: ...").
// Lines go to stderr unless a test installs a sink to collect them; the sink is process-wide
// and meant for the main thread only. This is not a general logging facility.
#pragma once

#include <functional>
#include <string_view>

namespace platform::sdl {

// Writes "RENDER: " + the formatted text as one line.
void RenderLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces the destination of RenderLog lines while the scope lives (tests use it).
class ScopedRenderLogSink {
public:
    explicit ScopedRenderLogSink(std::function<void(std::string_view)> sink);
    ~ScopedRenderLogSink();
    ScopedRenderLogSink(const ScopedRenderLogSink&) = delete;
    ScopedRenderLogSink& operator=(const ScopedRenderLogSink&) = delete;

private:
    std::function<void(std::string_view)> previous_;
};

}  // namespace platform::sdl
