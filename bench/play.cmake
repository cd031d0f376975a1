# Play-scene benchmarks (tumbrix_bench_play): the game's own GameScene on a 20 x 20 level: CPU time
# per frame (update, and update plus draw submission on Mesa's software GL), draw calls, heap
# allocations per steady-state frame (target 0), and the time to load and build the level.
add_executable(tumbrix_bench_play ${CMAKE_CURRENT_LIST_DIR}/play_scene.cpp ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp)
target_include_directories(tumbrix_bench_play PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(tumbrix_bench_play PRIVATE tumbrix_scenes tumbrix_play tumbrix_platform_headless
                      tumbrix_platform_sdl_render benchmark::benchmark tumbrix_warnings)
target_compile_definitions(tumbrix_bench_play PRIVATE TUMBRIX_GENERATED_DIR="${CMAKE_BINARY_DIR}/bin/Generated")
add_dependencies(tumbrix_bench_play tumbrix_generated_assets)
# Counting allocations replaces operator new/delete with malloc/free; GCC then warns about free()
# on memory from "new", although both sides are the replacements.
target_compile_options(tumbrix_bench_play PRIVATE -Wno-mismatched-new-delete)

# The daily board asked for beside the frames against grown where it is needed (tumbrix_bench_daily).
add_executable(tumbrix_bench_daily ${CMAKE_CURRENT_LIST_DIR}/play_daily.cpp)
target_include_directories(tumbrix_bench_daily PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(tumbrix_bench_daily PRIVATE tumbrix_play benchmark::benchmark tumbrix_warnings)
