// The engine's debug log: one tagged line per call, e.g. Log("Scene", "no scene named \"X\"").
// Relies on nothing but the standard library; the default sink writes "[tag] line" to stderr.
// Tests replace the sink (ScopedLogSink) to read the lines back. Not thread-safe (one thread):
// a worker thread gives its lines to a sink of its own (ScopedThreadLogSink), and its owner logs
// them on the main thread.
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

// While it lives, every line logged on the thread that made it goes to `sink` instead of the
// process-wide sink. Not nested.
class ScopedThreadLogSink {
public:
    explicit ScopedThreadLogSink(LogSink sink);
    ~ScopedThreadLogSink();
    ScopedThreadLogSink(const ScopedThreadLogSink&) = delete;
    ScopedThreadLogSink& operator=(const ScopedThreadLogSink&) = delete;

private:
    LogSink sink_;
};

}  // namespace platform
