/*
 * Turns finish-zone drags into width tweens, then moves the object forward. Each frame copies the
 * object's position into pos, lets dragStep alter that copy to choose a direction, and lets
 * advanceStep count the delay. isEnlarge and isConstrict block a repeat of the same tween until a
 * child's tween calls back.
 */
#include "run/scaler.h"

#include "platform/core/float_text.h"
#include "platform/core/input.h"
#include "platform/core/instance.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/tween/tweens.h"
#include "run/adder.h"

namespace quiver {

namespace {
constexpr float kDragFactor = 1.5f;
constexpr float kDeadZone = 0.01f;
constexpr float kAdvanceDelay = 0.5f;
constexpr float kAdvanceSpeed = 8;
constexpr float kObjectTween = 0.25f;
constexpr float kChildTween = 0.5f;
}  // namespace

void Scaler::everyFrame() {
    pos = transform().position();
    dragStep();
    advanceStep();
}

void Scaler::dragStep() {
    if (!live(Adder::instance).isStopped || Input::touchCount() == 0) return;
    Touch touch = Input::getTouch(0);
    if (touch.phase == TouchPhase::Began) lastTouchPos = touch.position;
    if (touch.phase != TouchPhase::Moved) return;
    afterFinish = true;
    float dx = touch.position.x - lastTouchPos.x;
    float perFrame = dx * dragSpeed;
    perFrame = perFrame * kDragFactor;
    perFrame = perFrame * kDegreesToRadians;
    pos.x = pos.x + Time::deltaTime() * perFrame;
    // The label shows x before the clamp below.
    required(scaleText, "Scaler.scaleText").text = "scale = " + floatText(pos.x);
    if (pos.x < minX) pos.x = minX;
    else if (pos.x > maxX) pos.x = maxX;
    // With the object at x 0, dragSpeed 10 and a 1/60 s frame, a move of -20 gives about -0.087,
    // past the dead zone, so Scaling runs if minX allows it.
    if (pos.x < -kDeadZone) Scaling(scalingFactor, childScalingFactor);
    else if (pos.x > kDeadZone) ScaleNeg(shrinkFactor, childShrinkingFactor);
    lastTouchPos = touch.position;
}

void Scaler::advanceStep() {
    if (!afterFinish) return;
    delay += Time::deltaTime();
    if (delay > kAdvanceDelay) transform().translate({0, 0, kAdvanceSpeed * Time::deltaTime()});
}

void Scaler::Scaling(float scaleX, float childAdjust) {
    if (isEnlarge) return;
    isEnlarge = true;
    // Clearing the other flag lets an opposite drag start its tween at once.
    isConstrict = false;
    Tweens::get().scaleX(object(), scaleX, kObjectTween);
    Log::write("moving right = " + floatText(scaleX));
    tweenChildren(childAdjust, &Scaler::SwipedEn);
}

void Scaler::ScaleNeg(float scaleX, float childAdjust) {
    if (isConstrict) return;
    isEnlarge = false;
    isConstrict = true;
    Tweens::get().scaleX(object(), scaleX, kObjectTween);
    Log::write("moving left == " + floatText(scaleX));
    tweenChildren(childAdjust, &Scaler::SwipedShr);
}

void Scaler::tweenChildren(float childAdjust, void (Scaler::*onDone)()) {
    auto children = sceneObject().children();
    Callback done = Callback::method(selfAs<Scaler>(), onDone);
    // The children share one callback, so the first to finish already clears the flag. With no
    // children nothing calls back, and the flag waits for an opposite drag.
    for (auto& child : children) Tweens::get().scaleX(child, childAdjust, kChildTween, done);
}

void Scaler::SwipedEn() { isEnlarge = false; }
void Scaler::SwipedShr() { isConstrict = false; }

void Scaler::newMethod() {
    // Appends, so a second call lists the same children twice.
    for (auto& child : required(parent, "Scaler.parent").children()) arrows.push_back(child);
}

void Scaler::Neutral() {
    auto& adder = live(Adder::instance);
    adder.ArrangingArrows(int(adder.arrows.size()));
}

}  // namespace quiver
