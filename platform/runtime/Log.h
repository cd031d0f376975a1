// The engine's debug log: one tagged line per call, e.g. Log("Scene", "no scene named \"X\"").
// Relies on nothing but the standard library; the default sink writes "[tag] line" to stderr.
// Tests replace the sink (ScopedLogSink) to read the lines back. Not thread-safe (one thread).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

using LogSink = std::function<void(std::string_view tag, std::string_view line)>;

void Log(std::string_view tag, std::string_view line);

// Installs `sink` (an empty sink restores the stderr default) and returns the previous one.
LogSink SetLogSink(LogSink sink);

// Installs a sink for the lifetime of the scope and restores the previous one afterwards.
class ScopedLogSink {
public:
    explicit ScopedLogSink(LogSink sink) : previous_(SetLogSink(std::move(sink))) {}
    ~ScopedLogSink() { SetLogSink(std::move(previous_)); }
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;

private:
    LogSink previous_;
};

}  // namespace platform
