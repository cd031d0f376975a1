// The input journal: the input events of a run with the frame numbers they arrived in, as a
// small JSON document, so a recorded session can be replayed headless as a regression test.
// Relies on nlohmann/json for the text form and InputState's frame numbers. It records nothing
// else (no time, no screen size): replaying into a run with the same fixed time step and screen
// reproduces the input the game saw.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputEvent.h"

namespace platform {

class InputState;

struct JournalEntry {
    std::uint64_t frame = 0;  // InputState::frame() when the event was applied
    InputEvent event;
    bool operator==(const JournalEntry&) const = default;
};

class InputJournal {
public:
    // Entries past this many make a journal text invalid (a safety limit for reading files).
    static constexpr std::size_t kMaxEntries = 1'000'000;

    void Record(std::uint64_t frame, const InputEvent& event);
    const std::vector<JournalEntry>& entries() const { return entries_; }
    void Clear() { entries_.clear(); }

    // {"format":"tumbrix-input-journal","version":1,"events":[{"frame":3,"type":"keyDown",
    // "key":"escape"},...]}: one object per event, fields by event type.
    std::string ToJson() const;
    // Reads ToJson's form. A text that is not such a journal logs one "[Input]" log line naming the
    // problem and gives no journal.
    static std::optional<InputJournal> FromJson(std::string_view text);

    bool operator==(const InputJournal&) const = default;

private:
    std::vector<JournalEntry> entries_;
};

// Feeds a journal back into an InputState: call Pump right after InputState::BeginFrame and
// it applies the entries recorded for that frame number. Entries for frames that already
// passed are skipped. The journal must outlive the replay.
class InputReplay {
public:
    explicit InputReplay(const InputJournal& journal) : journal_(&journal) {}
    void Pump(InputState& state);
    bool finished() const { return next_ >= journal_->entries().size(); }

private:
    const InputJournal* journal_;
    std::size_t next_ = 0;
};

}  // namespace platform
