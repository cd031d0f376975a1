// Heap allocation counting for the benchmarks: AllocationCounter.cpp replaces the global
// operator new/delete (with malloc/free) and counts every allocation. Link it into a benchmark
// program, read the count before and after the code measured. Never linked into the game.
#pragma once

#include <cstddef>

namespace tumbrix::bench {

// Allocations made through operator new since the program started.
std::size_t AllocationCount();

}  // namespace tumbrix::bench
