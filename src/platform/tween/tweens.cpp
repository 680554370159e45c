/*
 * Runs a list of scale animations. Starting one only appends an entry; update() then walks the
 * list, advance() moves one tween and writes its value to the transform, and complete() runs the
 * callback of a tween that reached its end. Ending or killing a tween just marks it, and the sweep
 * that closes update() removes marked entries, so a kill made by a callback does not shift the
 * indices. The sweep keeps the order, so later starters still write last.
 */
#include "platform/tween/tweens.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace quiver {
namespace {

Vec3 readProperty(Tweens::Property property, const Transform& t) {
    switch (property) {
        case Tweens::Property::LocalScaleX: return {t.localScale().x, 0, 0};
        case Tweens::Property::LocalScale: return t.localScale();
    }
    return {};
}

void writeProperty(Tweens::Property property, Transform& t, Vec3 value) {
    switch (property) {
        case Tweens::Property::LocalScaleX: {
            // Reads the scale afresh on each write, so changes made to y and z while the tween
            // runs are kept.
            Vec3 s = t.localScale();
            s.x = value.x;
            t.setLocalScale(s);
            return;
        }
        case Tweens::Property::LocalScale: t.setLocalScale(value); return;
    }
}

uint64_t currentFrame() { return FrameTime::current().frameCount; }

}  // namespace

Tweens& Tweens::get() { return processWide(&Tweens::clear); }

TweenId Tweens::scaleX(Ref<SceneObject> target, float to, float duration, Callback onComplete) {
    return start(target, Property::LocalScaleX, {to, 0, 0}, duration, std::move(onComplete));
}

TweenId Tweens::scale(Ref<SceneObject> target, Vec3 to, float duration, Callback onComplete) {
    return start(target, Property::LocalScale, to, duration, std::move(onComplete));
}

TweenId Tweens::start(Ref<SceneObject> target, Property property, Vec3 to, float duration, Callback onComplete) {
    (void)*target;  // a tween of a dead or empty object is a caller's mistake: say so now
    Tween t;
    t.id = nextId_++;
    t.target = target;
    t.property = property;
    t.to = to;
    t.duration = duration;
    // update() skips the tween until the frame count has moved past this value.
    t.startFrame = currentFrame();
    t.onComplete = std::move(onComplete);
    tweens_.push_back(std::move(t));
    return tweens_.back().id;
}

bool Tweens::kill(TweenId id) {
    for (auto& t : tweens_)
        if (t.id == id && !t.ended) {
            t.ended = someEnded_ = true;
            return true;
        }
    return false;
}

int Tweens::killTweensOf(Ref<SceneObject> target) {
    int killed = 0;
    for (auto& t : tweens_)
        if (t.target == target && !t.ended) {
            t.ended = someEnded_ = true;
            ++killed;
        }
    return killed;
}

bool Tweens::isRunning(TweenId id) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [id](const Tween& t) { return t.id == id && !t.ended; });
}

size_t Tweens::running() const {
    return size_t(std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.ended; }));
}

void Tweens::update(float deltaTime) {
    uint64_t frame = currentFrame();
    // By index up to the count at the start: callbacks may start tweens
    // (which may reallocate the list) or kill them (which only marks them).
    size_t n = tweens_.size();
    // The second bound covers a callback that calls clear(), which leaves the list shorter than n.
    for (size_t i = 0; i < n && i < tweens_.size(); ++i) {
        if (tweens_[i].ended || tweens_[i].startFrame >= frame) continue;
        if (!advance(i, deltaTime)) continue;
        // Moved to a local because the callback may start tweens and reallocate the list, which
        // would destroy the callback's own storage while it runs.
        Callback onComplete = std::move(tweens_[i].onComplete);
        complete(onComplete);
    }
    if (!someEnded_) return;
    std::erase_if(tweens_, [](const Tween& t) { return t.ended; });
    someEnded_ = false;
}

bool Tweens::advance(size_t index, float deltaTime) {
    Tween& t = tweens_[index];
    SceneObject* object = t.target.get();
    if (!object) {
        t.ended = someEnded_ = true;
        return false;
    }
    Transform& transform = object->transform();
    if (!t.begun) {
        t.from = readProperty(t.property, transform);
        t.begun = true;
    }
    t.elapsed += deltaTime;
    // A duration of zero or less counts as done, so the division below is never reached with it.
    // Otherwise the quotient stays under 1: at 0.125 s of 0.5 s, a scale going from 1 to 2 is at
    // 1.25.
    bool done = t.duration <= 0 || t.elapsed + kEndTolerance >= t.duration;
    writeProperty(t.property, transform, done ? t.to : lerp(t.from, t.to, t.elapsed / t.duration));
    // Set before the callback runs, so inside it isRunning() and kill() both return false for this
    // tween.
    t.ended = done;
    if (done) someEnded_ = true;
    return done;
}

void Tweens::complete(const Callback& onComplete) {
    if (!onComplete) return;
    Ref<Component> owner = onComplete.target();
    // A non-zero generation marks a callback that was given an owner, which tells an owner since
    // destroyed from a callback that never had one.
    if (owner.handle().generation != 0) {
        Component* component = owner.get();
        if (!component) return;  // nobody left to tell
        World::guarded(*component, "tween completion", [&onComplete] { onComplete(); });
        return;
    }
    try {
        onComplete();
    } catch (const std::exception& e) {
        Log::error(std::string("tween completion callback: ") + e.what());
    }
}

void Tweens::clear() {
    tweens_.clear();
    someEnded_ = false;
    // Ids are handed out from 1 again, so an id kept from before the clear may match a new tween.
    nextId_ = 1;
}

}  // namespace quiver
