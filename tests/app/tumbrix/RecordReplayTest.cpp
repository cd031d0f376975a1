// --record and --replay of the tumbrix program, run whole as a subprocess: a recorded play-through
// of a level replays, headless and in the window, to the same frames and the same "completed:"
// line, whichever backend recorded it; a replay whose input or level no longer gives the recorded
// run exits with 1 and a line saying where it diverged; unusable recordings and clashing options
// are refused.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/tumbrix/Options.h"
#include "app/tumbrix/Recording.h"
#include "core/MapData.h"
#include "levels/FileManager.h"
#include "levels/MapSavedData.h"
#include "tests/app/tumbrix/RunProgram.h"

namespace tumbrix {
namespace {

namespace fs = std::filesystem;
using testing::kOffscreen;
using testing::ProgramResult;
using testing::RunProgram;

const std::string kProgram = TUMBRIX_PROGRAM;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string LineStartingWith(const std::string& text, const std::string& prefix) {
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        if (text.compare(start, prefix.size(), prefix) == 0) return text.substr(start, end - start);
    return {};
}

class RecordReplay : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tumbrix-replay-test-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "Resources/1-Easy");
        WriteLevel(6);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Easy level 0: a `width` x 3 board, the block of length 2 standing on (0, 1), the goal on
    // (3, 1), reached by right, right.
    void WriteLevel(int width) {
        MapData board;
        board.CreateBoard(width, 3);
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < 3; ++y) board.data(x, y) = MapStatus::k_hasGround;
        board.cubeSize = 2;
        board.cubeStartPosition = {0, 1, 0};
        board.cubeFinalPosition = {3, 1, 0};
        board.step = 2;
        board.path = {kDirRight, kDirRight};
        MapSavedData record;
        record.ConvertFrom(board);
        FileManager::Save(record, (dir / "Resources/1-Easy/EasyBoard-0000.json").string(), false);
    }
    ProgramResult Record(const fs::path& file, std::vector<std::string> backend) {
        std::vector<std::string> args = {"--set",
                                         "Easy",
                                         "--level",
                                         "0",
                                         "--autoplay",
                                         "--record",
                                         file.string(),
                                         "--resources",
                                         (dir / "Resources").string(),
                                         "--prefs",
                                         (dir / "prefs").string()};
        args.insert(args.end(), backend.begin(), backend.end());
        return RunProgram(kProgram, args, kOffscreen);
    }
    ProgramResult Replay(const fs::path& file, std::vector<std::string> backend) {
        std::vector<std::string> args = {"--replay", file.string(), "--resources",
                                         (dir / "Resources").string()};
        args.insert(args.end(), backend.begin(), backend.end());
        return RunProgram(kProgram, args, kOffscreen);
    }

    fs::path dir;
};

TEST_F(RecordReplay, ARecordedPlayThroughReplaysToTheSameCompletionOnEitherBackend) {
    const std::vector<std::string> headless = {"--headless", "--window", "480x270"},
                                   window = {"--window", "480x270"};
    for (const auto& recorder : {headless, window}) {
        SCOPED_TRACE(recorder.front());
        const fs::path file = dir / "run.json";
        const ProgramResult recorded = Record(file, recorder);
        ASSERT_EQ(recorded.exitCode, 0) << recorded.out << recorded.err;
        const std::string completed = LineStartingWith(recorded.out, "completed: ");
        EXPECT_EQ(completed, "completed: 2 moves, 3 stars");
        const nlohmann::json doc = nlohmann::json::parse(ReadFile(file));
        EXPECT_EQ(doc["set"], "Easy");
        EXPECT_EQ(doc["level"], 0);
        EXPECT_GT(doc["journal"]["events"].size(), 10u);  // two drags: presses, moves, releases
        const std::string prefsBefore = ReadFile(dir / "prefs/prefs.json");

        // The window's size comes from the recording.
        for (const bool inWindow : {false, true}) {
            SCOPED_TRACE(inWindow ? "replayed in the window" : "replayed headless");
            const ProgramResult replayed =
                Replay(file, inWindow ? std::vector<std::string>{} : std::vector<std::string>{"--headless"});
            EXPECT_EQ(replayed.exitCode, 0) << replayed.out << replayed.err;
            EXPECT_EQ(LineStartingWith(replayed.out, "completed: "), completed);
            EXPECT_EQ(
                LineStartingWith(replayed.out, "replay: "),
                "replay: " + std::to_string(doc["frames"].get<int>()) + " frames as recorded, " + completed);
        }
        // The replay plays in a folder of its own: the recorded player's progress is untouched.
        EXPECT_EQ(ReadFile(dir / "prefs/prefs.json"), prefsBefore);
        fs::remove_all(dir / "prefs");
    }
}

