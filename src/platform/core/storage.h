#pragma once
// Slot tables behind the handles. Engine-internal: game code uses Ref and World.
// Each table keeps its index (item pointer and generation per slot) in the
// array that Ref reads inline, so a liveness test is an array load and a compare.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/ref.h"

namespace quiver::detail {

template <class T>
class SlotTable {
public:
    explicit SlotTable(std::vector<IndexEntry>& index) : index_(index) {}

    Handle reserve() {
        uint32_t i;
        if (!free_.empty()) {
            i = free_.back();
            free_.pop_back();
        } else {
            i = uint32_t(owned_.size());
            owned_.emplace_back();
            index_.emplace_back();
        }
        return {i, index_[i].generation};
    }
    void fill(Handle h, std::unique_ptr<T> item) {
        index_[h.index].item = item.get();
        owned_[h.index].item = std::move(item);
    }
    T* resolve(Handle h) const { return static_cast<T*>(resolveIn(index_, h)); }
    // Frees the slot; the epitaph names what lived there for later error messages.
    std::unique_ptr<T> release(Handle h, std::string epitaph) {
        Owned& o = owned_[h.index];
        IndexEntry& e = index_[h.index];
        auto item = std::move(o.item);
        o.epitaph = std::move(epitaph);
        o.epitaphGeneration = e.generation;
        e.item = nullptr;
        if (++e.generation == 0) e.generation = 1;
        free_.push_back(h.index);
        return item;
    }
    std::string epitaph(Handle h) const {
        if (h.index < owned_.size() && owned_[h.index].epitaphGeneration == h.generation)
            return owned_[h.index].epitaph;
        return {};
    }
    void clear() {
        // Generations keep counting so old handles stay dead after a reset.
        for (uint32_t i = 0; i < owned_.size(); ++i)
            if (owned_[i].item) release({i, index_[i].generation}, {});
    }
    size_t live() const { return owned_.size() - free_.size(); }

private:
    struct Owned {
        std::unique_ptr<T> item;
        uint32_t epitaphGeneration = 0;
        std::string epitaph;
    };
    std::vector<IndexEntry>& index_;
    std::vector<Owned> owned_;
    std::vector<uint32_t> free_;
};

SlotTable<SceneObject>& objectSlots();
SlotTable<Component>& componentSlots();

}  // namespace quiver::detail
