# fuzz_recording: libFuzzer on the recordings `tumbrix --replay` reads and the replay's set-up
# (fuzz/recording.cpp), seeds in fuzz/corpus/recording/. Built only in the fuzz preset.
add_executable(fuzz_recording ${CMAKE_CURRENT_LIST_DIR}/recording.cpp)
target_compile_options(fuzz_recording PRIVATE -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer
  -fno-sanitize-recover=undefined)
target_link_options(fuzz_recording PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_libraries(fuzz_recording PRIVATE tumbrix_app_tumbrix tumbrix_platform_headless tumbrix_warnings)
target_include_directories(fuzz_recording PRIVATE ${PROJECT_SOURCE_DIR})
set_target_properties(fuzz_recording PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
add_dependencies(fuzz_all fuzz_recording)
