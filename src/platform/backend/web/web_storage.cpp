/*
 * Forwards to the page's Module.quiverStorage, which must exist before flush() or persistent() is
 * called; after persistSettings(), the settings store calls flush() itself.
 */
#include "platform/backend/web/web_storage.h"

#include <emscripten.h>

#include "platform/core/settings.h"

namespace quiver {

namespace {

EM_JS(void, quiver_web_storage_flush, (), { Module.quiverStorage.flush(); });
EM_JS(int, quiver_web_storage_persistent, (), { return Module.quiverStorage.mounted ? 1 : 0; });

}  // namespace

void WebStorage::persistSettings() { Settings::get().setAfterWrite(&WebStorage::flush); }

void WebStorage::flush() { quiver_web_storage_flush(); }

bool WebStorage::persistent() { return quiver_web_storage_persistent() != 0; }

}  // namespace quiver
