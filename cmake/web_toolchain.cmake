# The browser build's toolchain: Debian's emscripten (offline, with its frozen
# prebuilt cache of system libraries, so nothing downloads or builds there).
#
# On top of emscripten's own toolchain file this
#   - turns C++ exceptions on everywhere (the engine reports errors by throwing);
#   - gives the toolchain's Node scripts Debian's Node modules (NODE_PATH), at
#     configure time and at every link, so a plain `cmake --build` works too;
#   - stages Debian's header-only libraries (nlohmann-json, stb, tinygltf) in
#     <build>/host-headers, a folder that holds nothing else, so the host's
#     /usr/include (glibc's headers) never reaches the wasm compiler.

set(QUIVER_EMSCRIPTEN_ROOT "$ENV{EMSCRIPTEN_ROOT}")
if(NOT QUIVER_EMSCRIPTEN_ROOT)
  set(QUIVER_EMSCRIPTEN_ROOT /usr/share/emscripten)
endif()
if(NOT EXISTS "${QUIVER_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")
  message(FATAL_ERROR "The web build needs emscripten in ${QUIVER_EMSCRIPTEN_ROOT} (Debian emscripten; scripts/setup installs it)")
endif()

set(QUIVER_NODE_PATH /usr/share/nodejs)
set(ENV{NODE_PATH} ${QUIVER_NODE_PATH})
include("${QUIVER_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")

set(CMAKE_C_FLAGS_INIT "-fexceptions")
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=${QUIVER_NODE_PATH})
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=${QUIVER_NODE_PATH})

get_property(quiver_in_try_compile GLOBAL PROPERTY IN_TRY_COMPILE)
if(NOT quiver_in_try_compile)
  set(staged ${CMAKE_BINARY_DIR}/host-headers)
  file(MAKE_DIRECTORY ${staged}/include ${staged}/share/cmake/nlohmann_json)
  foreach(dir nlohmann stb)
    if(NOT EXISTS /usr/include/${dir})
      message(FATAL_ERROR "The web build needs /usr/include/${dir} (scripts/setup installs it)")
    endif()
    file(CREATE_LINK /usr/include/${dir} ${staged}/include/${dir} SYMBOLIC)
  endforeach()
  if(NOT EXISTS /usr/include/tiny_gltf.h)
    message(FATAL_ERROR "The web build needs /usr/include/tiny_gltf.h (scripts/setup installs it)")
  endif()
  file(CREATE_LINK /usr/include/tiny_gltf.h ${staged}/include/tiny_gltf.h SYMBOLIC)
  # nlohmann-json's package files place its headers relative to themselves,
  # so linked copies of them point into the staged folder.
  file(GLOB nlohmann_package_files /usr/share/cmake/nlohmann_json/*.cmake)
  foreach(file IN LISTS nlohmann_package_files)
    get_filename_component(name ${file} NAME)
    file(CREATE_LINK ${file} ${staged}/share/cmake/nlohmann_json/${name} SYMBOLIC)
  endforeach()
  set(nlohmann_json_DIR ${staged}/share/cmake/nlohmann_json CACHE PATH "nlohmann-json's package files, staged for the web build" FORCE)
  set(QUIVER_WEB_HOST_HEADERS ${staged}/include CACHE INTERNAL "Debian's header-only libraries, staged for the web build")
  unset(staged)
endif()
