// Recorded runs for bug reports (--record FILE, --replay FILE): the options that shape a run
// (start scene, level, screen size, time step, seed), the preference file it started from, every
// input event with its frame number (the engine's input journal), and checkpoints of the scene's
// state, so that a replay can tell where it left the recorded run.
// Relies on the input journal, the runtime's objects and nlohmann/json. It does not drive the
// backend: the program's frame loop feeds it after every frame.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputJournal.h"
#include "platform/store/PrivateFolder.h"

namespace platform {
class Runtime;
}

namespace tumbrix::app {

struct Options;

struct Recording {
    static constexpr std::int64_t kCheckpointEvery = 10;  // frames between state checkpoints
    static constexpr std::int64_t kWriteEvery = 600;      // frames between writes while recording
    static constexpr std::size_t kMaxFileBytes = 64u << 20;

    struct Checkpoint {
        std::int64_t frame = 0;  // frames run when the state was taken
        std::uint64_t state = 0;
        bool operator==(const Checkpoint&) const = default;
    };

    // What the run was started with.
    std::string scene;
    std::string set;
    std::optional<std::int32_t> level;
    int width = 1280, height = 720;
    float fixedDt = 1.0f / 60.0f;
    std::uint64_t seed = 1;
    bool touch = false;
    std::optional<std::string> prefs;  // prefs.json as it was at the start; none: no file
    // What happened.
    platform::InputJournal journal;
    std::vector<Checkpoint> checkpoints;
    std::int64_t frames = 0;  // frames the run lasted
    std::string completed;    // the run's "completed: ..." line, empty when it did not complete

    std::string ToJson() const;
    // A text that is not a recording gives nothing and a line saying why in `error`.
    static std::optional<Recording> FromJson(std::string_view text, std::string& error);
};

// A digest of the scene's state: the active scene, every object's name and whether it shows, and
// the pose of every object outside the 2D UI (UI layout follows the text renderer's metrics,
// which differ between the window and the headless backend).
std::uint64_t SceneState(const platform::Runtime& runtime);

// Watches the play scene for the level-complete panel's reveal to end and gives the line
// "completed: MOVES moves, STARS stars" once, as --autoplay prints it.
class CompletionWatch {
public:
    std::optional<std::string> Frame(const platform::Runtime& runtime);

private:
    bool done_ = false;
    double revealEnded_ = -1.0;
};

// Follows a run after each frame: while recording it keeps checkpoints, while replaying it
// compares them with the recording's and notes the first difference.
class RunCheck {
public:
    // Recording: `recording` gets the checkpoints. Replaying: `expected` is compared against.
    explicit RunCheck(Recording& recording, const Recording* expected = nullptr)
        : recording_(recording), expected_(expected) {}

    // After every frame, with the frames run so far. Returns false once a replay has diverged.
    bool AfterFrame(const platform::Runtime& runtime, std::int64_t framesRun, bool autoplayPrints);
    // At the end of the run. Returns the replay's verdict line (empty when recording).
    std::string Finish(const platform::Runtime& runtime, std::int64_t framesRun, bool& diverged);

private:
    Recording& recording_;
    const Recording* expected_;
    CompletionWatch watch_;
    std::string divergence_;
    std::size_t nextExpected_ = 0;
};

// Applies a recording's start to the options of the replay (which keep --headless, --screenshot
// and the window's own choices).
void ApplyRecording(const Recording& recording, Options& options);
// The recording's start taken from the options of the run being recorded.
Recording StartRecording(const Options& options, std::uint64_t seed, const std::optional<std::string>& prefs);

// Reads the file at `path`; on failure prints one "tumbrix: " line and gives nothing.
std::optional<Recording> ReadRecording(const std::string& path);
bool WriteRecording(const Recording& recording, const std::string& path);
// The text of `folder`/prefs.json, or nothing when there is none.
std::optional<std::string> ReadPrefsText(const std::string& file);

}  // namespace tumbrix::app

namespace tumbrix::app {

// One run's recording or replay, for the program's frame loops (window and headless alike).
// Prepare before the backend is made: it reads the recording and rewrites the options (a replay
// gets the recorded start and a fresh preference folder holding the recorded file). Begin once
// the backend is up; AfterFrame after every frame run; End when the loop is over.
class RunSession {
public:
    // False (after one line) when the recording cannot be read or its preference file not set up.
    bool Prepare(Options& options);
    bool recording() const { return recordTo_.has_value(); }
    bool replaying() const { return expected_.has_value(); }
    const Recording* expected() const { return expected_ ? &*expected_ : nullptr; }
    platform::InputJournal* journal() { return &current_.journal; }
    std::uint64_t seed() const { return current_.seed; }

    // `prefsFile`: the preference file the run reads (its start is kept in the recording).
    void Begin(const Options& options, const std::string& prefsFile);
    // False once a replay has diverged: stop the run.
    bool AfterFrame(const platform::Runtime& runtime, std::int64_t framesRun);
    // The exit code contribution: 1 when a replay diverged or the recording could not be written.
    int End(const platform::Runtime& runtime, std::int64_t framesRun);

private:
    std::optional<std::string> recordTo_;
    std::optional<Recording> expected_;
    Recording current_;
    std::optional<RunCheck> check_;
    platform::PrivateFolder tempPrefs_;  // a replay's preference folder
    bool autoplayPrints_ = false;
    std::int64_t lastFrame_ = -1;
};

}  // namespace tumbrix::app
