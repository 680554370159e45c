# Libraries are globbed by folder so that a new source file needs no CMake edit.
# The port is chosen here: game code only sees src/platform interface headers.
#
#   quiver_platform  the engine layer without a port; game code links only this
#   quiver_port_headless  the headless port (backend/headless): a fixed step, scripted touches
#   quiver_replay    the replay harness (src/replay): the replay format, recording, the
#                    replay-fed port, playing a replay and the run's report; the app and the
#                    tests link it, game code never does
#   quiver_port_sdl  the SDL2 port with the GL ES 3 renderer (backend/sdl, render/gl);
#                    linked into the game and the window tests only
#   quiver_port_web  the browser port with the same renderer on WebGL2 (backend/web,
#                    render/gl); the web preset's toolchain (emscripten) picks it
#
# Every port library defines QUIVER_PORT_CODE for what links it; the backend
# headers refuse to compile without it, so game code cannot reach a backend.

find_package(PkgConfig REQUIRED)
if(EMSCRIPTEN)
  # Debian's stb headers, staged by cmake/web_toolchain.cmake; the web port
  # compiles the implementations that the host gets from libstb.
  add_library(PkgConfig::STB INTERFACE IMPORTED)
  target_include_directories(PkgConfig::STB INTERFACE ${QUIVER_WEB_HOST_HEADERS})
else()
  pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
  find_package(SDL2 CONFIG QUIET)
endif()

