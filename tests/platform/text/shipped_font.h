#pragma once
// The shipped Chinese and English font, read straight from the source tree's content/.

#include <memory>

#include "platform/text/font.h"
#include "platform/text/font_library.h"

namespace quiver::testing {

inline std::shared_ptr<const Font> shippedFont() {
    static auto font = Font::load(std::string(QUIVER_SOURCE_CONTENT_DIR) + "/" + FontLibrary::kDefaultFont);
    return font;
}

}  // namespace quiver::testing
