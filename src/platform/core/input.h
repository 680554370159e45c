#pragma once
// Touch input. The port feeds raw finger events at any time between frames;
// once per frame the engine samples them into touches with phases.
//
// Positions are screen pixels with the origin at the bottom left. Touches are
// listed in the order their fingers went down (index 0 is the first touch);
// fingerId is the lowest number not used by another finger on the screen. A
// finger that goes down and up within one frame is reported as began in that
// frame and ended in the next, so a quick tap is never lost.
//
// At most kMostTouches fingers are on the screen at once, as on a phone: a
// finger that goes down while that many are is dropped, with all its later
// events, and each frame that drops any says so in one log line. Every raw
// event costs the same however many fingers are down.

#include <cstdint>
#include <functional>
#include <list>
#include <set>
#include <unordered_map>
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
    // The most fingers a phone reports at once.
    static constexpr int kMostTouches = 10;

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

    // The process's touches: ports feed it, the engine samples it once per frame.
    static TouchInput& current();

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
    using FingerList = std::list<Finger>;
    // The finger `rawId` names while it is down and not yet lifted; null otherwise.
    Finger* findDown(int64_t rawId);
    void press(const Event& e);
    void lift(const Event& e, Finger& f);
    int takeLowestFreeFingerId();
    void releaseFingerId(int id);
    int fingersOnScreen() const { return nextFingerId_ - int(freeFingerIds_.size()); }

    void observe(Raw kind, int64_t rawId, Vec2 p) {
        if (observer_) observer_({RawEvent::Kind(int(kind)), rawId, p});
    }

    std::function<void(RawEvent)> observer_;
    std::vector<Event> queue_;
    FingerList fingers_;  // in the order they went down
    std::unordered_map<int64_t, FingerList::iterator> down_;
    // Finger ids below nextFingerId_ that no finger on the screen uses: the lowest free id is
    // the first of them, or nextFingerId_ when there is none.
    std::set<int> freeFingerIds_;
    int nextFingerId_ = 0;
    int dropped_ = 0;  // downs dropped in this sample
    std::vector<Touch> touches_;
};

namespace Input {
int touchCount();
Touch getTouch(int index);
}  // namespace Input

}  // namespace quiver
