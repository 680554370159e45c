#pragma once
// Slot tables behind the handles. Engine-internal: game code uses Ref and World.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/ref.h"

namespace quiver::detail {

template <class T>
class SlotTable {
public:
    Handle reserve() {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = uint32_t(slots_.size());
            slots_.emplace_back();
        }
        return {index, slots_[index].generation};
    }
    void fill(Handle h, std::unique_ptr<T> item) { slots_[h.index].item = std::move(item); }
    T* resolve(Handle h) const {
        if (h.generation == 0 || h.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[h.index];
        return s.generation == h.generation ? s.item.get() : nullptr;
    }
    // Frees the slot; the epitaph names what lived there for later error messages.
    std::unique_ptr<T> release(Handle h, std::string epitaph) {
        Slot& s = slots_[h.index];
        auto item = std::move(s.item);
        s.epitaph = std::move(epitaph);
        s.epitaphGeneration = s.generation;
        if (++s.generation == 0) s.generation = 1;
        free_.push_back(h.index);
        return item;
    }
    std::string epitaph(Handle h) const {
        if (h.index < slots_.size() && slots_[h.index].epitaphGeneration == h.generation)
            return slots_[h.index].epitaph;
        return {};
    }
    void clear() {
        // Generations keep counting so old handles stay dead after a reset.
        for (uint32_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].item) release({i, slots_[i].generation}, {});
    }
    size_t live() const { return slots_.size() - free_.size(); }

private:
    struct Slot {
        std::unique_ptr<T> item;
        uint32_t generation = 1;
        uint32_t epitaphGeneration = 0;
        std::string epitaph;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

SlotTable<SceneObject>& objectSlots();
SlotTable<Component>& componentSlots();

}  // namespace quiver::detail
