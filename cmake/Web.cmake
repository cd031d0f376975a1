# The browser build (emscripten, preset `web`). Debian's emscripten reaches no package of its own
# at build time, so the header-only libraries come from the system's include folder, each
# through a folder of its own (the whole system folder would bring native headers in), and the
# assets the native generators make are taken from the desktop build's stage.
set(TUMBRIX_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${TUMBRIX_WEB_INCLUDE}/libs ${TUMBRIX_WEB_INCLUDE}/stb)
foreach(lib nlohmann glm)
  if(NOT EXISTS ${TUMBRIX_WEB_INCLUDE}/libs/${lib})
    file(CREATE_LINK /usr/include/${lib} ${TUMBRIX_WEB_INCLUDE}/libs/${lib} SYMBOLIC)
  endif()
endforeach()
file(GLOB stb_headers /usr/include/stb/*.h)
foreach(header IN LISTS stb_headers)
  get_filename_component(name ${header} NAME)
  if(NOT EXISTS ${TUMBRIX_WEB_INCLUDE}/stb/${name})
    file(CREATE_LINK ${header} ${TUMBRIX_WEB_INCLUDE}/stb/${name} SYMBOLIC)
  endif()
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${TUMBRIX_WEB_INCLUDE}/libs)
add_library(glm::glm INTERFACE IMPORTED GLOBAL)
target_include_directories(glm::glm SYSTEM INTERFACE ${TUMBRIX_WEB_INCLUDE}/libs)
add_library(tumbrix_stb_code STATIC ${PROJECT_SOURCE_DIR}/platform/web/StbImage.cpp)
target_include_directories(tumbrix_stb_code SYSTEM PUBLIC ${TUMBRIX_WEB_INCLUDE}/stb)
add_library(tumbrix_stb INTERFACE IMPORTED GLOBAL)
target_link_libraries(tumbrix_stb INTERFACE tumbrix_stb_code)

# Where the desktop build put its generated assets (build/default's stage by default).
set(TUMBRIX_NATIVE_STAGE "${PROJECT_SOURCE_DIR}/build/default/bin" CACHE PATH
    "The desktop build's bin folder, whose Generated assets the web build packs")

# The game throws and catches its own errors (a broken level file is reported, not fatal).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
