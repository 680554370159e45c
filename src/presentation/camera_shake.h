#pragma once
// A camera extension that shakes its rig after a hit: at the noise stage it
// adds to the state's correction (never to the rig's raw position, so the
// follow and its damping are untouched) an offset that fades out over the
// shake's seconds.
//
// One shake serves every rig (kick), so a blend between two rigs shakes as
// one, and it is timed in game time from its start, however many rigs read it.
// The offset is a fixed wobble of the shake's age, never a random draw: a
// replay sees the same frames.

#include "platform/camera/camera_extension.h"
#include "platform/core/math.h"
#include "platform/core/process_state.h"

namespace quiver {

// The shake going on: its size, its length and when (game time) it began.
struct Shake {
    float amplitude = 0;
    float seconds = 0;
    double startedAt = 0;
};

class CameraShake : public CameraExtensionBehaviour<CameraShake> {
public:
    float frequency = 24;  // wobbles a second

    void postPipelineStage(VirtualCamera& camera, CameraStage stage, CameraState& state, float deltaTime) override;

    // Starts a shake of `amplitude` world units lasting `seconds`, unless the
    // one going on is still stronger.
    static void kick(float amplitude, float seconds);
    // The offset a shake adds `age` seconds after it started; zero once it is over.
    static Vec3 offsetAt(float amplitude, float seconds, float age, float frequency);
    // What the shake going on adds now.
    Vec3 offsetNow() const;

private:
    inline static ClassWide<Shake> current_{"CameraShake.current"};

    static float strengthLeft(const Shake& shake, double now);
};

}  // namespace quiver