TEST_F(RecordReplay, ARunThatNoLongerFollowsTheRecordingExitsWithOneAndSaysWhere) {
    const fs::path file = dir / "run.json";
    ASSERT_EQ(Record(file, {"--headless", "--window", "480x270"}).exitCode, 0);
    const nlohmann::json doc = nlohmann::json::parse(ReadFile(file));
    const auto& events = doc["journal"]["events"];
    // The first drag's release: dropping every event from there on leaves the block standing.
    std::size_t release = 0;
    while (release < events.size() && events[release]["type"] != "buttonUp") ++release;
    ASSERT_LT(release, events.size());

    nlohmann::json cut = doc;
    cut["journal"]["events"] = nlohmann::json(events.begin(), events.begin() + static_cast<long>(release));
    std::ofstream(dir / "cut.json") << cut.dump();
    const ProgramResult lostInput = Replay(dir / "cut.json", {"--headless"});
    EXPECT_EQ(lostInput.exitCode, 1);
    EXPECT_NE(LineStartingWith(lostInput.out, "replay: the run diverged at frame "), "") << lostInput.out;
    EXPECT_EQ(LineStartingWith(lostInput.out, "completed: "), "");

    // The same input on a changed level (a wider board): the scene differs from the first frame.
    WriteLevel(7);
    const ProgramResult changedLevel = Replay(file, {});
    EXPECT_EQ(changedLevel.exitCode, 1);
    EXPECT_NE(LineStartingWith(changedLevel.out, "replay: the run diverged at frame 10:"), "")
        << changedLevel.out;
}

// Every checkpoint is compared, not only the first or the last: a recording whose state is
// changed at one checkpoint in the middle is caught there, and the line names that frame.
TEST_F(RecordReplay, ADivergenceAtAnyCheckpointIsReportedAtItsOwnFrame) {
    const fs::path file = dir / "run.json";
    ASSERT_EQ(Record(file, {"--headless", "--window", "480x270"}).exitCode, 0);
    const nlohmann::json doc = nlohmann::json::parse(ReadFile(file));
    const auto& marks = doc["checkpoints"];
    ASSERT_GT(marks.size(), 6u);
    for (const std::size_t k : {std::size_t{1}, marks.size() / 2, marks.size() - 2}) {
        nlohmann::json tampered = doc;
        std::string& state = tampered["checkpoints"][k][1].get_ref<std::string&>();
        state[0] = state[0] == '0' ? '1' : '0';
        std::ofstream(dir / "tampered.json") << tampered.dump();
        const ProgramResult r = Replay(dir / "tampered.json", {"--headless"});
        const std::string frame = std::to_string(marks[k][0].get<std::int64_t>());
        EXPECT_EQ(r.exitCode, 1) << "checkpoint " << k;
        EXPECT_NE(LineStartingWith(r.out, "replay: the run diverged at frame " + frame + ":"), "")
            << "checkpoint " << k << " at frame " << frame << ":\n"
            << r.out;
    }
}

// A recording keeps the time step it was made with: --fixed-dt is not replaced by the usual
// 1/60 s, and the replay runs at the recorded step to the same end.
TEST_F(RecordReplay, ARecordingKeepsAGivenTimeStep) {
    const fs::path usual = dir / "usual.json", coarse = dir / "coarse.json";
    ASSERT_EQ(Record(usual, {"--headless", "--window", "480x270"}).exitCode, 0);
    fs::remove_all(dir / "prefs");
    const ProgramResult recorded =
        Record(coarse, {"--headless", "--window", "480x270", "--fixed-dt", "0.04"});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    const nlohmann::json usualDoc = nlohmann::json::parse(ReadFile(usual));
    const nlohmann::json coarseDoc = nlohmann::json::parse(ReadFile(coarse));
    EXPECT_FLOAT_EQ(coarseDoc["fixedDt"].get<float>(), 0.04f);
    EXPECT_LT(coarseDoc["frames"].get<int>(), usualDoc["frames"].get<int>())
        << "the same play-through at 25 frames a second takes fewer frames than at 60";
    const ProgramResult replayed = Replay(coarse, {"--headless"});
    EXPECT_EQ(replayed.exitCode, 0) << replayed.out << replayed.err;
    EXPECT_EQ(LineStartingWith(replayed.out, "replay: "),
              "replay: " + std::to_string(coarseDoc["frames"].get<int>()) + " frames as recorded, " +
                  LineStartingWith(recorded.out, "completed: "));
}

