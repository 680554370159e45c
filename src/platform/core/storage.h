#pragma once
// Slot tables behind the handles. Engine-internal: game code uses Ref and World.
// Each table keeps its index (item pointer and generation per slot) in the
// array that Ref reads inline, so a liveness test is an array load and a compare.
//
// A freed slot keeps an epitaph, the interned name of what lived there, for the
// messages of handles that outlive it, in the padding of its index entry. It
// names what lived in the slot's generation before the current one, so it
// holds while the slot is reused, until the slot's next item dies.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/interned.h"
#include "platform/core/ref.h"

namespace quiver::detail {

class SlotIndex {
public:
    explicit SlotIndex(std::vector<IndexEntry>& index) : index_(index) {}

    Handle reserve() {
        uint32_t i;
        if (!free_.empty()) {
            i = free_.back();
            free_.pop_back();
        } else {
            i = uint32_t(index_.size());
            index_.emplace_back();
        }
        return {i, index_[i].generation};
    }
    std::string epitaph(Handle h) const {
        if (h.index >= index_.size()) return {};
        const IndexEntry& e = index_[h.index];
        return previous(e.generation) == h.generation && e.epitaph != kNoEpitaph ? internedText(e.epitaph)
                                                                                 : std::string();
    }
    size_t live() const { return index_.size() - free_.size(); }

protected:
    // Ends the slot's generation; the item is the caller's to dispose of.
    void freeSlot(Handle h, std::string_view epitaph) {
        IndexEntry& e = index_[h.index];
        e.epitaph = epitaph.empty() ? kNoEpitaph : intern(epitaph);
        e.item = nullptr;
        if (++e.generation == 0) e.generation = 1;
        free_.push_back(h.index);
    }
    void* item(uint32_t i) const { return index_[i].item; }
    void* resolveItem(Handle h) const { return resolveIn(index_, h); }
    void setItem(Handle h, void* item) { index_[h.index].item = item; }
    uint32_t slotCount() const { return uint32_t(index_.size()); }
    Handle handleAt(uint32_t i) const { return {i, index_[i].generation}; }

private:
    static constexpr InternId kNoEpitaph = ~InternId(0);
    // Generations skip 0 (the empty handle) as they wrap.
    static uint32_t previous(uint32_t generation) { return generation == 1 ? ~uint32_t(0) : generation - 1; }
    std::vector<IndexEntry>& index_;
    std::vector<uint32_t> free_;
};

// Items of many sizes, each on the heap, owned through the index.
template <class T>
class HeapSlots : public SlotIndex {
public:
    using SlotIndex::SlotIndex;
    ~HeapSlots() { clear(); }

    void fill(Handle h, std::unique_ptr<T> item) { setItem(h, item.release()); }
    T* resolve(Handle h) const { return static_cast<T*>(resolveItem(h)); }
    // Frees the slot and hands the item back, so it dies after its handles went dead.
    std::unique_ptr<T> release(Handle h, std::string_view epitaph) {
        std::unique_ptr<T> dying(static_cast<T*>(item(h.index)));
        freeSlot(h, epitaph);
        return dying;
    }
    void clear() {
        // Generations keep counting so old handles stay dead after a reset.
        for (uint32_t i = 0; i < slotCount(); ++i)
            if (item(i)) release(handleAt(i), {});
    }
};

HeapSlots<SceneObject>& objectSlots();
HeapSlots<Component>& componentSlots();

}  // namespace quiver::detail
