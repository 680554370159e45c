#pragma once
// The 9-slice borders of sprite files. A sprite drawn Sliced takes its border
// from a file beside its PNG, named after it: ui/panel.png has ui/panel.border.json,
//   {"border": [left, bottom, right, top]}      in the sprite's pixels.
// A sprite without one draws as a simple image. Each file is read once; a
// file that cannot be read as such a border is logged once and ignored.

#include <filesystem>
#include <map>
#include <optional>

#include "platform/render/gl/ui_draw_list.h"

namespace quiver {

class SliceBorders {
public:
    std::optional<SliceBorder> borderOf(const Texture& texture);

    static std::filesystem::path borderFileOf(const std::filesystem::path& png);

private:
    std::map<std::filesystem::path, std::optional<SliceBorder>> known_;
};

}  // namespace quiver
