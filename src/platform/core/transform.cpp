#include "platform/core/transform.h"

#include "platform/core/scene_object.h"

namespace quiver {

const Transform* Transform::parent() const {
    auto* p = detail::resolveObject(owner().parent_.handle());
    return p ? &p->transform() : nullptr;
}

void Transform::refresh() const {
    const Transform* p = parent();
    if (p) p->world();  // brings the parent's version up to date
    refreshUnder(p);
}

void Transform::refreshUnder(const Transform* p) const {
    if (stale(p)) recompute(p);
    checkedAt_ = epoch_;
}

void Transform::recompute(const Transform* p) const {
    if (p) {
        const WorldPlacement& up = p->world_;
        world_.position = up.position + up.rotation * scale(up.scale, localPosition_);
        world_.rotation = up.rotation * localRotation_;
        world_.scale = scale(up.scale, localScale_);
        parentVersion_ = p->version_;
    } else {
        world_ = {localPosition_, localRotation_, localScale_};
        parentVersion_ = 0;
    }
    version_ = epoch_;
}

void Transform::changed() {
    parentVersion_ = kLocalChanged;
    tell();
}

void Transform::tell() {
    SceneObject& o = owner();
    tellParentFound(o.parentCounts_ ? detail::resolveObject(o.parent_.handle()) : nullptr);
}

Vec3 Transform::transformPoint(Vec3 local) const {
    const WorldPlacement& w = world();
    return w.position + w.rotation * scale(w.scale, local);
}

Vec3 Transform::inverseTransformPoint(Vec3 worldPoint) const {
    const WorldPlacement& w = world();
    Vec3 d = worldPoint - w.position;
    // The common cases (no rotation, unit scale) skip work without changing the result.
    if (!(w.rotation == Quat::identity())) d = w.rotation.inverse() * d;
    Vec3 s = w.scale;
    if (s == Vec3::one()) return d;
    return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

// A change to this transform cannot move its parent, which was brought up to date just before it: the parent
// stays checked in the new epoch, so placing its children one after another checks the chain above them once.
void Transform::setPosition(Vec3 worldPosition) {
    const Transform* p = parent();
    if (p) p->world();
    if (checkedAt_ != epoch_) refreshUnder(p);  // rotation and scale stay as they are
    localPosition_ = p ? p->inverseTransformPoint(worldPosition) : worldPosition;
    changed();
    placedAt(worldPosition, p);
}

void Transform::Placer::findParent(const Transform& t) {
    parentHandle_ = t.owner().parent_.handle();
    parent_ = t.parent();
    parentObject_ = parent_ ? &parent_->owner() : nullptr;
    found_ = true;
    rotates_ = scales_ = false;
    if (!parent_) return;
    const WorldPlacement& up = parent_->world();
    rotates_ = !(up.rotation == Quat::identity());
    scales_ = !(up.scale == Vec3::one());
    inverseRotation_ = up.rotation.inverse();
}

void Transform::setRotation(Quat worldRotation) {
    const Transform* p = parent();
    localRotation_ = p ? (p->rotation().inverse() * worldRotation).normalized() : worldRotation;
    changed();
}

Mat4 Transform::localToWorld() const {
    const WorldPlacement& w = world();
    return Mat4::trs(w.position, w.rotation, w.scale);
}

}  // namespace quiver
