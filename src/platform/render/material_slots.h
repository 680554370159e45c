#pragma once
// A renderer's materials, one per slot, used as a vector of them is (size,
// [], at, push_back, assigning a list, iterating). Nearly every renderer has
// one slot, so a single material is kept in place and only more than one take
// a heap block: the list is as big as a vector, but one slot costs no block.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

namespace quiver {

class Material;

class MaterialSlots {
public:
    using value_type = std::shared_ptr<Material>;

    MaterialSlots() : one_() {}
    MaterialSlots(std::initializer_list<value_type> materials) : MaterialSlots() { append(materials); }
    MaterialSlots(const std::vector<value_type>& materials) : MaterialSlots() { append(materials); }
    MaterialSlots(const MaterialSlots& other) : MaterialSlots() { append(other); }
    MaterialSlots(MaterialSlots&& other) noexcept : MaterialSlots() { take(other); }
    MaterialSlots& operator=(const MaterialSlots& other) {
        if (this != &other) assign(other);
        return *this;
    }
    MaterialSlots& operator=(MaterialSlots&& other) noexcept {
        if (this != &other) {
            clear();
            take(other);
        }
        return *this;
    }
    MaterialSlots& operator=(std::initializer_list<value_type> materials) {
        assign(materials);
        return *this;
    }
    ~MaterialSlots() { release(); }

    size_t size() const { return inPlace_ ? count_ : many_->size(); }
    bool empty() const { return size() == 0; }
    value_type* begin() { return data(); }
    value_type* end() { return data() + size(); }
    const value_type* begin() const { return data(); }
    const value_type* end() const { return data() + size(); }
    value_type& operator[](size_t i) { return data()[i]; }
    const value_type& operator[](size_t i) const { return data()[i]; }
    value_type& at(size_t i) { return i < size() ? data()[i] : outOfRange(); }
    const value_type& at(size_t i) const { return i < size() ? data()[i] : outOfRange(); }
    value_type& front() { return data()[0]; }
    const value_type& front() const { return data()[0]; }
    value_type& back() { return data()[size() - 1]; }
    const value_type& back() const { return data()[size() - 1]; }
    operator std::vector<value_type>() const { return {begin(), end()}; }

    void push_back(value_type material) {
        if (!inPlace_) {
            many_->push_back(std::move(material));
        } else if (count_ == 0) {
            one_ = std::move(material);
            count_ = 1;
        } else {
            auto* moved = new std::vector<value_type>{std::move(one_), std::move(material)};
            one_.~value_type();
            many_ = moved;
            inPlace_ = false;
        }
    }
    void clear() {
        release();
        new (&one_) value_type();
        count_ = 0;
        inPlace_ = true;
    }

    friend bool operator==(const MaterialSlots& a, const MaterialSlots& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    value_type* data() { return inPlace_ ? &one_ : many_->data(); }
    const value_type* data() const { return inPlace_ ? &one_ : many_->data(); }
    [[noreturn]] static value_type& outOfRange() { throw std::out_of_range("no material in that slot"); }

    template <class List>
    void assign(const List& materials) {
        // Copied first: the list may hold this one's own materials.
        std::vector<value_type> kept(materials.begin(), materials.end());
        clear();
        append(kept);
    }
    template <class List>
    void append(const List& materials) {
        for (const value_type& m : materials) push_back(m);
    }
    // Takes other's materials into this empty list, leaving other empty.
    void take(MaterialSlots& other) {
        if (other.inPlace_) {
            one_ = std::move(other.one_);
            count_ = other.count_;
        } else {
            one_.~value_type();
            many_ = other.many_;
            inPlace_ = false;
            new (&other.one_) value_type();
            other.inPlace_ = true;
        }
        other.count_ = 0;
    }
    void release() {
        if (inPlace_) one_.~value_type();
        else delete many_;
    }

    union {
        value_type one_;
        std::vector<value_type>* many_;
    };
    uint32_t count_ = 0;  // the slots in place: 0 or 1
    bool inPlace_ = true;
};

}  // namespace quiver
