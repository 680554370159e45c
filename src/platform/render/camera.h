#pragma once
// The camera that the frame is drawn from: a perspective view from its
// object's world position along the object's forward axis (+z), y up.
//
// The camera brain drives it: when a camera becomes active and enabled while
// the brain has no live output object, the camera's object becomes that
// output, so the live virtual camera moves it every frame. A scene without a
// camera is drawn from the brain's view, or from a fixed default view until
// a virtual camera has been live (see the renderer).

#include "platform/core/component.h"
#include "platform/core/live_list.h"
#include "platform/core/math.h"
#include "platform/render/near_plane.h"

namespace quiver {

class Camera : public Behaviour<Camera> {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 200;
    // Behind everything when the scene has no background gradient; also the fog colour then.
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    void onEnable() override;

    // This camera's near plane where its object stands now, for a screen of `aspect` (width over height).
    NearPlane nearPlane(float aspect) const;

    // The active and enabled camera that draws the frame, when there is one;
    // with several, the one whose object was created first.
    static Camera* main();

protected:
    void attached() override { LiveList<Camera>::join(this, liveSlot_); }
    void detached() override { LiveList<Camera>::leave(this, liveSlot_); }

private:
    friend class LiveList<Camera>;
    LiveList<Camera>::Slot& liveSlot() { return liveSlot_; }

    LiveList<Camera>::Slot liveSlot_;
};

}  // namespace quiver
