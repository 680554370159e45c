#pragma once
// The cosines and sines of the ring layout's slot angles, computed once per
// ring and reused: theta = (6.2831855 / divisor) * index in 32-bit floats,
// so a cached value is bit for bit what the layout would compute afresh.

#include <utility>
#include <vector>

namespace quiver {

class RingSlots {
public:
    // (cos theta, sin theta) for the global indices from .. to - 1 of a ring with this divisor.
    static const std::vector<std::pair<float, float>>& of(int divisor, int from, int to);
};

}  // namespace quiver
