// Routine: a timed sequence written as a C++20 coroutine, started by a component and owned by it.
//   Routine Blink() { for (;;) { Show(); co_await WaitSeconds{0.5f}; Hide(); co_await NextFrame{}; } }
//   handle = StartRoutine(Blink());
// A started routine runs at once, inside the call that starts it, up to its first wait. Waits:
//   WaitSeconds{s}  resumes at step 4 of the first later frame whose time >= (time when the wait
//                   began) + s; a wait never ends in the frame it began, so s <= 0 is one frame.
//   NextFrame{}     resumes at step 4 of the next frame.
//   EndOfFrame{}    resumes at step 7 (after render) of this frame; the next one if begun in step 7.
//   co_await R()    starts R at once (same owner) and resumes as soon as R has finished,
//                   in the same step; if R finishes without waiting the caller goes straight on.
// States: Running, then Finished (ran to its end) or Aborted (stopped; its frame is destroyed and
// the destructors of its locals run). Aborting a routine aborts the whole chain of routines that
// await each other (the one it awaits and the one awaiting it). Waits never allocate.
// Routines are driven only by the runtime (see Runtime.h for the frame order); not thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include "platform/runtime/Coroutine.h"

namespace platform {

class RoutineScheduler;
class Component;

enum class RoutineState : std::uint8_t { Running, Finished, Aborted };

// Names one started routine. Default-constructed: names nothing (state Aborted, stop is a no-op).
struct RoutineHandle {
    std::uint32_t slot = 0;
    std::uint64_t id = 0;
    bool valid() const { return id != 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

struct WaitSeconds {
    float seconds = 0.0f;
};
struct NextFrame {};
struct EndOfFrame {};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct InnerAwaiter {
        Handle inner;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle outer);
        void await_resume() const noexcept {}
    };
    struct TimedAwaiter {
        int kind;
        float seconds;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle self);
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineScheduler* scheduler = nullptr;  // set when started
        std::uint32_t slot = 0;

        // Coroutine frames come from a small per-thread cache of freed frames (a few of each
        // size), so a routine started again and again, like every roll of the block, costs no
        // heap allocation once the first ones have ended.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        [[noreturn]] void unhandled_exception() noexcept;

        TimedAwaiter await_transform(WaitSeconds w) noexcept { return {0, w.seconds}; }
        TimedAwaiter await_transform(NextFrame) noexcept { return {1, 0.0f}; }
        TimedAwaiter await_transform(EndOfFrame) noexcept { return {2, 0.0f}; }
        InnerAwaiter await_transform(Routine&& inner) noexcept { return {inner.Release()}; }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    // A routine that was never started is destroyed here without running.
    ~Routine();

    bool empty() const { return !handle_; }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

}  // namespace platform
