/*
 * Finds the 9-slice border of a texture by deriving a JSON file name from its path, parsing that
 * file and storing the outcome under the path.
 */
#include "platform/render/gl/slice_borders.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace quiver {

namespace {

std::optional<SliceBorder> readBorder(const std::filesystem::path& file) {
    std::ifstream in(file);
    // A file that does not open is the ordinary sprite without a border, so it passes silently;
    // only one that opens and then fails reaches the log.
    if (!in) return std::nullopt;
    try {
        auto doc = nlohmann::json::parse(in);
        const auto& b = doc.at("border");
        if (!b.is_array() || b.size() != 4) throw std::runtime_error("\"border\" must be [left, bottom, right, top]");
        SliceBorder border{b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
        if (border.left < 0 || border.bottom < 0 || border.right < 0 || border.top < 0)
            throw std::runtime_error("border widths must not be negative");
        return border;
    } catch (const std::exception& e) {
        Log::error("sprite border " + file.string() + " ignored: " + e.what());
        return std::nullopt;
    }
}

}  // namespace

std::filesystem::path SliceBorders::borderFileOf(const std::filesystem::path& png) {
    auto file = png;
    // Swaps the last extension only: panel.v2.png gives panel.v2.border.json.
    return file.replace_extension(".border.json");
}

std::optional<SliceBorder> SliceBorders::borderOf(const Texture& texture) {
    if (texture.path.empty()) return std::nullopt;
    // The new entry starts empty and stays so after a failed read, which is why no later call
    // tries again.
    auto [it, added] = known_.try_emplace(texture.path);
    if (added) it->second = readBorder(borderFileOf(texture.path));
    return it->second;
}

}  // namespace quiver
