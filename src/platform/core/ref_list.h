#pragma once
// A short list of handles, as a scene object keeps its children and its
// components. Most objects hold none or one of each, so a single handle is
// kept in place and only a longer list takes a heap block: the list is 16
// bytes, where a vector is 24 and, holding anything, a heap block besides.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "platform/core/ref.h"

namespace quiver {

template <class T>
class RefList {
public:
    RefList() : one_() {}
    RefList(const RefList& other) : RefList() { append(other); }
    RefList& operator=(const RefList& other) {
        if (this != &other) {
            clear();
            append(other);
        }
        return *this;
    }
    ~RefList() { freeHeap(); }

    const Ref<T>* begin() const { return data(); }
    const Ref<T>* end() const { return data() + size_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const Ref<T>& operator[](size_t i) const { return data()[i]; }
    const Ref<T>& front() const { return data()[0]; }
    const Ref<T>& back() const { return data()[size_ - 1]; }
    operator std::vector<Ref<T>>() const { return {begin(), end()}; }

    void push_back(const Ref<T>& ref) {
        if (size_ == capacity_) grow(capacity_ * 2);
        data()[size_++] = ref;
    }
    // Removes the handles that pred holds for, keeping the order of the rest.
    template <class Pred>
    void eraseIf(Pred pred) {
        Ref<T>* items = data();
        uint32_t kept = 0;
        for (uint32_t i = 0; i < size_; ++i)
            if (!pred(items[i])) items[kept++] = items[i];
        size_ = kept;
    }
    void clear() {
        freeHeap();
        new (&one_) Ref<T>();
        size_ = 0;
        capacity_ = 1;
    }

private:
    Ref<T>* data() { return capacity_ == 1 ? &one_ : many_; }
    const Ref<T>* data() const { return capacity_ == 1 ? &one_ : many_; }
    void append(const RefList& other) {
        for (const Ref<T>& ref : other) push_back(ref);
    }
    void grow(uint32_t capacity) {
        auto* bigger = new Ref<T>[capacity];
        std::copy(begin(), end(), bigger);
        freeHeap();
        many_ = bigger;
        capacity_ = capacity;
    }
    void freeHeap() {
        if (capacity_ > 1) delete[] many_;
    }

    union {
        Ref<T> one_;
        Ref<T>* many_;
    };
    uint32_t size_ = 0;
    uint32_t capacity_ = 1;  // 1: the handle is in place
};

}  // namespace quiver
