#pragma once
// Tweens of transform values in scaled game time, with completion callbacks.
//
// When things run. The engine calls update(scaledDelta) once a frame, after
// the scheduled calls and before the after-every-frame steps. A tween started
// in frame k (in any phase, or between frames) first advances in frame k+1's
// update, by that frame's delta; so a 0.25 s tween stepped at 1/60 s writes
// its final value in its 15th update. It ends in the update in which its
// elapsed time reaches its duration (within kEndTolerance, which absorbs the
// float sum of the deltas). A duration of zero or less writes the target and
// completes in the tween's first update.
//
// Values. A tween reads its start value in its first update, just before it
// advances, and moves linearly from there to its target; its last update
// writes the target exactly. Tweens of the same property of the same object
// all run: each update writes them in start order, so the one started last
// shows, and each completes at its own end.
//
// Completion. The callback runs once, in the tween's last update, right after
// the final value is written. An exception in it is logged and the other
// tweens go on. A tween whose object is destroyed ends silently; so does the
// callback of a component that is gone. Tweens may be started or killed from
// inside a callback: a tween started there first advances in the next frame.

#include <cstdint>
#include <vector>

#include "platform/core/callback.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace quiver {

class SceneObject;
class Transform;

// Names one tween; 0 names none.
using TweenId = uint64_t;

class Tweens {
public:
    static constexpr float kEndTolerance = 1e-4f;

    static Tweens& get();

    // The local X scale of `target` to `to`; y and z are left alone.
    TweenId scaleX(Ref<SceneObject> target, float to, float duration, Callback onComplete = {});
    // The whole local scale of `target` to `to`.
    TweenId scale(Ref<SceneObject> target, Vec3 to, float duration, Callback onComplete = {});

    // Stop without completing: no final value, no callback. False when the
    // tween had already ended.
    bool kill(TweenId id);
    // Kills every tween of `target`; returns how many.
    int killTweensOf(Ref<SceneObject> target);
    bool isRunning(TweenId id) const;
    size_t running() const;

    void update(float deltaTime);
    void clear();

    // The value a tween drives, read and written as a Vec3 (single-axis
    // properties use x). New properties add an entry here and a starter.
    enum class Property { LocalScaleX, LocalScale };

private:
    struct Tween {
        TweenId id;
        Ref<SceneObject> target;
        Property property;
        Vec3 from{};
        Vec3 to{};
        float duration = 0;
        float elapsed = 0;
        uint64_t startFrame = 0;
        bool begun = false;
        bool ended = false;
        Callback onComplete;
    };

    friend struct ProcessWideAccess;
    Tweens() = default;
    TweenId start(Ref<SceneObject> target, Property property, Vec3 to, float duration, Callback onComplete);
    // Advances tween `index`; true when it reached its end this update.
    bool advance(size_t index, float deltaTime);
    static void complete(const Callback& onComplete);

    std::vector<Tween> tweens_;
    bool someEnded_ = false;  // a tween ended since the list was last swept of them
    TweenId nextId_ = 1;
};

}  // namespace quiver
