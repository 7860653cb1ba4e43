/*
 * Draws all values from one generator, so each call advances the sequence the others see.
 * Repeatable runs need the same seed and the same order of calls.
 */
#include "engine/core/Random.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace tw {

namespace {
std::mt19937_64& Generator() {
    // Seeded from random_device on first use, so the sequence is arbitrary until Seed is called.
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

/// Uniform in [0, 1] with both ends reachable.
double Unit() {
    constexpr double kSpan = static_cast<double>(std::mt19937_64::max() - std::mt19937_64::min());
    return static_cast<double>(Generator()() - std::mt19937_64::min()) / kSpan;
}
}  // namespace

void Random::Seed(uint64_t seed) { Generator().seed(seed); }

std::mt19937_64& Random::Engine() { return Generator(); }

int Random::Range(int minimum, int maximumExclusive) {
    if (maximumExclusive <= minimum) return minimum;
    // Widened first, since the distance between two ints can overflow int. Range(-2, 3) has span
    // 5, remainders 0 to 4 and results -2 to 2.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maximumExclusive) - minimum);
    return static_cast<int>(minimum + static_cast<int64_t>(Generator()() % span));
}

float Random::Range(float minimum, float maximum) { return static_cast<float>(minimum + (maximum - minimum) * Unit()); }

float Random::value() { return static_cast<float>(Unit()); }

Vector3 Random::insideUnitSphere() {
    // Rejection sampling keeps the density uniform in volume.
    for (;;) {
        const Vector3 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (point.x * point.x + point.y * point.y + point.z * point.z <= 1.0f) return point;
    }
}

Vector2 Random::insideUnitCircle() {
    // Area grows with the square of the radius, so the root keeps density even: a draw of 0.25
    // gives radius 0.5, which encloses a quarter of the area.
    const float radius = std::sqrt(value());
    const float angle = Range(0.0f, 2.0f * glm::pi<float>());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace tw
