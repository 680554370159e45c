/*
 * Computes the world-space sphere and its bounds from the object's transform.
 */
#include "platform/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"

namespace quiver {

ColliderShape SphereCollider::worldShape() const {
    const Transform& t = transform();
    Vec3 s = t.lossyScale();
    // Scale (-2, 1, 3) with radius 0.5 gives 3 * 0.5 = 1.5. Absolute values keep the radius
    // positive on mirrored objects.
    float largestScale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    float r = std::fabs(radius_) * largestScale;
    ColliderShape shape;
    shape.isSphere = true;
    shape.centre = t.transformPoint(center());
    shape.radius = r;
    shape.min = shape.centre - Vec3{r, r, r};
    shape.max = shape.centre + Vec3{r, r, r};
    return shape;
}

}  // namespace quiver
