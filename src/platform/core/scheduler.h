#pragma once
// Scheduled calls and timed routines, due in scaled game time. Each belongs
// to a component (or to the engine when the owner is empty) and is dropped
// once its owner is destroyed. Due work runs in order of due time, then in
// the order it was scheduled.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace quiver {

class Scheduler {
public:
    static Scheduler& get();

    // `owner` empty means the engine owns the call.
    void schedule(Ref<Component> owner, double dueTime, std::function<void()> call);
    // Runs the routine's steps up to its first wait now; the rest when due.
    void start(Ref<Component> owner, Routine routine, double now);
    void stopRoutines(Ref<Component> owner);
    // Runs everything due at `now`; work added meanwhile waits for the next call.
    void runDue(double now, uint64_t frame);
    void clear();
    size_t pending() const { return calls_.size() + routines_.size(); }

private:
    struct Call {
        Ref<Component> owner;
        bool engineOwned;
        double due;
        uint64_t order;
        std::function<void()> call;
    };
    struct Running {
        Ref<Component> owner;
        bool engineOwned;
        Routine routine;
        size_t next = 0;
        double resumeAt = 0;
        uint64_t resumeFrame = 0;  // for nextFrame waits
        uint64_t order = 0;
        bool stopped = false;
    };
    bool ownerAlive(bool engineOwned, const Ref<Component>& owner) const;
    // Runs steps from `r.next` until a wait or the end; false when finished.
    bool advance(Running& r, double now, uint64_t frame);

    std::vector<Call> calls_;
    std::vector<Running> routines_;
    uint64_t nextOrder_ = 0;
    uint64_t currentFrame_ = 0;
};

}  // namespace quiver
