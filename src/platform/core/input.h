#pragma once
// Touch input. The port feeds raw finger events at any time between frames;
// once per frame the engine samples them into touches with phases.
//
// Positions are screen pixels with the origin at the bottom left. Touches are
// listed in the order their fingers went down (index 0 is the first touch);
// fingerId is the lowest number not used by another finger on the screen. A
// finger that goes down and up within one frame is reported as began in that
// frame and ended in the next, so a quick tap is never lost.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/math.h"

namespace quiver {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };
const char* toString(TouchPhase phase);

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class TouchInput {
public:
    void fingerDown(int64_t rawId, Vec2 position);
    void fingerMove(int64_t rawId, Vec2 position);
    void fingerUp(int64_t rawId, Vec2 position);
    void fingerCancel(int64_t rawId);

    // Sees every raw event as it arrives, before sampling (a recorder of plays).
    struct RawEvent {
        enum class Kind { Down, Move, Up, Cancel } kind;
        int64_t rawId;
        Vec2 position;
    };
    void setObserver(std::function<void(RawEvent)> observer) { observer_ = std::move(observer); }

    void sample();
    int touchCount() const { return int(touches_.size()); }
    // Throws std::out_of_range past the last touch.
    const Touch& touch(int index) const;
    void clear();

private:
    enum class Raw { Down, Move, Up, Cancel };
    struct Event {
        Raw kind;
        int64_t rawId;
        Vec2 position;
    };
    struct Finger {
        int64_t rawId;
        Touch touch;
        Vec2 previous;
        bool pendingEnd = false;
        Vec2 endPosition{};
        TouchPhase endPhase = TouchPhase::Ended;
        bool finished = false;  // reported ended or cancelled; gone at the next sample
    };
    Finger* findDown(int64_t rawId);
    int lowestFreeFingerId() const;

    void observe(Raw kind, int64_t rawId, Vec2 p) {
        if (observer_) observer_({RawEvent::Kind(int(kind)), rawId, p});
    }

    std::function<void(RawEvent)> observer_;
    std::vector<Event> queue_;
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
};

namespace Input {
int touchCount();
Touch getTouch(int index);
}  // namespace Input

}  // namespace quiver
