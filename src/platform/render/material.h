#pragma once
// A material: the shader it is drawn with and its named colour properties.
//
// Materials are shared assets, held through std::shared_ptr: every renderer
// that lists the same pointer draws with the same values, and the frame
// renderer batches by that pointer. A renderer that is tinted on its own gets
// a copy first (see Drawable::materials()).
//
// The shader's property list is not known here, so setting a property adds
// it; reading one that was never set gives transparent black, the value an
// unset shader uniform has.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace quiver {

class Material {
public:
    explicit Material(std::string shaderName = "Flat", std::string materialName = "");

    std::string name;
    std::string shader;

    void setColor(std::string_view property, Color color);
    Color getColor(std::string_view property) const;
    bool hasProperty(std::string_view property) const;
    const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }

    // An independent copy with the same shader and values, named "<name> (Instance)".
    std::shared_ptr<Material> instance() const;

private:
    std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace quiver
