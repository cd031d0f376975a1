// The routine scheduler: slots, wait lists, the trampoline that drives coroutines and the abort
// path. Every resumption goes through Drive(), so no coroutine frame is ever destroyed while it
// is on the call stack: a routine aborted while it runs is destroyed when it next suspends.
#include "platform/runtime/RoutineScheduler.h"

#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <utility>

#include "platform/runtime/Assert.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace platform {

namespace {
// Summing float frame steps rounds; a deadline missed by less than this still counts as reached
// (24 frames of 1/30 s reach 0.8 s).
constexpr double kDeadlineSlack = 1e-5;
}  // namespace

// ---------------------------------------------------------------- coroutine frames

namespace {

// Freed frames kept for reuse, by size rounded up to 64 bytes; at most kFramesKept of each, so
// the cache stays a few kilobytes however many routines ever ran. Each thread has its own (the
// runtime drives routines on one thread, but a frame is freed where it was made).
constexpr std::size_t kFrameGrain = 64;
constexpr std::size_t kFrameClasses = 64;  // frames up to 4 kB are kept
constexpr int kFramesKept = 16;

// The address sanitizer must see every frame freed for real, so it can report a use after free.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepFrames = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kKeepFrames = false;
#else
constexpr bool kKeepFrames = true;
#endif
#else
constexpr bool kKeepFrames = true;
#endif

struct FreeFrame {
    FreeFrame* next;
};

struct FrameCache {
    FreeFrame* heads[kFrameClasses] = {};
    int counts[kFrameClasses] = {};
    ~FrameCache();
};

thread_local FrameCache t_frames;
thread_local bool t_framesGone = false;  // frames freed after the thread's cache went are freed at once

FrameCache::~FrameCache() {
    t_framesGone = true;
    for (FreeFrame*& head : heads) {
        while (head) ::operator delete(std::exchange(head, head->next));
    }
}

std::size_t FrameClass(std::size_t size) {
    return (size + kFrameGrain - 1) / kFrameGrain - 1;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = FrameClass(size);
    if (!kKeepFrames || c >= kFrameClasses || t_framesGone) return ::operator new(size);
    if (FreeFrame* frame = t_frames.heads[c]) {
        t_frames.heads[c] = frame->next;
        --t_frames.counts[c];
        return frame;
    }
    return ::operator new((c + 1) * kFrameGrain);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t c = FrameClass(size);
    if (!kKeepFrames || c >= kFrameClasses || t_framesGone || t_frames.counts[c] >= kFramesKept) {
        ::operator delete(frame);
        return;
    }
    t_frames.heads[c] = new (frame) FreeFrame{t_frames.heads[c]};
    ++t_frames.counts[c];
}

// ---------------------------------------------------------------- Routine and its awaiters

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::promise_type::unhandled_exception() noexcept {
    Log("Runtime", "a routine ended with an exception; routines must not throw");
    std::abort();
}

void Routine::TimedAwaiter::await_suspend(Handle self) {
    self.promise().scheduler->BeginTimedWait(self.promise().slot, kind, seconds);
}

void Routine::InnerAwaiter::await_suspend(Handle outer) {
    outer.promise().scheduler->BeginInnerWait(outer.promise().slot, inner);
}

// ---------------------------------------------------------------- scheduler

RoutineScheduler::RoutineScheduler(Runtime& runtime) : runtime_(runtime) {}

RoutineScheduler::~RoutineScheduler() {
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].id != 0) Abort(i);
    }
}

std::uint32_t RoutineScheduler::Allocate(Component& owner, Routine::Handle handle) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s = Slot{};
    s.handle = handle;
    s.owner = &owner;
    s.id = nextId_++;
    handle.promise().scheduler = this;
    handle.promise().slot = index;
    ++owner.routineCount_;
    ++running_;
    return index;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!owner.object().activeInHierarchy()) {
        Log("Runtime", "routine not started: object \"" + owner.object().name() + "\" is inactive");
        const std::uint64_t id = nextId_++;
        h.destroy();
        return {kNone, id};  // in no slot: reads Aborted
    }
    const std::uint32_t slot = Allocate(owner, h);
    const RoutineHandle handle{slot, slots_[slot].id};
    Drive(slot);
    return handle;
}

void RoutineScheduler::Drive(std::uint32_t slot) {
    for (;;) {
        const Routine::Handle h = slots_[slot].handle;
        slots_[slot].executing = true;
        slots_[slot].wait = Wait::None;
        h.resume();
        // slots_ may have grown during resume(); this slot stays ours while it was executing.
        Slot& s = slots_[slot];
        s.executing = false;
        if (s.abortRequested) {
            EndSlot(slot, true);
            return;
        }
        if (h.done()) {
            const std::uint32_t waiter = s.waiter;
            EndSlot(slot, false);
            if (waiter == kNone) return;
            slots_[waiter].inner = kNone;
            slot = waiter;  // the awaiting routine goes on at once
            continue;
        }
        if (s.wait == Wait::Inner && s.innerNotStarted) {
            s.innerNotStarted = false;
            slot = s.inner;  // start the awaited routine now, inside the same call
            continue;
        }
        return;  // waiting; a wait list holds it
    }
}

