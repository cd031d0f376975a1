# Puzzle core benchmarks (tumbrix_bench_core): the solution search against the literal
# enumeration of tests/core/LiteralSearch.h on a fixed set of boards (results checked identical
# first, speed-up as a counter), a 64x64 board with an unreachable goal, and the breadth-first
# shortest route on 256x256 reporting positions per second.
add_executable(tumbrix_bench_core ${CMAKE_CURRENT_LIST_DIR}/core_search.cpp)
target_link_libraries(tumbrix_bench_core PRIVATE tumbrix_core benchmark::benchmark tumbrix_warnings)
