/*
 * Turns raw finger events into one list of touches per frame. The finger calls pass each event to
 * observe() at once and queue it; sample() then drops the fingers already reported as finished,
 * applies the queue in arrival order and rebuilds the list that touch() reads. Between samples
 * only clear() changes that list. down_ holds iterators into fingers_, so a finger must leave
 * down_ before it leaves fingers_.
 */
#include "platform/core/input.h"

#include <iterator>
#include <stdexcept>
#include <string>

#include "platform/core/log.h"
#include "platform/core/process_state.h"

namespace quiver {

const char* toString(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Stationary: return "stationary";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Cancelled: return "cancelled";
    }
    return "?";
}

void TouchInput::fingerDown(int64_t rawId, Vec2 p) {
    observe(Raw::Down, rawId, p);
    queue_.push_back({Raw::Down, rawId, p});
}
void TouchInput::fingerMove(int64_t rawId, Vec2 p) {
    observe(Raw::Move, rawId, p);
    queue_.push_back({Raw::Move, rawId, p});
}
void TouchInput::fingerUp(int64_t rawId, Vec2 p) {
    observe(Raw::Up, rawId, p);
    queue_.push_back({Raw::Up, rawId, p});
}
void TouchInput::fingerCancel(int64_t rawId) {
    observe(Raw::Cancel, rawId, {});
    queue_.push_back({Raw::Cancel, rawId, {}});
}

TouchInput::Finger* TouchInput::findDown(int64_t rawId) {
    auto it = down_.find(rawId);
    return it == down_.end() ? nullptr : &*it->second;
}

// Ids stay small: with 0, 1 and 2 in use, lifting 1 makes the next finger 1 again, and 3 is handed
// out only when no freed id waits.
int TouchInput::takeLowestFreeFingerId() {
    if (freeFingerIds_.empty()) return nextFingerId_++;
    int id = *freeFingerIds_.begin();
    freeFingerIds_.erase(freeFingerIds_.begin());
    return id;
}

void TouchInput::releaseFingerId(int id) { freeFingerIds_.insert(id); }

void TouchInput::press(const Event& e) {
    if (findDown(e.rawId)) return;  // a repeated down for a finger already down
    if (fingersOnScreen() >= kMostTouches) {
        ++dropped_;
        return;
    }
    fingers_.push_back({e.rawId, {takeLowestFreeFingerId(), e.position, {}, TouchPhase::Began}, e.position});
    down_[e.rawId] = std::prev(fingers_.end());
}

void TouchInput::lift(const Event& e, Finger& f) {
    // Leaving down_ at once lets a new down with the same raw id, later in the same queue, start a
    // finger of its own.
    down_.erase(e.rawId);
    TouchPhase end = e.kind == Raw::Up ? TouchPhase::Ended : TouchPhase::Cancelled;
    Vec2 at = e.kind == Raw::Up ? e.position : f.touch.position;
    if (f.touch.phase == TouchPhase::Began) {
        // Reported as began here (where it went down, or last moved) and as ended at `at` next frame.
        f.pendingEnd = true;
        f.endPhase = end;
        f.endPosition = at;
    } else {
        f.touch.position = at;
        f.touch.phase = end;
        f.finished = true;
        releaseFingerId(f.touch.fingerId);
    }
}

void TouchInput::sample() {
    // These were reported in the last sample, and lift() already took them out of down_, so no
    // iterator there points at them.
    fingers_.remove_if([](const Finger& f) { return f.finished; });
    for (auto& f : fingers_) {
        f.previous = f.touch.position;
        f.touch.phase = TouchPhase::Stationary;
        // A tap whose down and up share one sample spans three: Began in the first, its end phase
        // in the second, removal in the third.
        if (f.pendingEnd) {
            f.touch.phase = f.endPhase;
            f.touch.position = f.endPosition;
            f.finished = true;
            f.pendingEnd = false;
            releaseFingerId(f.touch.fingerId);
        }
    }
    dropped_ = 0;
    for (auto& e : queue_) {
        if (e.kind == Raw::Down) {
            press(e);
            continue;
        }
        Finger* f = findDown(e.rawId);
        // Moves and lifts of a finger that was dropped at the limit find nothing and are ignored.
        if (!f) continue;
        if (e.kind == Raw::Move) f->touch.position = e.position;
        else lift(e, *f);
    }
    queue_.clear();
    if (dropped_ > 0)
        Log::write("input: " + std::to_string(kMostTouches) +
                   " fingers on the screen, the most read: " + std::to_string(dropped_) + " more dropped");
    touches_.clear();
    for (auto& f : fingers_) {
        f.touch.deltaPosition = f.touch.position - f.previous;
        // Only Stationary turns into Moved, so Began and the end phases survive a move in the same
        // frame. A finger that goes from x 10 to 14 and back to 10 within one sample stays
        // Stationary.
        if (f.touch.phase == TouchPhase::Stationary && !(f.touch.position == f.previous))
            f.touch.phase = TouchPhase::Moved;
        touches_.push_back(f.touch);
    }
}

const Touch& TouchInput::touch(int index) const {
    if (index < 0 || index >= int(touches_.size()))
        throw std::out_of_range("touch index " + std::to_string(index) + " out of range (" +
                                std::to_string(touches_.size()) + " touches)");
    return touches_[size_t(index)];
}

TouchInput& TouchInput::current() { return processWide(&TouchInput::clear); }

void TouchInput::clear() {
    observer_ = nullptr;
    queue_.clear();
    fingers_.clear();
    down_.clear();
    freeFingerIds_.clear();
    nextFingerId_ = 0;
    dropped_ = 0;
    touches_.clear();
}

int Input::touchCount() { return TouchInput::current().touchCount(); }
Touch Input::getTouch(int index) { return TouchInput::current().touch(index); }

}  // namespace quiver
