// The routine scheduler's memory over a long run: starting, finishing and stopping routines
// frame after frame (as the title screen's demo and the panels do for hours) must leave the heap
// no bigger, because the scheduler keeps state for the routines alive, not for every routine ever
// started. This program replaces the global operator new/delete to track the live heap bytes.
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "platform/runtime/Component.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/RoutineScheduler.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace {
std::atomic<long long> g_liveBytes{0};
}  // namespace

void* operator new(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    g_liveBytes.fetch_add(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
    return p;
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    if (p == nullptr) return;
    g_liveBytes.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
    std::free(p);
}
void operator delete[](void* p) noexcept {
    operator delete(p);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace platform::test {
namespace {

class Host : public Component {};

Routine Forever() {
    for (;;) co_await NextFrame{};
}

Routine OneFrame() {
    co_await NextFrame{};
}

Routine Nested() {
    co_await OneFrame();
}

TEST(RoutineMemory, ManyRoutinesOverALongRunLeaveTheHeapNoBigger) {
    Runtime runtime;
    Host* host = runtime.CreateObject("host")->AddComponent<Host>();
    host->StartRoutine(Forever());  // one that lives for the whole run, like the goal marker's fade
    RoutineHandle last{};
    RoutineHandle stopped{};
    // Each frame: eight routines that end on their own (two through an inner one) and one stopped.
    const auto run = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            for (int i = 0; i < 6; ++i) last = host->StartRoutine(OneFrame());
            host->StartRoutine(Nested());
            stopped = host->StartRoutine(Forever());
            host->StopRoutine(stopped);
            runtime.RunFrame(1.0f / 60.0f);
        }
    };
    run(200);  // every slot and wait list has reached its size
    const long long warm = g_liveBytes.load();
    const std::size_t slots = runtime.routines().slotCount();

    run(100000);  // 900,000 routines more
    const long long after = g_liveBytes.load();
    EXPECT_EQ(after, warm) << "the heap grew by " << (after - warm) << " bytes";
    EXPECT_EQ(runtime.routines().slotCount(), slots);
    EXPECT_LE(slots, 12u) << "no more slots than routines alive at one time";
    EXPECT_EQ(runtime.routines().runningCount(), 1u);  // the one that runs forever

    // The newest ends are still told apart exactly.
    EXPECT_EQ(host->RoutineStateOf(last), RoutineState::Finished);
    EXPECT_EQ(host->RoutineStateOf(stopped), RoutineState::Aborted);
}

}  // namespace
}  // namespace platform::test
