// Recorded runs: see Recording.h. The file is one JSON object:
//   {"format":"tumbrix-recording","version":1,"scene":"GameScene","set":"Easy","level":0,
//    "width":1280,"height":720,"fixedDt":0.0166667,"seed":1,"touch":false,"prefs":"{...}"|null,
//    "journal":{input journal},"checkpoints":[[10,"9f3a..."],...],"frames":412,"completed":"..."}
// The state digest is FNV-1a over names, flags and the float bits of poses: the same binary
// given the same input and time step computes the same floats.
#include "app/tumbrix/Recording.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/tumbrix/Options.h"
#include "levels/FileManager.h"
#include "levels/PlayerLevels.h"
#include "platform/runtime/JsonShape.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/UIRoot.h"
#include "play/GUI_Manager.h"
#include "play/GameCompleted.h"
#include "play/GameManager.h"

namespace tumbrix::app {
namespace {

using json = nlohmann::json;

constexpr std::string_view kFormat = "tumbrix-recording";
// FromJson accepts exactly this number, so raising it makes existing recordings unreadable;
// leaving it while a field changes meaning would let them be misread.
constexpr int kVersion = 1;
constexpr int kMaxDepth = 16;
constexpr double kRevealTail = 0.7;  // as --autoplay: the reveal's last wait and a little more

// A running hash in which order counts. What SceneState feeds in, and in which order, is thus part
// of the recording format: after a change there, replays of older recordings report a divergence
// although the game behaves the same.
struct Digest {
    std::uint64_t value = 1469598103934665603ull;
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 1099511628211ull;
    }
    void Text(std::string_view text) {
        Bytes(text.data(), text.size());
        // One more byte separates this text from what follows, so that the names "ab" and "c" do
        // not hash like "a" and "bc".
        Bytes("", 1);
    }
    // Hashes the exact bits with no tolerance: the smallest rounding difference counts, and 0.0
    // and -0.0 are different.
    void Floats(const float* values, std::size_t count) { Bytes(values, count * sizeof(float)); }
};

// An integer member within T's range. nlohmann's get<T> converts any number, and a float past
// T's range (a height of 7e20) has no defined conversion.
template <typename T>
T Whole(const json& value) {
    if (!value.is_number_integer()) throw std::runtime_error("a whole number is expected");
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
            throw std::runtime_error("a number is out of range");
        return static_cast<T>(number);
    }
    const auto number = value.get<std::int64_t>();
    if (number < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
        (std::numeric_limits<T>::is_signed &&
         number > static_cast<std::int64_t>(std::numeric_limits<T>::max())))
        throw std::runtime_error("a number is out of range");
    return static_cast<T>(number);
}

// Sixteen digits padded with zeros, and the terminator makes 17: 255 becomes "00000000000000ff".
// FromJson reads it back in base 16.
std::string Hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

}  // namespace

std::uint64_t SceneState(const platform::Runtime& runtime) {
    Digest digest;
    digest.Text(runtime.activeSceneName());
    for (const platform::SceneObject* object : runtime.Objects()) {
        // An object already marked for destruction is left out entirely, name included.
        if (object->destroyRequested()) continue;
        digest.Text(object->name());
        const bool shown = object->activeInHierarchy();
        // Hashed before the test below, so hiding or showing an object changes the digest, while
        // the pose of a hidden object does not.
        digest.Bytes(&shown, 1);
        if (!shown || platform::UIRoot::Of(object->transform()) != nullptr) continue;
        const glm::vec3 position = object->transform().position();
        const glm::quat rotation = object->transform().rotation();
        const glm::vec3 scale = object->transform().localScale();
        digest.Floats(&position.x, 3);
        // Copied out by name so that the order hashed is x, y, z, w however glm lays out a
        // quaternion.
        const float r[4] = {rotation.x, rotation.y, rotation.z, rotation.w};
        digest.Floats(r, 4);
        digest.Floats(&scale.x, 3);
    }
    return digest.value;
}

