# The engine's and the puzzle core's unit tests built for wasm and run under node (preset
# `web-tests`): GoogleTest is built here from Debian's sources, and each test program reaches
# the real file system (NODERAWFS), so tests that read the source tree or write temporary
# folders work as on the desktop. Only the folders below: the game layers above them are the
# same C++ and are played in the browser by the phone test.
set(TUMBRIX_WEB_TEST_FOLDERS core platform/runtime platform/input platform/physics platform/store
    platform/resources platform/system platform/audio platform/image)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
add_link_options(-sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
enable_testing()
include(GoogleTest)
