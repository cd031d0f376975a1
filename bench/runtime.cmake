# Runtime benchmarks (tumbrix_bench_runtime): the cost of one frame with 1,000 updating objects
# and 100 waiting routines, and heap allocations per steady-state frame (target 0).
add_executable(tumbrix_bench_runtime ${CMAKE_CURRENT_LIST_DIR}/runtime_frame.cpp ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp)
target_include_directories(tumbrix_bench_runtime PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(tumbrix_bench_runtime PRIVATE tumbrix_platform_runtime benchmark::benchmark
                      tumbrix_warnings)
# The program replaces the global operator new/delete with malloc/free to count allocations;
# GCC then sees free() on memory from "new" and warns, although both sides are the replacements.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(tumbrix_bench_runtime PRIVATE -Wno-mismatched-new-delete)
endif()