// Polled after each frame. Until the panel can be found and its last awaited button is active it
// gives nothing and looks again on the next call; done_ then keeps the line from being given
// twice.
std::optional<std::string> CompletionWatch::Frame(const platform::Runtime& runtime) {
    if (done_ || runtime.activeSceneName() != "GameScene") return std::nullopt;
    const GameManager* game = runtime.FindComponent<GameManager>();
    if (game == nullptr || game->menuControl == nullptr) return std::nullopt;
    const platform::SceneObject* menu = game->menuControl->gameCompletedMenu;
    if (menu == nullptr || !menu->activeSelf()) return std::nullopt;
    const GameCompleted* panel = menu->GetComponent<GameCompleted>();
    if (panel == nullptr || panel->buttons[2] == nullptr || !panel->buttons[2]->activeSelf())
        return std::nullopt;
    const double now = runtime.time().timeAsDouble();
    // A negative value means the button has not been seen yet. The first sighting fixes the start
    // of the wait: seen at 12.0 s, the line comes on the first frame at 12.7 s or later. This is
    // the runtime's clock, so under a fixed step the line falls on the same frame in a replay.
    if (revealEnded_ < 0.0) revealEnded_ = now;
    if (now - revealEnded_ < kRevealTail) return std::nullopt;
    done_ = true;
    return "completed: " + std::to_string(panel->current) + " moves, " +
           std::to_string(GameCompleted::StarsFor(panel->current, panel->target)) + " stars";
}

// Completion and frame count go into recording_ during a replay too, because Finish compares the
// completed line there with the expected one.
bool RunCheck::AfterFrame(const platform::Runtime& runtime, std::int64_t framesRun, bool autoplayPrints) {
    if (!divergence_.empty()) return false;
    if (auto line = watch_.Frame(runtime)) {
        recording_.completed = *line;
        // With --autoplay the line is printed elsewhere, so printing it here would show it twice.
        if (!autoplayPrints) std::printf("%s\n", line->c_str());
    }
    recording_.frames = framesRun;
    if (framesRun % Recording::kCheckpointEvery != 0) return true;
    const Recording::Checkpoint here{framesRun, SceneState(runtime)};
    // No expected recording means this run is being recorded.
    if (expected_ == nullptr) {
        recording_.checkpoints.push_back(here);
        return true;
    }
    const auto& theirs = expected_->checkpoints;
    // Walks the recorded checkpoints in step with the run, which relies on them being in ascending
    // order. A final one off the ten-frame grid, say at frame 412, is not met here and is left to
    // Finish.
    if (nextExpected_ < theirs.size() && theirs[nextExpected_].frame == framesRun) {
        if (theirs[nextExpected_].state != here.state) {
            // Kept rather than printed: the caller learns of it from the false result and Finish
            // hands out the text.
            divergence_ = "replay: the run diverged at frame " + std::to_string(framesRun) +
                          ": the scene's state differs from the recording's (scene " +
                          runtime.activeSceneName() + ")";
            return false;
        }
        ++nextExpected_;
    }
    return true;
}

std::string RunCheck::Finish(const platform::Runtime& runtime, std::int64_t framesRun, bool& diverged) {
    diverged = false;
    if (expected_ == nullptr) {
        recording_.frames = framesRun;
        // The last state is stored whatever the frame number. A run of 410 frames therefore ends
        // with two checkpoints for frame 410, one from AfterFrame and this one.
        recording_.checkpoints.push_back({framesRun, SceneState(runtime)});
        return {};
    }
    // Assumed until proven otherwise, so that each early return below counts as a divergence; only
    // the path that passes all the checks clears it.
    diverged = true;
    if (!divergence_.empty()) return divergence_;
    // The length comes before the final state, because states taken at different frames say
    // nothing when compared.
    if (framesRun != expected_->frames)
        return "replay: the run diverged: it ended after " + std::to_string(framesRun) +
               " frames, the recording after " + std::to_string(expected_->frames);
    if (!expected_->checkpoints.empty()) {
        const Recording::Checkpoint& last = expected_->checkpoints.back();
        if (last.frame == framesRun && last.state != SceneState(runtime))
            return "replay: the run diverged at frame " + std::to_string(framesRun) +
                   " (the last): the scene's state differs from the recording's";
    }
    if (recording_.completed != expected_->completed)
        return "replay: the run diverged: it ended with \"" +
               (recording_.completed.empty() ? std::string("no completed line") : recording_.completed) +
               "\", the recording with \"" +
               (expected_->completed.empty() ? std::string("no completed line") : expected_->completed) +
               "\"";
    diverged = false;
    return "replay: " + std::to_string(framesRun) + " frames as recorded" +
           (expected_->completed.empty() ? std::string() : ", " + expected_->completed);
}

