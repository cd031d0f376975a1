// RoutineScheduler: keeps every started routine of a Runtime in reusable slots, resumes them at
// steps 4 and 7 of the frame and carries out aborts. Game code uses Component's routine calls;
// this header is for the runtime, the backends' diagnostics and tests (state and counts).
// Storage (slots, wait lists) is reused, so a frame in steady state allocates nothing; only
// starting a routine allocates (its coroutine frame, and a slot the first time one is needed).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/runtime/Routine.h"

namespace platform {

class Runtime;
class Component;

class RoutineScheduler {
public:
    explicit RoutineScheduler(Runtime& runtime);
    ~RoutineScheduler();  // aborts whatever still runs
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOf(const Component& owner);
    // Running while it runs; once ended, Finished or Aborted: remembered while its slot is not
    // taken by a newer routine, and in any case for the last kRememberedEnds routines to end.
    // The scheduler keeps no record per routine ever started, so the handle of a routine that
    // ended longer ago than that reads Aborted, like a handle that names nothing.
    RoutineState StateOf(RoutineHandle handle) const;
    static constexpr std::size_t kRememberedEnds = 256;
    std::size_t runningCount() const { return running_; }
    // Slots held: each keeps a running routine or the end state of the last one that ran in it.
    // Never more than the most routines that were running at one time.
    std::size_t slotCount() const { return slots_.size(); }

    // Frame steps, called by Runtime::RunFrame.
    void ResumeFrameWaits();  // step 4
    void ResumeEndOfFrame();  // step 7

    // Called by the awaiters in Routine.cpp.
    void BeginTimedWait(std::uint32_t slot, int kind, float seconds);
    void BeginInnerWait(std::uint32_t outerSlot, Routine::Handle inner);

private:
    enum class Wait : std::uint8_t { None, Seconds, Frame, EndOfFrame, Inner };
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    struct Slot {
        Routine::Handle handle;
        Component* owner = nullptr;
        std::uint64_t id = 0;  // 0: free
        Wait wait = Wait::None;
        double due = 0.0;
        std::int64_t frameBegun = 0;
        std::uint32_t inner = kNone;   // the routine this one awaits
        std::uint32_t waiter = kNone;  // the routine awaiting this one
        bool innerNotStarted = false;
        bool executing = false;
        bool abortRequested = false;
        // The last routine that ended in this slot, and how; kept until the slot is reused.
        std::uint64_t endedId = 0;
        bool endedAborted = false;
    };
    struct WaitEntry {
        std::uint32_t slot;
        std::uint64_t id;
    };

    std::uint32_t Allocate(Component& owner, Routine::Handle handle);
    void Drive(std::uint32_t slot);
    void Abort(std::uint32_t slot);
    void EndSlot(std::uint32_t slot, bool aborted);  // frees the slot, destroys the frame
    bool Live(const WaitEntry& e) const { return e.slot < slots_.size() && slots_[e.slot].id == e.id; }
    bool OwnerHeld(const Slot& s) const;  // owner's object is waiting for destruction

    Runtime& runtime_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<WaitEntry> frameWaits_;
    std::vector<WaitEntry> endOfFrameWaits_;
    std::vector<WaitEntry> scratch_;
    struct EndRecord {
        std::uint64_t id = 0;
        bool aborted = false;
    };
    std::array<EndRecord, kRememberedEnds> recentEnds_{};  // a ring, oldest overwritten first
    std::size_t nextEnd_ = 0;
    std::uint64_t nextId_ = 1;
    std::size_t running_ = 0;
};

}  // namespace platform
