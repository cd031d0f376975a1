# Renderer benchmarks (tumbrix_bench_render): one frame of a board scene (500 cubes, water, 20
# labels, 4 sprites) at 1280x720 on Mesa's software GL through SDL's offscreen driver: CPU time of
# our update and draw submission, draw calls, heap allocations per steady-state frame (target 0).
add_executable(tumbrix_bench_render ${CMAKE_CURRENT_LIST_DIR}/render_frame.cpp ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp)
target_include_directories(tumbrix_bench_render PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(tumbrix_bench_render PRIVATE tumbrix_platform_sdl_render tumbrix_platform_ui
                      benchmark::benchmark tumbrix_warnings)
# The program replaces the global operator new/delete with malloc/free to count allocations;
# GCC then sees free() on memory from "new" and warns, although both sides are the replacements.
target_compile_options(tumbrix_bench_render PRIVATE -Wno-mismatched-new-delete)