// Numbers of the wrong kind or past their type's range are refused as a broken file, not
// converted (a float past an int's range has no defined conversion).
TEST(RecordingFile, NumbersOutOfTheirRangeAreRefused) {
    app::Recording made;
    made.frames = 20;
    const nlohmann::json good = nlohmann::json::parse(made.ToJson());
    std::string error;
    ASSERT_TRUE(app::Recording::FromJson(good.dump(), error)) << error;
    const std::vector<std::pair<const char*, nlohmann::json>> cases = {
        {"height", 7e20},    {"width", 4294968576LL}, {"width", 1280.5}, {"level", 3000000000LL},
        {"seed", -1},        {"frames", 1e19},        {"version", 1e30}, {"fixedDt", 1e300},
        {"fixedDt", -1e300}, {"frames", -5},
    };
    for (const auto& [member, value] : cases) {
        nlohmann::json bad = good;
        bad[member] = value;
        error.clear();
        EXPECT_FALSE(app::Recording::FromJson(bad.dump(), error)) << member << " = " << value.dump();
        EXPECT_FALSE(error.empty()) << member;
    }
    nlohmann::json badMark = good;
    badMark["checkpoints"] = nlohmann::json::array({nlohmann::json::array({1e30, "00"})});
    EXPECT_FALSE(app::Recording::FromJson(badMark.dump(), error));
}

TEST_F(RecordReplay, AnEventPastTheEndOfTheRunIsRefusedByEitherBackend) {
    const fs::path file = dir / "run.json";
    ASSERT_EQ(Record(file, {"--headless", "--window", "480x270"}).exitCode, 0);
    nlohmann::json doc = nlohmann::json::parse(ReadFile(file));
    const std::int64_t frames = doc["frames"].get<std::int64_t>();
    // The last event moved to one frame past the window's closing, and to a million frames on.
    for (const std::int64_t frame : {frames + 2, std::int64_t{1'000'000}}) {
        doc["journal"]["events"].back()["frame"] = frame;
        std::ofstream(dir / "far.json") << doc.dump();
        for (const bool inWindow : {false, true}) {
            SCOPED_TRACE(std::to_string(frame) + (inWindow ? " in the window" : " headless"));
            const ProgramResult r =
                Replay(dir / "far.json",
                       inWindow ? std::vector<std::string>{} : std::vector<std::string>{"--headless"});
            EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
            EXPECT_NE(r.err.find("is not a usable recording: an input event at frame " +
                                 std::to_string(frame) + " is past the end of the run"),
                      std::string::npos)
                << r.err;
            EXPECT_EQ(LineStartingWith(r.out, "replay: "), "");
        }
    }
}

TEST_F(RecordReplay, TemporaryPreferenceFoldersCannotBeHijackedByAPlantedLink) {
    const fs::path file = dir / "run.json";
    ASSERT_EQ(Record(file, {"--headless", "--window", "480x270"}).exitCode, 0);
    // Another user's links, planted where a run would put its folder if the name were guessable
    // from the process id, point at a victim's folder.
    const fs::path tmp = dir / "tmp", victim = dir / "victim";
    fs::create_directories(tmp);
    fs::create_directories(victim);
    std::ofstream(victim / "prefs.json") << "the victim's own file";
    const auto plant = [&] {
        for (const char* prefix : {"tumbrix-headless-", "tumbrix-replay-", "tumbrix-prefs"}) {
            const std::string name =
                prefix + (prefix[std::strlen(prefix) - 1] == '-' ? std::to_string(::getpid()) : "");
            if (::symlink(victim.c_str(), (tmp / name).c_str()) != 0) _exit(126);
        }
    };
    const std::vector<std::pair<std::string, std::string>> env = {{"TMPDIR", tmp.string()}};
    const std::vector<std::vector<std::string>> runs = {
        {"--headless", "--set", "Easy", "--level", "0", "--autoplay", "--resources",
         (dir / "Resources").string()},
        {"--headless", "--replay", file.string(), "--resources", (dir / "Resources").string()},
    };
    for (const auto& args : runs) {
        SCOPED_TRACE(args[1]);
        const ProgramResult r = RunProgram(kProgram, args, env, plant);
        EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
        EXPECT_EQ(ReadFile(victim / "prefs.json"), "the victim's own file");
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(victim))
            left.push_back(entry.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{"prefs.json"});
        // The run's own folder is gone; only the links are left.
        for (const auto& entry : fs::directory_iterator(tmp)) {
            EXPECT_TRUE(entry.is_symlink()) << entry.path();
            if (entry.is_symlink()) fs::remove(entry.path());
        }
    }
}

