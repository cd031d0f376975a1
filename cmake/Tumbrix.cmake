# Shared build settings and the two helpers every folder uses:
#   tumbrix_library(<name> <sources...>)      a static library; include paths from the repo root
#   tumbrix_test(<name> SOURCES ... LIBS ...)  a GoogleTest program registered with CTest
#   tumbrix_resources_beside(<target>)        a "Resources" link beside a program -> Assets/Resources

add_library(tumbrix_warnings INTERFACE)
target_compile_options(tumbrix_warnings INTERFACE -Wall -Wextra -Werror)

if(TUMBRIX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The fuzz build instruments every library for libFuzzer's coverage and the sanitizers, so faults
# inside the game's code are found and not only those in a fuzz target's own file.
if(TUMBRIX_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The hardening Debian builds its packages with (dpkg-buildflags with hardening=+all): checked
# buffer functions, stack protector, format checks, position-independent executables and a
# read-only relocation table bound at start. Fortify needs the optimiser, and the sanitizer and
# fuzz builds check memory themselves, so those builds go without (and the browser build, whose
# WebAssembly linker has no ELF relocations to protect).
if(TUMBRIX_HARDENING AND NOT TUMBRIX_SANITIZE AND NOT TUMBRIX_FUZZ AND NOT EMSCRIPTEN
   AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  add_compile_options(-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 -fstack-protector-strong -fstack-clash-protection
                      -Wformat -Werror=format-security)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|amd64")
    add_compile_options(-fcf-protection)
  endif()
  add_link_options(-Wl,-z,relro -Wl,-z,now)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()

function(tumbrix_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE tumbrix_warnings)
endfunction()

# GPU marks a test program that opens SDL video, GL or fonts. Mesa's llvmpipe/EGL and fontconfig
# keep allocations past exit from libraries that are unloaded by then, which LeakSanitizer can
# neither symbolize nor suppress; under the sanitizers those programs run without leak checks
# (address and undefined-behaviour checks stay on). Every other test keeps leak checking.
function(tumbrix_test name)
  cmake_parse_arguments(T "GPU" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main tumbrix_warnings)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set(leaks "")
  if(T_GPU AND TUMBRIX_SANITIZE)
    # One value, not a list: gtest_discover_tests splits list-valued properties.
    set(leaks ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=set:detect_leaks=0:abort_on_error=1")
  endif()
  # The label "gpu" lets a run leave the slow GL programs out (ctest -LE gpu), as the clang
  # build in scripts/test does.
  set(labels "")
  if(T_GPU)
    set(labels LABELS gpu)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TUMBRIX_SOURCE_DIR=${PROJECT_SOURCE_DIR}" ${leaks} ${labels})
endfunction()

# Programs find their packaged resources in a "Resources" folder beside the executable. In the
# build tree that is a symbolic link to the source tree's Assets/Resources, remade after each link
# of the program, so edited level files need no copy step.
function(tumbrix_resources_beside target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E create_symlink ${PROJECT_SOURCE_DIR}/Assets/Resources
            $<TARGET_FILE_DIR:${target}>/Resources
    VERBATIM)
endfunction()
