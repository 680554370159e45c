# Libraries are globbed by folder so that a new source file needs no CMake edit.
# The port is chosen here: game code only sees src/platform interface headers.

set(QUIVER_PORT headless CACHE STRING "Port backend: headless, sdl or web")

file(GLOB_RECURSE QUIVER_PLATFORM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/*.cpp)
list(FILTER QUIVER_PLATFORM_SOURCES EXCLUDE REGEX "/backend/")
file(GLOB QUIVER_HEADLESS_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/backend/headless/*.cpp)

add_library(quiver_platform STATIC ${QUIVER_PLATFORM_SOURCES} ${QUIVER_HEADLESS_SOURCES})
target_include_directories(quiver_platform PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(quiver_platform PUBLIC nlohmann_json::nlohmann_json)
target_compile_definitions(quiver_platform PUBLIC QUIVER_SOURCE_CONTENT_DIR="${QUIVER_CONTENT_DIR}")

set(QUIVER_GAME_DIRS run presentation localisation host)
set(QUIVER_GAME_SOURCES "")
foreach(dir IN LISTS QUIVER_GAME_DIRS)
  file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
  list(APPEND QUIVER_GAME_SOURCES ${dir_sources})
endforeach()
add_library(quiver_game STATIC ${QUIVER_GAME_SOURCES} ${CMAKE_SOURCE_DIR}/src/game_components.cpp)
target_link_libraries(quiver_game PUBLIC quiver_platform)

file(GLOB_RECURSE QUIVER_TOOLS_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/tools/*.cpp)
add_library(quiver_tools STATIC ${QUIVER_TOOLS_SOURCES} ${CMAKE_SOURCE_DIR}/src/tools_anchor.cpp)
target_link_libraries(quiver_tools PUBLIC quiver_game)
