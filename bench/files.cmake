# Reading the game's JSON files (tumbrix_bench_files): a recording by its number of input events
# and the localization table by its number of keys. Both should grow linearly.
add_executable(tumbrix_bench_files ${CMAKE_CURRENT_LIST_DIR}/files_read.cpp)
target_include_directories(tumbrix_bench_files PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(tumbrix_bench_files PRIVATE tumbrix_app_tumbrix tumbrix_platform_ui benchmark::benchmark
                      tumbrix_warnings)
