// The development log's sink: a replaceable function, stdout by default.
// Relies on the standard streams only; holds no file and no buffer of its own.
#include "core/DebugLog.h"

#include <iostream>
#include <utility>

namespace tumbrix {
namespace {

void WriteToStdout(std::string_view line) {
    // Flushed per line so the log is complete even if the program dies right after.
    std::cout << line << std::endl;
}

DebugLogSink& CurrentSink() {
    static DebugLogSink sink = WriteToStdout;
    return sink;
}

thread_local DebugLogSink threadSink;

}  // namespace

void DebugLog(std::string_view line) {
    if (threadSink) {
        threadSink(line);
        return;
    }
    CurrentSink()(line);
}

DebugLogSink SetThreadDebugLogSink(DebugLogSink sink) {
    return std::exchange(threadSink, std::move(sink));
}

DebugLogSink SetDebugLogSink(DebugLogSink sink) {
    if (!sink) sink = WriteToStdout;
    return std::exchange(CurrentSink(), std::move(sink));
}

DebugLogCapture::DebugLogCapture()
    : previous_(SetDebugLogSink([this](std::string_view line) { lines_.emplace_back(line); })) {}

DebugLogCapture::~DebugLogCapture() {
    SetDebugLogSink(std::move(previous_));
}

}  // namespace tumbrix
