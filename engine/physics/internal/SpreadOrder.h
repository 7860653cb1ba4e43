#pragma once
#include <cstddef>
#include <vector>

namespace tw::physics_internal {

/// A fixed permutation of 0..count-1 that visits the range evenly (bit-reversed
/// indices), so that objects made in a row enter Bullet's tree in a balanced order.
/// Counts below `spreadFrom` keep their order.
inline std::vector<size_t> SpreadOrder(size_t count, size_t spreadFrom) {
    std::vector<size_t> order;
    order.reserve(count);
    if (count < spreadFrom) {
        for (size_t i = 0; i < count; ++i) order.push_back(i);
        return order;
    }
    int bits = 0;
    while ((size_t{1} << bits) < count) ++bits;
    for (size_t i = 0; i < (size_t{1} << bits); ++i) {
        size_t reversed = 0;
        for (int bit = 0; bit < bits; ++bit) {
            if (i & (size_t{1} << bit)) reversed |= size_t{1} << (bits - 1 - bit);
        }
        if (reversed < count) order.push_back(reversed);
    }
    return order;
}

}  // namespace tw::physics_internal
