# Start-up benchmarks (tumbrix_bench_startup): launch to the first presented frame of the built
# game (offscreen and, with $DISPLAY, in a window), and the picture work the first frame used to
# wait for against what it waits for now, on this build's Generated folder.
add_executable(tumbrix_bench_startup ${CMAKE_CURRENT_LIST_DIR}/startup.cpp)
target_include_directories(tumbrix_bench_startup PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(tumbrix_bench_startup PRIVATE tumbrix_platform_image benchmark::benchmark tumbrix_warnings)
target_compile_definitions(tumbrix_bench_startup PRIVATE
  TUMBRIX_PROGRAM="$<TARGET_FILE:tumbrix>"
  TUMBRIX_GENERATED_DIR="${CMAKE_BINARY_DIR}/bin/Generated")
add_dependencies(tumbrix_bench_startup tumbrix)
