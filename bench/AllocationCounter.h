// Heap allocation counting for the benchmarks: AllocationCounter.cpp replaces the global
// operator new/delete (with malloc/free) and counts every allocation. Link it into a benchmark
// program, read the count before and after the code measured. Never linked into the game.
#pragma once

#include <cstddef>

namespace tumbrix::bench {

// Allocations made through operator new since the program started.
std::size_t AllocationCount();

// While a trace is open and the environment sets TUMBRIX_ALLOC_TRACE=N, the first N allocations
// (over the whole run) print their call stacks to stderr: how to find who allocates in a frame
// that should not (`addr2line -e PROGRAM` or the symbol names turn the stacks into lines).
class AllocationTrace {
public:
    AllocationTrace();
    ~AllocationTrace();
    AllocationTrace(const AllocationTrace&) = delete;
    AllocationTrace& operator=(const AllocationTrace&) = delete;
};

}  // namespace tumbrix::bench
