# Writes the service worker (web/sw.js with its placeholders filled) into the
# build's bin/ once the game is linked:
#
#   cmake -DBIN=build-web/bin -DTEMPLATE=web/sw.js -P web/offline.cmake
#
# The version is the first 16 hex digits of a SHA-256 over every served file's
# name and SHA-256, so a change to any of them is a new worker with a new cache.
# The worker is rewritten only when it changes.
set(served index.html manifest.webmanifest icons/icon-192.png icons/icon-512.png quiver.js quiver.wasm quiver.data)
set(digests "")
set(urls "\"./\"")
foreach(file IN LISTS served)
  if(NOT EXISTS "${BIN}/${file}")
    message(FATAL_ERROR "offline: ${BIN}/${file} is missing; the service worker lists every served file")
  endif()
  file(SHA256 "${BIN}/${file}" digest)
  string(APPEND digests "${file} ${digest}\n")
  if(NOT file STREQUAL "index.html")
    string(APPEND urls ", \"${file}\"")
  endif()
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 version)
file(READ "${TEMPLATE}" worker)
string(REPLACE "@QUIVER_BUILD_VERSION@" "${version}" worker "${worker}")
string(REPLACE "@QUIVER_BUILD_FILES@" "${urls}" worker "${worker}")
set(out "${BIN}/sw.js")
if(EXISTS "${out}")
  file(READ "${out}" old)
  if(old STREQUAL worker)
    return()
  endif()
endif()
file(WRITE "${out}" "${worker}")
message(STATUS "offline: service worker for build ${version}")
