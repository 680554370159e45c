#pragma once
// The rings of the swarm's layout worked out apart from the engine: which
// arrows each ring holds, its radius, and the (cos, sin) of each slot as the
// layout caches them (theta = (6.2831855 / divisor) * index in 32-bit floats).

#include <cmath>
#include <utility>
#include <vector>

namespace quiver::bench {

// One ring of the layout: the arrows at indices from .. to - 1, the ring's divisor and radius.
struct Ring {
    int from, to, divisor;
    float radius;
};

// The rings the layout makes for `count` arrows: five on the first, twice the last ring's count on each next,
// the last ring holding what is left.
inline std::vector<Ring> ringsFor(int count) {
    std::vector<Ring> rings;
    float r = 0.05f;
    int to = 5, total = 5, capacity = 5;
    rings.push_back({0, to, 5, r});
    while (total < count) {
        r += 0.1f;
        int n = capacity * 2;
        if (total + n > count) {
            rings.push_back({to, to + (count - total), count - total, r});
            break;
        }
        rings.push_back({to, to + n, n, r});
        to += n;
        total += n;
        capacity = n;
    }
    return rings;
}

// The (cos, sin) of each slot of each ring, as the layout caches them.
inline std::vector<std::vector<std::pair<float, float>>> slotTables(const std::vector<Ring>& rings) {
    std::vector<std::vector<std::pair<float, float>>> tables;
    for (const Ring& ring : rings) {
        auto& slots = tables.emplace_back();
        for (int i = ring.from; i < ring.to; ++i) {
            float theta = (6.2831855f / float(ring.divisor)) * float(i);
            slots.emplace_back(std::cos(theta), std::sin(theta));
        }
    }
    return tables;
}

}  // namespace quiver::bench
