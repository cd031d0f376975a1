# Level generator benchmarks (tumbrix_bench_levels): the daily level grown for a week of dates,
# the work the game does when the player opens Daily (once per date and run).
add_executable(tumbrix_bench_levels ${CMAKE_CURRENT_LIST_DIR}/levels_daily.cpp)
target_link_libraries(tumbrix_bench_levels PRIVATE tumbrix_tools_levelgen tumbrix_core benchmark::benchmark
  tumbrix_warnings)
target_include_directories(tumbrix_bench_levels PRIVATE ${PROJECT_SOURCE_DIR})

# The player's levels list (tumbrix_bench_player_levels): read in full against the kept list.
add_executable(tumbrix_bench_player_levels ${CMAKE_CURRENT_LIST_DIR}/levels_player_list.cpp)
target_link_libraries(tumbrix_bench_player_levels PRIVATE tumbrix_levels tumbrix_core benchmark::benchmark
  tumbrix_warnings)
target_include_directories(tumbrix_bench_player_levels PRIVATE ${PROJECT_SOURCE_DIR})
