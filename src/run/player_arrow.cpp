/*
 * Moves the runner each frame, forward first and then sideways by touch. A touch sets once, which
 * starts the forward motion from the next frame; GameManager clears it while the swarm is empty.
 * After the finish the step ends before touch is read.
 */
#include "run/player_arrow.h"

#include "platform/core/input.h"
#include "platform/core/instance.h"
#include "platform/core/time.h"
#include "run/adder.h"

namespace quiver {

namespace {
constexpr float kForwardSpeed = 8;
}  // namespace

void PlayerArrow::onLoad() { instance = selfAs<PlayerArrow>(); }

void PlayerArrow::everyFrame() {
    if (once) transform().translate({0, 0, kForwardSpeed * Time::deltaTime()});

    if (live(Adder::instance).isStopped) {
        pos.x = 0;
        Vec3 p = transform().position();
        transform().setPosition({0, p.y, p.z});
        return;
    }
    if (Input::touchCount() == 0) return;
    once = true;
    Touch touch = Input::getTouch(0);
    if (touch.phase == TouchPhase::Began) lastTouchPos = touch.position;
    if (touch.phase != TouchPhase::Moved) return;
    steer(touch.position);
}

void PlayerArrow::steer(Vec2 touchPosition) {
    float dx = touchPosition.x - lastTouchPos.x;
    pos = transform().position();
    float perFrame = dx * dragSpeed;
    perFrame = perFrame * 2;
    perFrame = perFrame * kDegreesToRadians;
    // At dragSpeed 10, a move of 100 in a 1/60 s frame gives 100 * 10 * 2 * 0.01745 = 34.9, so x
    // shifts by about 0.58.
    pos.x = pos.x + Time::deltaTime() * perFrame;
    if (pos.x < minX) pos.x = minX;
    else if (pos.x > maxX) pos.x = maxX;
    transform().setPosition(pos);
    lastTouchPos = touchPosition;
}

}  // namespace quiver