file(GLOB_RECURSE QUIVER_SDL_PORT_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/src/platform/backend/sdl/*.cpp ${CMAKE_SOURCE_DIR}/src/platform/render/gl/*.cpp)

set(QUIVER_PORT_DEFAULT headless)
if(SDL2_FOUND AND QUIVER_SDL_PORT_SOURCES)
  set(QUIVER_PORT_DEFAULT sdl)
endif()
if(EMSCRIPTEN)
  set(QUIVER_PORT_DEFAULT web)
endif()
set(QUIVER_PORT ${QUIVER_PORT_DEFAULT} CACHE STRING "Port the game executable uses: headless, sdl or web")
set_property(CACHE QUIVER_PORT PROPERTY STRINGS headless sdl web)

file(GLOB_RECURSE QUIVER_PLATFORM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/*.cpp)
list(FILTER QUIVER_PLATFORM_SOURCES EXCLUDE REGEX "/backend/|/render/gl/")
list(FILTER QUIVER_PLATFORM_SOURCES EXCLUDE REGEX "/host/jni/")

add_library(quiver_platform STATIC ${QUIVER_PLATFORM_SOURCES})
target_include_directories(quiver_platform PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(quiver_platform PUBLIC nlohmann_json::nlohmann_json PkgConfig::STB)
target_compile_definitions(quiver_platform PUBLIC QUIVER_SOURCE_CONTENT_DIR="${QUIVER_CONTENT_DIR}")

file(GLOB QUIVER_HEADLESS_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/backend/headless/*.cpp)
add_library(quiver_port_headless STATIC ${QUIVER_HEADLESS_SOURCES})
target_link_libraries(quiver_port_headless PUBLIC quiver_platform)
target_compile_definitions(quiver_port_headless PUBLIC QUIVER_PORT_CODE=1)

# The JNI host bridge needs a JDK's jni.h (Debian default-jdk-headless); it is
# built only when one is found and linked only by what uses it (the JVM test).
find_package(JNI COMPONENTS JVM)
if(JNI_FOUND)
  file(GLOB QUIVER_JNI_HOST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/host/jni/*.cpp)
  add_library(quiver_host_jni STATIC ${QUIVER_JNI_HOST_SOURCES})
  target_include_directories(quiver_host_jni PUBLIC ${JNI_INCLUDE_DIRS})
  target_link_libraries(quiver_host_jni PUBLIC quiver_platform)
endif()

# The SDL port loads every GL entry point through SDL_GL_GetProcAddress, so it
# needs the GL ES 3 headers but links no GL library.
set(QUIVER_PORT_LIBRARY quiver_port_headless)
if(QUIVER_PORT STREQUAL "sdl")
  if(NOT SDL2_FOUND)
    message(FATAL_ERROR "QUIVER_PORT=sdl needs SDL2 (Debian libsdl2-dev; scripts/setup installs it)")
  endif()
  add_library(quiver_port_sdl STATIC ${QUIVER_SDL_PORT_SOURCES})
  target_link_libraries(quiver_port_sdl PUBLIC quiver_port_headless SDL2::SDL2)
  target_compile_definitions(quiver_port_sdl PUBLIC QUIVER_WITH_SDL_PORT=1 QUIVER_PORT_CODE=1)
  set(QUIVER_PORT_LIBRARY quiver_port_sdl)
endif()

# The browser port: WebGL2 gives the same GL ES 3 entry points, so the renderer
# is the desktop one. The link writes quiver.js, quiver.wasm and quiver.data
# (content/ packaged at /content) into bin/, beside the page (web/index.html).
if(QUIVER_PORT STREQUAL "web")
  if(NOT EMSCRIPTEN)
    message(FATAL_ERROR "QUIVER_PORT=web needs the emscripten toolchain: cmake --preset web")
  endif()
  file(GLOB_RECURSE QUIVER_WEB_PORT_SOURCES CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/src/platform/backend/web/*.cpp ${CMAKE_SOURCE_DIR}/src/platform/render/gl/*.cpp)
  file(GLOB_RECURSE QUIVER_CONTENT_FILES CONFIGURE_DEPENDS ${QUIVER_CONTENT_DIR}/*)
  set(web_pre_js ${CMAKE_SOURCE_DIR}/src/platform/backend/web/web_storage_pre.js)
  add_library(quiver_port_web STATIC ${QUIVER_WEB_PORT_SOURCES})
  target_link_libraries(quiver_port_web PUBLIC quiver_platform)
  target_compile_definitions(quiver_port_web PUBLIC QUIVER_WITH_WEB_PORT=1 QUIVER_PORT_CODE=1)
  target_link_options(quiver_port_web INTERFACE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
    -lidbfs.js "SHELL:--pre-js ${web_pre_js}" "SHELL:--preload-file ${QUIVER_CONTENT_DIR}@/content"
    -sEXPORTED_RUNTIME_METHODS=UTF8ToString)
  set_property(TARGET quiver_port_web PROPERTY INTERFACE_LINK_DEPENDS ${web_pre_js} ${QUIVER_CONTENT_FILES})
  # The page and what installs it; app/CMakeLists.txt writes the service worker after the link.
  foreach(page_file index.html manifest.webmanifest icons/icon-192.png icons/icon-512.png)
    configure_file(${CMAKE_SOURCE_DIR}/web/${page_file} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${page_file} COPYONLY)
  endforeach()
  set(QUIVER_PORT_LIBRARY quiver_port_web)
endif()

set(QUIVER_GAME_DIRS run presentation localisation host)
set(QUIVER_GAME_SOURCES "")
foreach(dir IN LISTS QUIVER_GAME_DIRS)
  file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
  list(APPEND QUIVER_GAME_SOURCES ${dir_sources})
endforeach()
add_library(quiver_game STATIC ${QUIVER_GAME_SOURCES} ${CMAKE_SOURCE_DIR}/src/game_components.cpp)
target_link_libraries(quiver_game PUBLIC quiver_platform)

file(GLOB QUIVER_REPLAY_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/replay/*.cpp)
add_library(quiver_replay STATIC ${QUIVER_REPLAY_SOURCES})
target_link_libraries(quiver_replay PUBLIC quiver_game quiver_port_headless)

file(GLOB_RECURSE QUIVER_TOOLS_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/tools/*.cpp)
add_library(quiver_tools STATIC ${QUIVER_TOOLS_SOURCES})
target_link_libraries(quiver_tools PUBLIC quiver_game)
if(EMSCRIPTEN)
  set_target_properties(quiver_tools PROPERTIES EXCLUDE_FROM_ALL ON)  # the authors' tools are desktop programs
endif()

# The level solver (src/solve, docs/solver.md): every line of a level played through the replay harness's engine
# run, headless; a desktop tool (it copies its process at each decision point), linked by quiver-solve and the tests.
if(NOT EMSCRIPTEN)
  file(GLOB QUIVER_SOLVE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/solve/*.cpp)
  add_library(quiver_solve STATIC ${QUIVER_SOLVE_SOURCES})
  target_link_libraries(quiver_solve PUBLIC quiver_replay)
endif()
