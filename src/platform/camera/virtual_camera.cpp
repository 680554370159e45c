#include "platform/camera/virtual_camera.h"

#include <cmath>

#include "platform/camera/camera_brain.h"
#include "platform/camera/camera_extension.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace quiver {
namespace {

// A damping of d seconds closes 99% of the gap in d seconds: the gap shrinks
// by exp(-ln(100) * dt / d), whatever the frame rate.
constexpr float kLnHundred = 4.6051702f;

float dampedAxis(float current, float target, float damping, float deltaTime) {
    if (damping <= 0) return target;
    float keep = std::exp(-kLnHundred * deltaTime / damping);
    return target + (current - target) * keep;
}

// The rotation whose forward (+z) points along `forward`, with +y as near to
// `up` as it can be.
Quat lookRotation(Vec3 forward, Vec3 up) {
    float length = forward.length();
    if (length < 1e-6f) return {};
    Vec3 z = forward / length;
    Vec3 x = cross(up, z);
    if (x.length() < 1e-6f) x = cross(Vec3{0, 0, 1}, z);  // looking straight up or down
    x = x / x.length();
    Vec3 y = cross(z, x);
    // Columns x, y, z of the rotation matrix to a quaternion.
    float trace = x.x + y.y + z.z;
    Quat q;
    if (trace > 0) {
        float s = 0.5f / std::sqrt(trace + 1);
        q = {(y.z - z.y) * s, (z.x - x.z) * s, (x.y - y.x) * s, 0.25f / s};
    } else if (x.x > y.y && x.x > z.z) {
        float s = 2 * std::sqrt(1 + x.x - y.y - z.z);
        q = {0.25f * s, (y.x + x.y) / s, (z.x + x.z) / s, (y.z - z.y) / s};
    } else if (y.y > z.z) {
        float s = 2 * std::sqrt(1 + y.y - x.x - z.z);
        q = {(y.x + x.y) / s, 0.25f * s, (z.y + y.z) / s, (z.x - x.z) / s};
    } else {
        float s = 2 * std::sqrt(1 + z.z - x.x - y.y);
        q = {(z.x + x.z) / s, (z.y + y.z) / s, 0.25f * s, (x.y - y.x) / s};
    }
    return q.normalized();
}

}  // namespace

void VirtualCamera::onEnable() { activation_ = CameraBrain::get().nextActivation(); }

void VirtualCamera::attached() { CameraBrain::get().add(selfAs<VirtualCamera>()); }

void VirtualCamera::detached() { CameraBrain::get().remove(selfAs<VirtualCamera>()); }

void VirtualCamera::computeState(float deltaTime, bool continuous) {
    state_.correction = {};
    state_.orientationCorrection = {};
    positionBody(deltaTime, continuous);
    if (!runExtensions(CameraStage::Body, deltaTime)) return;
    aim();
    if (!runExtensions(CameraStage::Aim, deltaTime)) return;
    if (!runExtensions(CameraStage::Noise, deltaTime)) return;
    if (!runExtensions(CameraStage::Finalize, deltaTime)) return;
    transform().setPosition(state_.rawPosition);
    transform().setRotation(state_.rawOrientation);
}

void VirtualCamera::positionBody(float deltaTime, bool continuous) {
    SceneObject* target = follow.get();
    if (!target) {
        state_.rawPosition = transform().position();
        return;
    }
    Vec3 wanted = target->transform().position() + followOffset;
    if (!continuous) {
        state_.rawPosition = wanted;
        return;
    }
    Vec3& p = state_.rawPosition;
    p = {dampedAxis(p.x, wanted.x, damping.x, deltaTime), dampedAxis(p.y, wanted.y, damping.y, deltaTime),
         dampedAxis(p.z, wanted.z, damping.z, deltaTime)};
}

void VirtualCamera::aim() {
    SceneObject* target = lookAt.get();
    if (!target) {
        state_.rawOrientation = transform().rotation();
        return;
    }
    Vec3 towards = target->transform().position() - state_.finalPosition();
    if (towards.length() < 1e-6f) return;  // on top of the target: keep the last orientation
    state_.rawOrientation = lookRotation(towards, {0, 1, 0});
}

bool VirtualCamera::runExtensions(CameraStage stage, float deltaTime) {
    Ref<VirtualCamera> me = selfAs<VirtualCamera>();
    if (extensionsFoundAt_ != CameraExtension::comingsAndGoings()) {
        extensions_ = sceneObject().getComponents<CameraExtension>();
        extensionsFoundAt_ = CameraExtension::comingsAndGoings();
    }
    // By index, on the list as found now: an extension that adds or removes one changes it from the next stage on.
    for (size_t i = 0, n = extensions_.size(); i < n && i < extensions_.size(); ++i) {
        CameraExtension* extension = extensions_[i].get();
        if (!extension || !extension->isActiveAndEnabled()) continue;
        World::guarded(*extension, "postPipelineStage",
                       [&] { extension->postPipelineStage(*this, stage, state_, deltaTime); });
        if (!me) return false;
    }
    return true;
}

}  // namespace quiver
