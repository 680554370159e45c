#include "platform/core/input.h"

#include <algorithm>
#include <stdexcept>
#include <string>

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
    for (auto& f : fingers_)
        if (f.rawId == rawId && !f.finished && !f.pendingEnd) return &f;
    return nullptr;
}

int TouchInput::lowestFreeFingerId() const {
    for (int id = 0;; ++id) {
        bool used = std::any_of(fingers_.begin(), fingers_.end(),
                                [id](const Finger& f) { return !f.finished && f.touch.fingerId == id; });
        if (!used) return id;
    }
}

void TouchInput::sample() {
    std::erase_if(fingers_, [](const Finger& f) { return f.finished; });
    for (auto& f : fingers_) {
        f.previous = f.touch.position;
        f.touch.phase = TouchPhase::Stationary;
        if (f.pendingEnd) {
            f.touch.phase = f.endPhase;
            f.touch.position = f.endPosition;
            f.finished = true;
            f.pendingEnd = false;
        }
    }
    for (auto& e : queue_) {
        if (e.kind == Raw::Down) {
            if (findDown(e.rawId)) continue;  // a repeated down for a finger already down
            Finger f{e.rawId, {lowestFreeFingerId(), e.position, {}, TouchPhase::Began}, e.position};
            fingers_.push_back(f);
            continue;
        }
        Finger* f = findDown(e.rawId);
        if (!f) continue;
        if (e.kind == Raw::Move) {
            f->touch.position = e.position;
            continue;
        }
        TouchPhase end = e.kind == Raw::Up ? TouchPhase::Ended : TouchPhase::Cancelled;
        Vec2 at = e.kind == Raw::Up ? e.position : f->touch.position;
        if (f->touch.phase == TouchPhase::Began) {
            // Reported as began here (where it went down, or last moved) and as ended at `at` next frame.
            f->pendingEnd = true;
            f->endPhase = end;
            f->endPosition = at;
        } else {
            f->touch.position = at;
            f->touch.phase = end;
            f->finished = true;
        }
    }
    queue_.clear();
    touches_.clear();
    for (auto& f : fingers_) {
        f.touch.deltaPosition = f.touch.position - f.previous;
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
    touches_.clear();
}

int Input::touchCount() { return TouchInput::current().touchCount(); }
Touch Input::getTouch(int index) { return TouchInput::current().touch(index); }

}  // namespace quiver
