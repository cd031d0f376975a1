// printf-style front for the engine log: RenderLog("png: [%s] write failed", path) writes one
// line under the tag "Render" through platform::Log, so tests read it with ScopedLogSink.
// Formats into a fixed buffer (long lines are cut); meant for failures, not per-frame chatter.
#pragma once

namespace platform::gl {

void RenderLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace platform::gl
