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
//
// How the frame renderer draws a mesh with it:
//   transparent  drawn in the blended pass, after every opaque mesh, nearest last
//                and without writing depth; a "_Color" alpha below 1 does the same
//   lit          shaded by the scene's light and its sky and ground fill; unlit, the
//                colour as it is (fog still applies)
//   castsShadow  an opaque mesh standing on or above the shadow plane casts a soft
//                blob shadow there (see SceneLighting)
//   nearFade     a mesh drawn blended fades out as the eye comes near the middle of
//                its bounds (see NearFade): a pane the camera passes over leaves the view
//                clear instead of covering it

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/core/near_fade.h"

namespace quiver {

class Material {
public:
    explicit Material(std::string shaderName = "Flat", std::string materialName = "");

    std::string name;
    std::string shader;
    bool transparent = false;
    bool lit = true;
    bool castsShadow = true;
    NearFade nearFade;

    void setColor(std::string_view property, Color color);
    Color getColor(std::string_view property) const;
    bool hasProperty(std::string_view property) const;
    const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
    // Drawn in the blended pass: transparent, or a "_Color" that lets some of the scene through.
    bool blended() const;

    // An independent copy with the same shader and values, named "<name> (Instance)".
    std::shared_ptr<Material> instance() const;

private:
    std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace quiver
