/*
 * Stores colours by property name and derives from them whether the material blends.
 */
#include "platform/render/material.h"

namespace quiver {

Material::Material(std::string shaderName, std::string materialName)
    : name(std::move(materialName)), shader(std::move(shaderName)) {}

void Material::setColor(std::string_view property, Color color) {
    // The map's transparent comparison finds a string_view directly; a std::string is built only
    // for a new property.
    auto it = colors_.find(property);
    if (it == colors_.end()) colors_.emplace(std::string(property), color);
    else it->second = color;
}

Color Material::getColor(std::string_view property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color{0, 0, 0, 0} : it->second;
}

bool Material::hasProperty(std::string_view property) const { return colors_.find(property) != colors_.end(); }

bool Material::blended() const {
    if (transparent) return true;
    // Looked up directly because getColor would report alpha 0 for an unset "_Color" and make the
    // material blended.
    auto it = colors_.find("_Color");
    return it != colors_.end() && it->second.a < 1;
}

std::shared_ptr<Material> Material::instance() const {
    auto copy = std::make_shared<Material>(*this);
    copy->name = name + " (Instance)";
    return copy;
}

}  // namespace quiver
