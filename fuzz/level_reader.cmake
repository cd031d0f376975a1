# fuzz_level_reader: libFuzzer on the level-text reader (fuzz/level_reader.cpp), seeds in
# fuzz/corpus/level_reader/. Built only in the fuzz preset (clang, TUMBRIX_FUZZ=ON).
add_executable(fuzz_level_reader ${CMAKE_CURRENT_LIST_DIR}/level_reader.cpp)
# The libraries are instrumented by the fuzz build (cmake/Tumbrix.cmake); the target adds
# libFuzzer's main on top of the sanitizers.
target_compile_options(fuzz_level_reader PRIVATE -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer
  -fno-sanitize-recover=undefined)
target_link_options(fuzz_level_reader PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_libraries(fuzz_level_reader PRIVATE tumbrix_levels tumbrix_core tumbrix_warnings)
target_include_directories(fuzz_level_reader PRIVATE ${PROJECT_SOURCE_DIR})
set_target_properties(fuzz_level_reader PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
add_dependencies(fuzz_all fuzz_level_reader)
