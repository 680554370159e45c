#pragma once
// The bridge's countdown table: seconds left for each pending callback, one
// entry per callback identity, kept in the order the callbacks were added.
// Adding a callback that is already pending is an error, which ends the
// caller's step like any other.

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/core/callback.h"

namespace quiver {

class DuplicateKeyError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class CountdownTable {
public:
    // Throws DuplicateKeyError, leaving the table as it was, when `key` is already pending.
    void add(Callback key, float seconds) {
        if (find(key))
            throw DuplicateKeyError("duplicate key: that callback is already pending in the countdown table; "
                                    "its countdown is left as it was");
        entries_.emplace_back(std::move(key), seconds);
    }
    // Null when `key` is not pending.
    float* find(const Callback& key) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](auto& e) { return e.first == key; });
        return it == entries_.end() ? nullptr : &it->second;
    }
    void remove(const Callback& key) {
        std::erase_if(entries_, [&](auto& e) { return e.first == key; });
    }
    size_t size() const { return entries_.size(); }
    std::vector<Callback> keys() const {
        std::vector<Callback> out;
        out.reserve(entries_.size());
        for (auto& e : entries_) out.push_back(e.first);
        return out;
    }

private:
    std::vector<std::pair<Callback, float>> entries_;
};

}  // namespace quiver
