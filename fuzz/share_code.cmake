# fuzz_share_code: libFuzzer on the share-code reader and the safe level names
# (fuzz/share_code.cpp), seeds in fuzz/corpus/share_code/. Built only in the fuzz preset.
add_executable(fuzz_share_code ${CMAKE_CURRENT_LIST_DIR}/share_code.cpp)
target_compile_options(fuzz_share_code PRIVATE -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer
  -fno-sanitize-recover=undefined)
target_link_options(fuzz_share_code PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_libraries(fuzz_share_code PRIVATE tumbrix_levels tumbrix_core tumbrix_warnings)
target_include_directories(fuzz_share_code PRIVATE ${PROJECT_SOURCE_DIR})
set_target_properties(fuzz_share_code PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
add_dependencies(fuzz_all fuzz_share_code)
