#pragma once
// The fonts that text widgets name, by content path ("fonts/NotoSansSC-Regular.otf"),
// loaded once each from the content folder of the resource store.
//
// An empty name means the default font, the shipped Chinese and English
// subset. A font that cannot be loaded is logged once and the default font
// stands in; when the default itself is missing, font() gives null and text
// is not drawn. Main thread only; emptied on a process reset.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/text/font.h"

namespace quiver {

class FontLibrary {
public:
    static constexpr const char* kDefaultFont = "fonts/NotoSansSC-Regular.otf";

    static FontLibrary& get();

    std::shared_ptr<const Font> font(std::string_view contentPath);
    std::shared_ptr<const Font> defaultFont() { return font(""); }

    void clear();

private:
    friend struct ProcessWideAccess;
    FontLibrary() = default;
    std::shared_ptr<const Font> loadOnce(const std::string& path);

    std::map<std::string, std::shared_ptr<const Font>, std::less<>> fonts_;
    std::set<std::string, std::less<>> failed_;
};

}  // namespace quiver
