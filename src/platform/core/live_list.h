#pragma once
// The live members of a kind that a service walks every frame (renderers,
// particle effects), without searching the world for them.
//
// A member joins when the world attaches it and leaves when it is detached or
// destroyed, whichever comes first; leaving is constant time, so the order of
// the list is not the order of joining. The list empties on a process reset,
// when the world forgets its components without detaching them.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/process_state.h"

namespace quiver {

template <class T>
class LiveList {
public:
    // Where a member keeps its place in the list; copies start outside it.
    class Slot {
    public:
        Slot() = default;
        Slot(const Slot&) {}
        Slot& operator=(const Slot&) { return *this; }

    private:
        friend class LiveList;
        static constexpr uint32_t kOutside = ~uint32_t(0);
        uint32_t index = kOutside;
    };

    static const std::vector<T*>& members() { return list(); }

    static void join(T* member, Slot& slot) {
        if (contains(member, slot)) return;
        slot.index = uint32_t(list().size());
        list().push_back(member);
    }

    static void leave(T* member, Slot& slot) {
        if (!contains(member, slot)) return;
        auto& l = list();
        T* last = l.back();
        l[slot.index] = last;
        slotOf(last).index = slot.index;
        l.pop_back();
        slot.index = Slot::kOutside;
    }

private:
    static bool contains(T* member, const Slot& slot) {
        auto& l = list();
        return slot.index < l.size() && l[slot.index] == member;
    }
    // Members expose their slot as liveSlot().
    static Slot& slotOf(T* member) { return member->liveSlot(); }

    static std::vector<T*>& list() {
        static std::vector<T*>* members = [] {
            auto* m = new std::vector<T*>();
            ProcessState::onReset([m] { m->clear(); });
            return m;
        }();
        return *members;
    }
};

}  // namespace quiver