std::string Recording::ToJson() const {
    json doc = json::object();
    doc["format"] = kFormat;
    doc["version"] = kVersion;
    doc["scene"] = scene;
    doc["set"] = set;
    doc["level"] = level ? json(*level) : json(nullptr);
    doc["width"] = width;
    doc["height"] = height;
    doc["fixedDt"] = fixedDt;
    doc["seed"] = seed;
    doc["touch"] = touch;
    doc["prefs"] = prefs ? json(*prefs) : json(nullptr);
    // The journal writes its own JSON text, which is parsed again here so that it nests as an
    // object instead of a quoted string. FromJson does the reverse with dump().
    doc["journal"] = json::parse(journal.ToJson());
    json marks = json::array();
    for (const Checkpoint& mark : checkpoints) marks.push_back(json::array({mark.frame, Hex(mark.state)}));
    doc["checkpoints"] = std::move(marks);
    doc["frames"] = frames;
    doc["completed"] = completed;
    return doc.dump() + "\n";
}

std::optional<Recording> Recording::FromJson(std::string_view text, std::string& error) {
    if (text.size() > kMaxFileBytes) {
        error = "larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
        return std::nullopt;
    }
    // A scan of the bytes refuses a deep text before the parse builds any of it.
    if (platform::ScanJsonShape(text, kMaxDepth).tooDeep) {
        error = "nests deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || doc.value("format", json()) != kFormat) {
        error = "not a tumbrix recording";
        return std::nullopt;
    }
    try {
        if (!doc.at("version").is_number_integer() || doc.at("version").get<std::int64_t>() != kVersion) {
            error = "recording version " + doc.at("version").dump() + " (this program reads " +
                    std::to_string(kVersion) + ")";
            return std::nullopt;
        }
        Recording r;
        r.scene = doc.at("scene").get<std::string>();
        r.set = doc.at("set").get<std::string>();
        if (!doc.at("level").is_null()) r.level = Whole<std::int32_t>(doc.at("level"));
        r.width = Whole<int>(doc.at("width"));
        r.height = Whole<int>(doc.at("height"));
        const double fixedDt = doc.at("fixedDt").get<double>();
        r.fixedDt = fixedDt > 0.0 && fixedDt <= 1.0 ? static_cast<float>(fixedDt) : 0.0f;  // 0: refused below
        r.seed = Whole<std::uint64_t>(doc.at("seed"));
        r.touch = doc.at("touch").get<bool>();
        if (!doc.at("prefs").is_null()) r.prefs = doc.at("prefs").get<std::string>();
        r.frames = Whole<std::int64_t>(doc.at("frames"));
        r.completed = doc.at("completed").get<std::string>();
        if (r.width < 1 || r.height < 1 || r.width > 16384 || r.height > 16384 ||
            !(r.fixedDt >= Options::kMinFixedDt) || r.fixedDt > 1.0f || r.frames < 0) {
            error = "screen size, time step or frame count out of range";
            return std::nullopt;
        }
        for (const json& mark : doc.at("checkpoints")) {
            const std::string hex = mark.at(1).get<std::string>();
            r.checkpoints.push_back({Whole<std::int64_t>(mark.at(0)), std::stoull(hex, nullptr, 16)});
        }
        // The journal's tree is let go before the journal reader builds its own from the text,
        // so a long recording holds one tree at a time, not two.
        std::string journalText = doc.at("journal").dump();
        doc.at("journal") = nullptr;
        auto journal = platform::InputJournal::FromJson(journalText);
        journalText = std::string();
        if (!journal) {
            error = "its input journal is broken (the log says how)";
            return std::nullopt;
        }
        // An event is recorded in a frame of the run (or as the window closes after the last),
        // so its frame number is bounded by the run's length: a far one is a broken file.
        if (!journal->entries().empty() &&
            journal->entries().back().frame > static_cast<std::uint64_t>(r.frames) + 1) {
            error = "an input event at frame " + std::to_string(journal->entries().back().frame) +
                    " is past the end of the run (" + std::to_string(r.frames) + " frames)";
            return std::nullopt;
        }
        r.journal = std::move(*journal);
        return r;
    } catch (const std::exception& e) {
        error = std::string("a field is missing or of the wrong type (") + e.what() + ")";
        return std::nullopt;
    }
}

