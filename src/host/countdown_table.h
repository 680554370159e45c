#pragma once
// The bridge's countdown table: seconds left for each pending callback, one
// entry per callback identity, kept in the order the callbacks were added.

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/callback.h"

namespace quiver {

class CountdownTable {
public:
    // False, leaving the table as it was, when `key` is already pending.
    bool add(Callback key, float seconds) {
        if (find(key)) return false;
        entries_.emplace_back(std::move(key), seconds);
        return true;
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
