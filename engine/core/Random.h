#pragma once
#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace tw {

/// The one shared random generator of the game; seed it for repeatable runs.
class Random {
public:
    static void Seed(uint64_t seed);
    /// An integer in [minimum, maximumExclusive); minimum when the range is empty.
    static int Range(int minimum, int maximumExclusive);
    /// A float in [minimum, maximum], both ends included.
    static float Range(float minimum, float maximum);
    /// A float in [0, 1].
    static float value();
    /// A point uniformly distributed in the volume of the unit sphere.
    static Vector3 insideUnitSphere();
    /// A point uniformly distributed in the area of the unit circle.
    static Vector2 insideUnitCircle();
    static std::mt19937_64& Engine();
};

}  // namespace tw