// Overwrites what shapes the run and leaves the other options alone. The seed and the preferences
// have no place here: RunSession::Prepare carries the seed in current_ and writes the preferences
// to a folder.
void ApplyRecording(const Recording& recording, Options& options) {
    options.scene = recording.scene;
    options.set = recording.set;
    options.level = recording.level;
    options.windowWidth = recording.width;
    options.windowHeight = recording.height;
    options.windowGiven = true;
    options.fixedDt = recording.fixedDt;
    options.touch = recording.touch;
    options.autoplay = false;  // its drags are in the journal
    // Makes the replay stop where the recorded run did, which Finish checks.
    options.frames = recording.frames;
}

Recording StartRecording(const Options& options, std::uint64_t seed,
                         const std::optional<std::string>& prefs) {
    Recording r;
    // A replay runs with autoplay off and would start in the first scene if this were left empty,
    // so the scene that --autoplay implies is written out.
    r.scene = options.scene.empty() && options.autoplay ? "GameScene" : options.scene;
    r.set = options.set;
    r.level = options.level;
    r.width = options.windowWidth;
    r.height = options.windowHeight;
    r.fixedDt = options.fixedDt.value_or(1.0f / 60.0f);
    r.seed = seed;
    r.touch = options.touch;
    r.prefs = prefs;
    return r;
}

std::optional<Recording> ReadRecording(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "tumbrix: cannot read the recording %s\n", path.c_str());
        return std::nullopt;
    }
    std::string text;
    // One byte more than the limit: a larger file fills the buffer and fails FromJson's size check
    // without being read to its end.
    text.resize(Recording::kMaxFileBytes + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer puts the stream in a failed state, which is normal here;
    // gcount() tells how much arrived.
    text.resize(static_cast<std::size_t>(in.gcount()));
    std::string error;
    auto recording = Recording::FromJson(text, error);
    if (!recording)
        std::fprintf(stderr, "tumbrix: %s is not a usable recording: %s\n", path.c_str(), error.c_str());
    return recording;
}

