#pragma once
// The player's data folder in the browser: /data, an IndexedDB-backed file
// system. The page script (web_storage_pre.js) mounts it and loads what the
// browser kept before main() runs, so the settings store opens on the
// player's file as on any other port.
//
// A write lasts only once the folder has been copied back to IndexedDB:
// persistSettings() makes the settings store start that copy after each of its
// writes. Copies never overlap; a write during one is copied right after it.
// The page can read the state of the copies (Module.quiverStorage).

// Port code only: the targets that link a port library define QUIVER_PORT_CODE.
#ifndef QUIVER_PORT_CODE
#error "a backend header is port code: game and engine code reach the port through platform/engine/port.h"
#endif

namespace quiver {

class WebStorage {
public:
    static constexpr const char* kDataDir = "/data";

    // Settings::setAfterWrite(flush).
    static void persistSettings();
    // Starts copying the data folder to IndexedDB.
    static void flush();
    // False when the browser offered no IndexedDB: the folder lives in memory only.
    static bool persistent();
};

}  // namespace quiver
