/*
 * Holds delayed calls and paused routines, and runs those that are due on each runDue. Due items
 * are moved out of the member lists before they run, because a step may schedule or start more
 * work and grow those lists. Calls run before routines within a pass, and owners are checked again
 * right before each piece of work.
 */
#include "platform/core/scheduler.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"

namespace quiver {

Scheduler& Scheduler::get() { return processWide(&Scheduler::clear); }

bool Scheduler::ownerAlive(bool engineOwned, const Ref<Component>& owner) const { return engineOwned || bool(owner); }

void Scheduler::schedule(Ref<Component> owner, double dueTime, std::function<void()> call) {
    // Recorded now because a destroyed owner later tests false just as an empty one does; the flag
    // tells the two apart.
    bool engineOwned = !owner;
    calls_.push_back({owner, engineOwned, dueTime, nextOrder_++, std::move(call)});
}

void Scheduler::start(Ref<Component> owner, Routine routine, double now) {
    Running r{owner, !owner, std::move(routine)};
    r.order = nextOrder_++;
    // A routine that reaches its end here is not stored at all.
    if (advance(r, now, currentFrame_)) routines_.push_back(std::move(r));
}

void Scheduler::stopRoutines(Ref<Component> owner) {
    // Only marks them; the next runDue drops them, and pending() counts them until then.
    for (auto& r : routines_)
        if (!r.engineOwned && r.owner == owner) r.stopped = true;
}

static void runGuarded(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        // The exception ends here, so a failing step doesn't keep the later steps or other calls
        // from running.
        Log::error(std::string("in a scheduled call: ") + e.what());
    }
}

bool Scheduler::advance(Running& r, double now, uint64_t frame) {
    auto& steps = r.routine.steps_;
    while (r.next < steps.size()) {
        if (r.stopped || !ownerAlive(r.engineOwned, r.owner)) return false;
        // Moves past the step before acting on it, so a resumed routine goes on after its wait.
        // For A, wait(2), B started at 10, A runs at once, next becomes 2 and B is due at 12.
        auto& step = steps[r.next++];
        if (step.action) {
            runGuarded(step.action);
        } else if (step.nextFrame) {
            r.resumeAt = now;
            // A non-zero resumeFrame makes runDue compare frames; resumeAt then serves only for
            // sorting.
            r.resumeFrame = frame + 1;
            return true;
        } else {
            // Counts from this pass, not from the earlier due time: resumed at 12.3, a wait(1) is
            // due at 13.3.
            r.resumeAt = now + step.wait;
            r.resumeFrame = 0;
            return true;
        }
    }
    return false;
}

void Scheduler::runDue(double now, uint64_t frame) {
    currentFrame_ = frame;
    // One pass: work scheduled while running waits for the next frame.
    {
        std::vector<Call> due;
        std::erase_if(calls_, [&](Call& c) {
            if (!ownerAlive(c.engineOwned, c.owner)) return true;
            if (c.due > now) return false;
            due.push_back(std::move(c));
            return true;
        });
        std::stable_sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        for (auto& c : due) {
            // A call that ran earlier in this loop may have destroyed this owner.
            if (!ownerAlive(c.engineOwned, c.owner)) continue;
            runGuarded(c.call);
        }

        std::vector<Running> resumable;
        std::erase_if(routines_, [&](Running& r) {
            if (r.stopped || !ownerAlive(r.engineOwned, r.owner)) return true;
            bool isDue = r.resumeFrame ? frame >= r.resumeFrame : r.resumeAt <= now;
            if (!isDue) return false;
            resumable.push_back(std::move(r));
            return true;
        });
        std::stable_sort(resumable.begin(), resumable.end(), [](const Running& a, const Running& b) {
            // Equal times fall back to the order of starting, which a routine keeps through all
            // its waits.
            return a.resumeAt != b.resumeAt ? a.resumeAt < b.resumeAt : a.order < b.order;
        });
        for (auto& r : resumable) {
            if (advance(r, now, frame)) routines_.push_back(std::move(r));
        }
    }
}

void Scheduler::clear() {
    calls_.clear();
    routines_.clear();
    nextOrder_ = 0;
    currentFrame_ = 0;
}

}  // namespace quiver
