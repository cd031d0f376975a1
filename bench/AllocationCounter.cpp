// The replaced global operator new/delete behind AllocationCount().
#include "bench/AllocationCounter.h"

#if !defined(__EMSCRIPTEN__)
#include <execinfo.h>
#include <unistd.h>
#define TUMBRIX_ALLOC_STACKS 1
#endif

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
// Deletes leave this untouched, so the difference between two readings counts allocations made,
// not blocks still live.
std::atomic<std::size_t> g_allocations{0};
// A count, not a flag, so nested or overlapping traces stay open until the last one ends.
std::atomic<int> g_traceOpen{0};
std::atomic<long> g_traceLeft{-1};  // -1: TUMBRIX_ALLOC_TRACE not read yet
thread_local bool t_tracing = false;

void Trace(std::size_t size) {
    if (g_traceOpen.load(std::memory_order_relaxed) == 0 || t_tracing) return;
    t_tracing = true;  // the stack walk may allocate
    long left = g_traceLeft.load();
    if (left < 0) {
        const char* limit = std::getenv("TUMBRIX_ALLOC_TRACE");
        left = limit ? std::atol(limit) : 0;
        g_traceLeft.store(left);
    }
    if (left > 0 && g_traceLeft.fetch_sub(1) > 0) {
        std::fprintf(stderr, "allocation of %zu bytes:\n", size);
#if TUMBRIX_ALLOC_STACKS  // the browser build has no stack walk: sizes only
        void* frames[40];
        const int depth = backtrace(frames, 40);
        backtrace_symbols_fd(frames, depth, STDERR_FILENO);
#endif
    }
    t_tracing = false;
}
}  // namespace

std::size_t tumbrix::bench::AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}

tumbrix::bench::AllocationTrace::AllocationTrace() {
    g_traceOpen.fetch_add(1);
}
tumbrix::bench::AllocationTrace::~AllocationTrace() {
    g_traceOpen.fetch_sub(1);
}

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    Trace(size);
    // malloc(0) may return null, which would look like exhaustion here.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Forwarding counts an array allocation once.
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    Trace(size);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
// free needs no size, so the sized forms ignore it.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
