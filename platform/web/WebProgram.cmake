# The browser build of `tumbrix` (included from app/tumbrix under the `web` preset): the page's
# folder, build/web/site, holds everything a static host serves:
#   index.html, tumbrix.js, tumbrix.wasm   the page and the game
#   tumbrix.data                           Resources and Generated, loaded into /game before start
#   manifest.webmanifest, icons/, sw.js    the installable app and its offline copy
# The generated assets come from the desktop build's stage (TUMBRIX_NATIVE_STAGE/Generated):
# the packed atlas without its loose pictures, textures, sound effects (WAV), music as Ogg and
# the cut text fonts.
set(site ${CMAKE_BINARY_DIR}/site)
set(stage ${CMAKE_BINARY_DIR}/stage)
set(native ${TUMBRIX_NATIVE_STAGE}/Generated)
set(page ${PROJECT_SOURCE_DIR}/platform/web/page)

add_executable(tumbrix ${PROJECT_SOURCE_DIR}/app/tumbrix/WebMain.cpp)
target_link_libraries(tumbrix PRIVATE tumbrix_app_tumbrix tumbrix_scenes tumbrix_play tumbrix_levels
                                      tumbrix_platform_web tumbrix_platform_resources tumbrix_platform_ui
                                      tumbrix_warnings)
target_include_directories(tumbrix PRIVATE ${PROJECT_SOURCE_DIR})
set_target_properties(tumbrix PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site} SUFFIX ".js")
target_link_options(tumbrix PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=1048576
  -sFORCE_FILESYSTEM=1 -sEXPORTED_RUNTIME_METHODS=FS
  "SHELL:--preload-file ${stage}/Resources@/game/Resources"
  "SHELL:--preload-file ${stage}/Generated@/game/Generated")

# Run on every build; it copies only when the desktop build's assets changed, and the program is
# linked again (which packs tumbrix.data) only then.
add_custom_target(tumbrix_web_stage
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DNATIVE=${native} -DSTAGE=${stage}
          -P ${PROJECT_SOURCE_DIR}/platform/web/StageData.cmake
  BYPRODUCTS ${stage}/stamp
  COMMENT "Staging the web build's data from ${native}")
add_dependencies(tumbrix tumbrix_web_stage)
set_property(TARGET tumbrix APPEND PROPERTY LINK_DEPENDS ${stage}/stamp)

# The page, its manifest and service worker, with every file's name and the build's hash.
add_custom_command(TARGET tumbrix POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DPAGE=${page} -DSITE=${site} -DNATIVE=${native}
          -P ${PROJECT_SOURCE_DIR}/platform/web/MakeSite.cmake
  COMMENT "Writing the page, manifest and service worker into ${site}")

# The same program for node, where it runs headless only (--headless, --replay): a recording
# made by the desktop build replays here to the same state digests. It reads the real file
# system, so it takes --resources and --prefs as the desktop program does.
add_executable(tumbrix-node ${PROJECT_SOURCE_DIR}/app/tumbrix/WebMain.cpp)
target_link_libraries(tumbrix-node PRIVATE tumbrix_app_tumbrix tumbrix_scenes tumbrix_play tumbrix_levels
                                           tumbrix_platform_web tumbrix_platform_resources tumbrix_platform_ui
                                           tumbrix_warnings)
target_include_directories(tumbrix-node PRIVATE ${PROJECT_SOURCE_DIR})
set_target_properties(tumbrix-node PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/node SUFFIX ".js")
target_link_options(tumbrix-node PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1
                                         -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=1048576)

# The benchmark build of the page (not built by default: `--target tumbrix-bench`), in
# build/web/bench-site: the same game with each frame's main-thread time and heap allocations
# kept for bench/web_frame.mjs. The players' page never counts.
add_executable(tumbrix-bench EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/app/tumbrix/WebMain.cpp
                                              ${PROJECT_SOURCE_DIR}/bench/AllocationCounter.cpp)
target_compile_definitions(tumbrix-bench PRIVATE TUMBRIX_WEB_FRAME_PROBE)
target_link_libraries(tumbrix-bench PRIVATE tumbrix_app_tumbrix tumbrix_scenes tumbrix_play tumbrix_levels
                                            tumbrix_platform_web tumbrix_platform_resources tumbrix_platform_ui
                                            tumbrix_warnings)
target_include_directories(tumbrix-bench PRIVATE ${PROJECT_SOURCE_DIR})
set_target_properties(tumbrix-bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench-site
                                               OUTPUT_NAME tumbrix SUFFIX ".js")
get_target_property(page_link_options tumbrix LINK_OPTIONS)
target_link_options(tumbrix-bench PRIVATE ${page_link_options})
add_dependencies(tumbrix-bench tumbrix_web_stage)
add_custom_command(TARGET tumbrix-bench POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DPAGE=${page} -DSITE=${CMAKE_BINARY_DIR}/bench-site -DNATIVE=${native}
          -P ${PROJECT_SOURCE_DIR}/platform/web/MakeSite.cmake)
