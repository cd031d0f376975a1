// Test helpers for the runtime: a Recorder component that writes "<object>.<Step>" lines into
// a shared journal, and a log capture. Header-only; used by every runtime test file.
// The journal is the way tests read the order of lifecycle steps, routines and render.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"

namespace platform::test {

using Journal = std::vector<std::string>;

class Recorder : public Component {
public:
    explicit Recorder(Journal* journal) : journal_(journal) {}
    void Note(const std::string& what) { journal_->push_back(object().name() + "." + what); }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

protected:
    Journal* journal_;
};

// Collects every log line as "tag: line" while alive.
class LogCapture {
public:
    LogCapture()
        : sink_([this](std::string_view tag, std::string_view line) {
              lines.push_back(std::string(tag) + ": " + std::string(line));
          }) {}
    std::vector<std::string> lines;

private:
    ScopedLogSink sink_;
};

// Sets a flag when destroyed: put one in a routine to see its locals' destructors run.
struct DestructionGuard {
    bool* destroyed;
    ~DestructionGuard() { *destroyed = true; }
};

}  // namespace platform::test
