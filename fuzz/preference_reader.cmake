# fuzz_preference_reader: libFuzzer on the preference file's reader with the game's key table
# (fuzz/preference_reader.cpp), seeds in fuzz/corpus/preference_reader/.
add_executable(fuzz_preference_reader ${CMAKE_CURRENT_LIST_DIR}/preference_reader.cpp)
target_compile_options(fuzz_preference_reader PRIVATE -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer
  -fno-sanitize-recover=undefined)
target_link_options(fuzz_preference_reader PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_libraries(fuzz_preference_reader PRIVATE tumbrix_levels_progress tumbrix_platform_store tumbrix_warnings)
target_include_directories(fuzz_preference_reader PRIVATE ${PROJECT_SOURCE_DIR})
set_target_properties(fuzz_preference_reader PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
add_dependencies(fuzz_all fuzz_preference_reader)
