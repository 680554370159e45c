#include "run/ring_slots.h"

#include <cmath>
#include <map>

namespace quiver {

namespace {
constexpr float kFullTurn = 6.2831855f;  // 2 pi as a 32-bit float
// Rings of every size a level reaches fit easily; past this the cache starts over.
constexpr size_t kMaxRings = 256;
}  // namespace

const std::vector<std::pair<float, float>>& RingSlots::of(int divisor, int from, int to) {
    static std::map<std::pair<int, int>, std::vector<std::pair<float, float>>> cache;
    auto key = std::make_pair(divisor, from);
    auto it = cache.find(key);
    if (it != cache.end() && int(it->second.size()) >= to - from) return it->second;
    if (cache.size() >= kMaxRings) cache.clear();
    std::vector<std::pair<float, float>> slots;
    slots.reserve(size_t(to - from));
    for (int i = from; i < to; ++i) {
        float theta = (kFullTurn / float(divisor)) * float(i);
        slots.emplace_back(std::cos(theta), std::sin(theta));
    }
    return cache[key] = std::move(slots);
}

}  // namespace quiver