bool WriteRecording(const Recording& recording, const std::string& path) {
    // Through a file beside it and a rename: a run killed while writing leaves the last whole one.
    const std::string temp = path + ".tmp-" + std::to_string(::getpid());
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << recording.ToJson();
    out.close();
    if (!out || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "tumbrix: cannot write the recording %s: %s\n", path.c_str(),
                     std::strerror(errno));
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

// `file` is the path of the file itself. A missing file gives nothing and an empty one gives an
// empty text; Prepare keeps the difference by writing no prefs.json in the first case.
std::optional<std::string> ReadPrefsText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tumbrix::app

#include <filesystem>
#include <system_error>

namespace tumbrix::app {
namespace {
volatile std::sig_atomic_t gStopSignal = 0;
}  // namespace

bool RunSession::Prepare(Options& options) {
    if (!options.replay.empty()) {
        expected_ = ReadRecording(options.replay);
        if (!expected_) return false;
        ApplyRecording(*expected_, options);
        // The recorded preference file in a private folder of its own: the replay starts where
        // the recording did and leaves the player's progress alone.
        std::string error;
        tempPrefs_ = platform::PrivateFolder::Make("tumbrix-replay", error);
        if (!tempPrefs_.path().empty() && expected_->prefs)
            platform::WriteNewFile(tempPrefs_.path() / "prefs.json", *expected_->prefs, error);
        if (!error.empty()) {
            std::fprintf(stderr, "tumbrix: cannot set up the recorded preferences: %s\n", error.c_str());
            return false;
        }
        options.prefs = tempPrefs_.path().string();
        // Levels a replayed run saves (an editor session's) go there too: a replay never writes
        // over the levels below the working folder or the player's own, and lists none of them.
        FileManager::SetDocumentFolder(tempPrefs_.path().string());
        FileManager::SetAuthoringFolder(PlayerLevelsFolder());
        current_.seed = expected_->seed;
        check_.emplace(current_, &*expected_);
        return true;
    }
    if (!options.record.empty()) {
        // The path is tried before the run: a recording that cannot be written is known at once.
        const int fd = ::open(options.record.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            std::fprintf(stderr, "tumbrix: cannot write the recording %s: %s\n", options.record.c_str(),
                         std::strerror(errno));
            return false;
        }
        ::close(fd);
        recordTo_ = options.record;
        if (!options.fixedDt) options.fixedDt = 1.0f / 60.0f;  // a repeatable run needs a fixed step
        current_.seed = 1;
        check_.emplace(current_);
        // Ctrl+C or a kill ends the run after the frame under way, and the recording is written.
        struct sigaction stop {};
        stop.sa_handler = [](int signal) { gStopSignal = signal; };
        sigemptyset(&stop.sa_mask);
        ::sigaction(SIGINT, &stop, nullptr);
        ::sigaction(SIGTERM, &stop, nullptr);
    }
    return true;
}

void RunSession::Begin(const Options& options, const std::string& prefsFile) {
    autoplayPrints_ = options.autoplay;
    if (!recordTo_) return;
    const std::uint64_t seed = current_.seed;
    current_ = StartRecording(options, seed, ReadPrefsText(prefsFile));
    WriteRecording(current_, *recordTo_);  // the start, should the run die before its first write
}

bool RunSession::AfterFrame(const platform::Runtime& runtime, std::int64_t framesRun) {
    if (!check_ || framesRun == lastFrame_) return true;
    lastFrame_ = framesRun;
    if (!check_->AfterFrame(runtime, framesRun, autoplayPrints_)) return false;
    if (recordTo_) {
        if (gStopSignal != 0) {
            std::fprintf(stderr, "tumbrix: stopped by signal %d after frame %lld; writing the recording\n",
                         static_cast<int>(gStopSignal), static_cast<long long>(framesRun));
            return false;
        }
        // Written as the run goes, so a crash loses at most the last few seconds.
        if (framesRun % Recording::kWriteEvery == 0) {
            bool diverged = false;
            Recording sofar = current_;
            RunCheck(sofar).Finish(runtime, framesRun, diverged);
            WriteRecording(sofar, *recordTo_);
        }
    }
    return true;
}

int RunSession::End(const platform::Runtime& runtime, std::int64_t framesRun) {
    if (!check_) return 0;
    bool diverged = false;
    const std::string verdict = check_->Finish(runtime, framesRun, diverged);
    if (!verdict.empty()) std::printf("%s\n", verdict.c_str());
    std::fflush(stdout);
    if (recordTo_) {
        if (!WriteRecording(current_, *recordTo_)) return 1;
        return gStopSignal != 0 ? 128 + static_cast<int>(gStopSignal) : 0;
    }
    return diverged ? 1 : 0;
}

}  // namespace tumbrix::app
