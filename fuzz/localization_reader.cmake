# fuzz_localization_reader: libFuzzer on the localization table's reader
# (fuzz/localization_reader.cpp), seeds in fuzz/corpus/localization_reader/.
add_executable(fuzz_localization_reader ${CMAKE_CURRENT_LIST_DIR}/localization_reader.cpp)
target_compile_options(fuzz_localization_reader PRIVATE -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer
  -fno-sanitize-recover=undefined)
target_link_options(fuzz_localization_reader PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_libraries(fuzz_localization_reader PRIVATE tumbrix_platform_ui tumbrix_platform_runtime tumbrix_warnings)
target_include_directories(fuzz_localization_reader PRIVATE ${PROJECT_SOURCE_DIR})
set_target_properties(fuzz_localization_reader PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
add_dependencies(fuzz_all fuzz_localization_reader)
