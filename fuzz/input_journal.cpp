// libFuzzer target: arbitrary bytes as an input journal, the events of a recorded run. Reading
// never crashes and a refused text says why in the log; an accepted journal has its frame numbers
// in order, is written back as a text that reads as the same journal, and feeds a replay that
// gives the run each of its events once, in the frame it names.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/input/InputJournal.h"
#include "platform/input/InputState.h"
#include "platform/runtime/Log.h"

namespace {

[[noreturn]] void Broken(const char* what) {
    std::fprintf(stderr, "input journal invariant broken: %s\n", what);
    std::abort();
}

constexpr int kReplayedFrames = 64;  // the replay is followed for the journal's first frames

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string lastLog;
    const platform::ScopedLogSink quiet(
        [&](std::string_view, std::string_view line) { lastLog.assign(line.data(), line.size()); });
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const auto journal = platform::InputJournal::FromJson(text);
    if (!journal) {
        if (lastLog.empty()) Broken("a refused journal gives no log line");
        return 0;
    }
    const auto& entries = journal->entries();
    for (std::size_t i = 1; i < entries.size(); ++i)
        if (entries[i].frame < entries[i - 1].frame) Broken("frame numbers go backwards");
    if (entries.size() > platform::InputJournal::kMaxEntries) Broken("more events than a journal may hold");

    const auto again = platform::InputJournal::FromJson(journal->ToJson());
    if (!again) Broken("a journal written back is refused");
    if (!(*again == *journal)) Broken("a journal written back reads back different");

    // Replayed into a fresh input state that records what it is given: the first frames of the
    // run see exactly the journal's events of those frames (frame 0 is over before a replay
    // starts), in order.
    platform::InputState state;
    platform::InputJournal seen;
    state.SetJournal(&seen);
    platform::InputReplay replay(*journal);
    for (int frame = 0; frame < kReplayedFrames; ++frame) {
        state.BeginFrame();
        replay.Pump(state);
    }
    state.SetJournal(nullptr);
    platform::InputJournal expected;
    for (const platform::JournalEntry& entry : entries)
        if (entry.frame >= 1 && entry.frame <= state.frame()) expected.Record(entry.frame, entry.event);
    if (!(seen == expected)) Broken("the replay's first frames do not see the journal's events");
    if (replay.finished() != (entries.empty() || entries.back().frame <= state.frame()))
        Broken("the replay ends before or after its events");
    return 0;
}
