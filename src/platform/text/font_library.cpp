/*
 * Answers font requests from two caches, loaded fonts and failed paths, so neither outcome is
 * retried until clear() empties both.
 */
#include "platform/text/font_library.h"

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/resources/resources.h"

namespace quiver {

FontLibrary& FontLibrary::get() { return processWide(&FontLibrary::clear); }

void FontLibrary::clear() {
    // Drops only the library's own references; a caller still holding a shared_ptr keeps its font
    // alive.
    fonts_.clear();
    failed_.clear();
}

std::shared_ptr<const Font> FontLibrary::loadOnce(const std::string& path) {
    if (auto it = fonts_.find(path); it != fonts_.end()) return it->second;
    if (failed_.count(path)) return nullptr;
    try {
        auto font = Font::load(Resources::get().contentRoot() / path);
        fonts_[path] = font;
        return font;
    } catch (const FontError& e) {
        Log::error(std::string("text: ") + e.what());
        // Remembered so later requests skip the load and the log line; exceptions other than
        // FontError propagate and record nothing.
        failed_.insert(path);
        return nullptr;
    }
}

std::shared_ptr<const Font> FontLibrary::font(std::string_view contentPath) {
    if (!contentPath.empty() && contentPath != kDefaultFont)
        if (auto font = loadOnce(std::string(contentPath))) return font;
    return loadOnce(kDefaultFont);
}

}  // namespace quiver
