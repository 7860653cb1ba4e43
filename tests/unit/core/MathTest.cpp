/*
 * Tests rotations, reflection, clamped blending and seeded random numbers. Rotations are judged by
 * what they do to a vector or by comparing quaternions, with small tolerances for float rounding.
 * The random tests seed the shared generator first, so the same draws can be repeated.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace tw::test {
namespace {

TEST(Math, EulerAnglesRoundTripInZxyOrder) {
    const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 45, 5}, {80, 10, 200}, {0, 0, 0}};
    for (const Vector3& degrees : cases) {
        const Vector3 back = EulerFromQuaternion(QuaternionFromEuler(degrees));
        const Quaternion a = QuaternionFromEuler(degrees);
        const Quaternion b = QuaternionFromEuler(back);
        // Different angles can describe one rotation, and q and -q turn alike, so the absolute dot
        // product is compared with 1 instead of the angles with each other.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << degrees.x << " " << degrees.y << " " << degrees.z;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(back[axis], 0.0f);
            EXPECT_LT(back[axis], 360.0f);
        }
    }
    // z is applied first, then x, then y.
    const Vector3 turned = QuaternionFromEuler({90, 90, 0}) * Vector3{0, 0, 1};
    // Turning +z by 90 degrees about x gives -y, which the turn about y leaves alone. In the other
    // order +z would become +x and y would end at 0.
    EXPECT_NEAR(turned.y, -1.0f, 1e-5f);
}

TEST(Math, ReflectionFromToAndClampedBlends) {
    // The normal points along -x, so the x part flips sign and z is kept.
    const Vector3 reflected = Reflect(glm::normalize(Vector3{1, 0, 1}), Vector3{-1, 0, 0});
    EXPECT_NEAR(reflected.x, -std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(reflected.z, std::sqrt(0.5f), 1e-6f);
    // The middle target is directly opposite the start, where the cross product is zero and gives
    // no turning axis.
    for (const Vector3& to : {Vector3{1, 0, 0}, Vector3{0, 0, -1}, Vector3{0, 1, 0}}) {
        const Vector3 turned = FromToRotation({0, 0, 1}, to) * Vector3{0, 0, 1};
        EXPECT_NEAR(glm::distance(turned, to), 0.0f, 1e-5f);
    }
    // A factor of 2 acts as 1, and the -1 below acts as 0.
    EXPECT_EQ(Lerp(Vector3{0}, Vector3{10}, 2.0f), Vector3{10});
    EXPECT_EQ(Lerp(Color{0, 0, 0, 0}, Color{1, 1, 1, 1}, -1.0f), (Color{0, 0, 0, 0}));
}

TEST(Random, SeededRangesAreRepeatableAndRespectTheirEnds) {
    Random::Seed(42);
    std::vector<int> first;
    for (int i = 0; i < 100; ++i) first.push_back(Random::Range(0, 3));
    Random::Seed(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(0, 3), first[static_cast<size_t>(i)]);
    EXPECT_EQ(*std::max_element(first.begin(), first.end()), 2) << "the upper end is excluded";
    // An empty integer range returns its lower end.
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 1000; ++i) {
        const float f = Random::Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
        EXPECT_LE(glm::length(Random::insideUnitSphere()), 1.0f);
    }
}

}  // namespace
}  // namespace tw::test
