#pragma once
// The light of a scene: one directional light (the sun), a hemisphere fill
// from the sky and the ground, distance fog, and the blob shadows of the
// meshes standing over the shadow plane. The frame renderer reads the first
// active and enabled SceneLighting (by creation); a scene without one is lit
// by the defaults below.
//
// Lit materials take, per vertex with normal n (all colours multiply the material's):
//   fill   the ground fill at n pointing down, the sky fill at n pointing up, mixed between;
//          the sky fill leans by `skyTint` towards the top colour of the background gradient,
//          so the light goes with the sky
//   sun    lightColor * lightIntensity * max(0, n . -lightDirection)
// Fog: from `fogStart` to `fogEnd` (world units of depth along the view) a mesh fades into
// the sky behind it (the background's colour at its place on the screen); with
// fogEnd at or below fogStart there is none.
//
// Shadows: each opaque renderer whose material castsShadow, whose bounds reach
// no lower than just below `shadowPlane` (height y) and rise above it, darkens
// a soft ellipse on the plane under it: its footprint, moved a little along the
// light, `shadowStrength` dark at the centre for a mesh that rests on the plane
// and fading out for one `shadowFadeHeight` above it. They fall on the meshes
// whose top lies at the plane (the track), nowhere else; 0 strength: none.

#include "platform/core/component.h"
#include "platform/core/live_list.h"
#include "platform/core/math.h"

namespace quiver {

class SceneLighting : public Behaviour<SceneLighting> {
public:
    Vec3 lightDirection{0.3f, -0.8f, 0.5f};  // the way the light travels; need not be unit length
    Color lightColor{1.0f, 0.98f, 0.95f, 1};
    float lightIntensity = 0.45f;
    Color skyFill{0.6f, 0.62f, 0.68f, 1};
    Color groundFill{0.42f, 0.4f, 0.42f, 1};
    float skyTint = 0.12f;
    float fogStart = 25;
    float fogEnd = 90;
    float shadowPlane = 0;
    float shadowStrength = 0.55f;
    float shadowFadeHeight = 2.5f;

    // The lighting that draws the frame: the first active one, else the defaults.
    static const SceneLighting& current();

protected:
    void attached() override { LiveList<SceneLighting>::join(this, liveSlot_); }
    void detached() override { LiveList<SceneLighting>::leave(this, liveSlot_); }

private:
    friend class LiveList<SceneLighting>;
    LiveList<SceneLighting>::Slot& liveSlot() { return liveSlot_; }

    LiveList<SceneLighting>::Slot liveSlot_;
};

}  // namespace quiver
