# fuzz_input_journal: libFuzzer on the input journal's reader and its replay pump
# (fuzz/input_journal.cpp), seeds in fuzz/corpus/input_journal/. Built only in the fuzz preset.
add_executable(fuzz_input_journal ${CMAKE_CURRENT_LIST_DIR}/input_journal.cpp)
target_compile_options(fuzz_input_journal PRIVATE -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer
  -fno-sanitize-recover=undefined)
target_link_options(fuzz_input_journal PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_libraries(fuzz_input_journal PRIVATE tumbrix_platform_input tumbrix_platform_runtime tumbrix_warnings)
target_include_directories(fuzz_input_journal PRIVATE ${PROJECT_SOURCE_DIR})
set_target_properties(fuzz_input_journal PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
add_dependencies(fuzz_all fuzz_input_journal)