void RoutineScheduler::BeginTimedWait(std::uint32_t slot, int kind, float seconds) {
    Slot& s = slots_[slot];
    s.frameBegun = runtime_.time().frameCount();
    const WaitEntry entry{slot, s.id};
    switch (kind) {
        case 0:
            TUMBRIX_ASSERT(!std::isnan(seconds), "WaitSeconds needs a number of seconds, not NaN");
            s.wait = Wait::Seconds;
            s.due = runtime_.time().timeAsDouble() + (seconds > 0.0f ? seconds : 0.0f);
            frameWaits_.push_back(entry);
            break;
        case 1:
            s.wait = Wait::Frame;
            frameWaits_.push_back(entry);
            break;
        default:
            s.wait = Wait::EndOfFrame;
            endOfFrameWaits_.push_back(entry);
            break;
    }
}

void RoutineScheduler::BeginInnerWait(std::uint32_t outerSlot, Routine::Handle inner) {
    Component& owner = *slots_[outerSlot].owner;
    const std::uint32_t innerSlot = Allocate(owner, inner);
    Slot& outer = slots_[outerSlot];
    outer.wait = Wait::Inner;
    outer.inner = innerSlot;
    outer.innerNotStarted = true;
    slots_[innerSlot].waiter = outerSlot;
}

bool RoutineScheduler::OwnerHeld(const Slot& s) const {
    return s.owner->object().destroyRequested();
}

void RoutineScheduler::ResumeFrameWaits() {
    scratch_.clear();
    std::swap(scratch_, frameWaits_);
    const double now = runtime_.time().timeAsDouble();
    const std::int64_t frame = runtime_.time().frameCount();
    for (std::size_t i = 0; i < scratch_.size(); ++i) {
        const WaitEntry e = scratch_[i];
        if (!Live(e)) continue;
        const Slot& s = slots_[e.slot];
        if (s.wait != Wait::Seconds && s.wait != Wait::Frame) continue;
        const bool due = frame > s.frameBegun && (s.wait == Wait::Frame || now + kDeadlineSlack >= s.due);
        if (!due || OwnerHeld(s)) {
            frameWaits_.push_back(e);
            continue;
        }
        Drive(e.slot);
    }
    scratch_.clear();
}

void RoutineScheduler::ResumeEndOfFrame() {
    scratch_.clear();
    std::swap(scratch_, endOfFrameWaits_);
    for (std::size_t i = 0; i < scratch_.size(); ++i) {
        const WaitEntry e = scratch_[i];
        if (!Live(e) || slots_[e.slot].wait != Wait::EndOfFrame) continue;
        if (OwnerHeld(slots_[e.slot])) {
            endOfFrameWaits_.push_back(e);
            continue;
        }
        Drive(e.slot);
    }
    scratch_.clear();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    const WaitEntry e{handle.slot, handle.id};
    if (handle.valid() && Live(e) && !slots_[e.slot].abortRequested) Abort(e.slot);
}

void RoutineScheduler::StopAllOf(const Component& owner) {
    if (owner.routineCount_ == 0) return;
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].id != 0 && slots_[i].owner == &owner && !slots_[i].abortRequested) Abort(i);
    }
}

RoutineState RoutineScheduler::StateOf(RoutineHandle handle) const {
    if (!handle.valid() || handle.id >= nextId_) return RoutineState::Aborted;
    if (Live({handle.slot, handle.id})) return RoutineState::Running;
    const auto state = [](bool aborted) { return aborted ? RoutineState::Aborted : RoutineState::Finished; };
    if (handle.slot < slots_.size() && slots_[handle.slot].endedId == handle.id)
        return state(slots_[handle.slot].endedAborted);
    for (const EndRecord& end : recentEnds_)
        if (end.id == handle.id) return state(end.aborted);
    return RoutineState::Aborted;  // ended long ago and its slot reused since: the end state is gone
}

void RoutineScheduler::Abort(std::uint32_t slot) {
    // The chain: the outermost awaiting routine down to the innermost awaited one.
    std::uint32_t top = slot;
    while (slots_[top].waiter != kNone) top = slots_[top].waiter;
    std::uint32_t bottom = top;
    while (slots_[bottom].inner != kNone) bottom = slots_[bottom].inner;
    for (std::uint32_t c = bottom; c != kNone; c = slots_[c].waiter) slots_[c].abortRequested = true;
    // Innermost first, as a stack unwinds. Destroying a frame runs its locals' destructors, which
    // may stop routines themselves: stop as soon as the next link is no longer the one we marked.
    std::uint32_t current = bottom;
    std::uint64_t currentId = slots_[bottom].id;
    while (current != kNone && slots_[current].id == currentId) {
        const std::uint32_t up = slots_[current].waiter;
        const std::uint64_t upId = up != kNone ? slots_[up].id : 0;
        if (!slots_[current].executing) EndSlot(current, true);  // a running one ends in Drive()
        current = up;
        currentId = upId;
    }
}

void RoutineScheduler::EndSlot(std::uint32_t slot, bool aborted) {
    Slot& s = slots_[slot];
    const Routine::Handle h = s.handle;
    Component* owner = s.owner;
    const std::uint64_t id = s.id;
    s = Slot{};
    s.endedId = id;
    s.endedAborted = aborted;
    recentEnds_[nextEnd_] = {id, aborted};
    nextEnd_ = (nextEnd_ + 1) % kRememberedEnds;
    freeSlots_.push_back(slot);
    --owner->routineCount_;
    --running_;
    h.destroy();  // last: destructors of the routine's locals may call back into the scheduler
}

}  // namespace platform