// A recording of an editor session that saves (Ctrl+S) replays without writing a level where the
// author's levels lie (Assets/Resources below the working folder) or the player's own: the replay
// saves into its private folder, which goes with it.
TEST_F(RecordReplay, AReplayedEditorSessionSavesNoLevelOverTheAuthorsOrThePlayersOwn) {
    const fs::path work = dir / "work", data = dir / "data";
    for (const char* set : {"0-BeforeMap", "1-Easy", "2-Normal", "3-Hard", "4-VeryHard"})
        fs::create_directories(work / "Assets/Resources" / set);
    fs::create_directories(data / "tumbrix/levels");
    const fs::path file = dir / "save.json";
    std::ofstream(file)
        << R"({"format":"tumbrix-recording","version":1,"checkpoints":[],"completed":"",)"
        << R"("fixedDt":0.0166666675,"frames":40,"width":1280,"height":720,"level":0,)"
        << R"("set":"Easy","scene":"MapEditor","seed":1,"touch":false,"prefs":null,)"
        << R"("journal":{"format":"tumbrix-input-journal","version":1,"events":[)"
        << R"({"frame":10,"type":"keyDown","key":"left ctrl"},{"frame":11,"type":"keyDown","key":"s"},)"
        << R"({"frame":12,"type":"keyUp","key":"s"},{"frame":13,"type":"keyUp","key":"left ctrl"}]}})";
    const std::string workFolder = work.string();
    const ProgramResult r = RunProgram(kProgram, {"--headless", "--replay", file.string()},
                                       {{"XDG_DATA_HOME", data.string()}}, [&] {
                                           if (::chdir(workFolder.c_str()) != 0) _exit(126);
                                       });
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("Saved "), std::string::npos)
        << "the session's save is replayed: " << r.out << r.err;
    std::vector<std::string> written;
    for (const fs::path& folder : {work, data})
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file()) written.push_back(entry.path().string());
    EXPECT_TRUE(written.empty()) << written.front();
}

TEST_F(RecordReplay, ARecordingIsCheckedAtTheStartAndWrittenWhenTheRunIsStopped) {
    const ProgramResult nowhere = RunProgram(
        kProgram, {"--headless", "--record", (dir / "no/such/folder/run.json").string(), "--frames", "5"});
    EXPECT_EQ(nowhere.exitCode, 1);
    EXPECT_EQ(nowhere.ErrLinesStartingWith("tumbrix: cannot write the recording ").size(), 1u) << nowhere.err;
    EXPECT_TRUE(nowhere.ErrLinesStartingWith("scene:").empty()) << "refused before the run";

    for (const int signal : {SIGINT, SIGTERM}) {
        for (const bool headless : {true, false}) {
            SCOPED_TRACE(std::to_string(signal) + (headless ? " headless" : " window"));
            const fs::path file = dir / "stopped.json";
            fs::remove(file);
            // A helper process waits for the run to write its start, then stops it as Ctrl+C or a
            // kill would.
            const auto stopper = [&] {
                const pid_t run = ::getpid();
                if (::fork() != 0) return;
                for (int tries = 0; tries < 6000; ++tries) {
                    std::error_code ec;
                    if (fs::file_size(file, ec) > 0 && !ec) break;
                    ::usleep(10'000);
                }
                ::usleep(200'000);  // a few frames in
                ::kill(run, signal);
                _exit(0);
            };
            std::vector<std::string> args = {
                "--record", file.string(), "--scene",     "MainMenu",
                "--frames", "10000000",    "--resources", (dir / "Resources").string(),
                "--window", "480x270"};
            if (headless) args.insert(args.begin(), "--headless");
            const ProgramResult r = RunProgram(kProgram, args, kOffscreen, stopper);
            EXPECT_EQ(r.exitCode, 128 + signal) << r.err;
            EXPECT_EQ(r.ErrLinesStartingWith("tumbrix: stopped by signal").size(), 1u) << r.err;
            const ProgramResult replayed = Replay(file, {"--headless"});
            EXPECT_EQ(replayed.exitCode, 0) << replayed.out << replayed.err;
            EXPECT_NE(LineStartingWith(replayed.out, "replay: "), "") << replayed.out;
        }
    }
}

TEST_F(RecordReplay, UnusableRecordingsAndClashingOptionsAreRefused) {
    std::ofstream(dir / "junk.json") << "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[";
    std::ofstream(dir / "other.json") << R"({"format":"tumbrix-input-journal","version":1,"events":[]})";
    for (const std::string name : {"junk.json", "other.json", "missing.json"}) {
        const ProgramResult r = Replay(dir / name, {"--headless"});
        EXPECT_EQ(r.exitCode, 1) << name;
        EXPECT_NE(r.err.find("tumbrix: "), std::string::npos) << name << ": " << r.err;
    }
    const std::vector<std::vector<std::string_view>> clashes = {{"--replay", "a", "--record", "b"},
                                                                {"--replay", "a", "--autoplay"},
                                                                {"--replay", "a", "--level", "3"},
                                                                {"--replay", "a", "--fixed-dt", "0.1"},
                                                                {"--record", ""}};
    for (const auto& args : clashes)
        EXPECT_FALSE(app::ParseOptions(args).ok()) << args.front() << " " << args[2];
}

}  // namespace
}  // namespace tumbrix
