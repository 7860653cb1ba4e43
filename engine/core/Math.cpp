/*
 * Implements the shared blends, rotation conversions and reflection. The two Euler functions are a
 * pair: both rely on the order y * x * z, and changing it in one alone would make angles read from
 * a rotation rebuild a different one.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace tw {

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

Vector3 Lerp(const Vector3& from, const Vector3& to, float factor) {
    const float t = Clamp01(factor);
    return from + (to - from) * t;
}

Color Lerp(const Color& from, const Color& to, float factor) {
    const float t = Clamp01(factor);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Quaternion QuaternionFromEuler(const Vector3& degrees) {
    const Quaternion aroundX = glm::angleAxis(glm::radians(degrees.x), Vector3{1, 0, 0});
    const Quaternion aroundY = glm::angleAxis(glm::radians(degrees.y), Vector3{0, 1, 0});
    const Quaternion aroundZ = glm::angleAxis(glm::radians(degrees.z), Vector3{0, 0, 1});
    // The rightmost factor acts first, so z turns before x and x before y.
    return glm::normalize(aroundY * aroundX * aroundZ);
}

namespace {
float WrapDegrees(float degrees) {
    // fmod keeps the sign: 450 becomes 90, while -90 stays -90 and needs the added turn to reach
    // 270.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // fmod can land exactly on 360 after the addition for tiny negatives.
    if (wrapped >= 360.0f) wrapped -= 360.0f;
    return wrapped + 0.0f;  // turns -0 into 0
}
}  // namespace

Vector3 EulerFromQuaternion(const Quaternion& rotation) {
    // For R = Ry * Rx * Rz: m[2][1] (row 1, column 2) = -sin(x).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // glm is column-major: m[column][row].
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    // Both atan2 pairs below shrink with cos(x), so within about a quarter degree of straight up
    // or down they would return noise.
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the whole turn about the vertical into y.
        y = std::atan2(-m[0][2], m[0][0]);
        // With x at 90, y and z turn about the same axis: y 30 and z 10 come back as y 20 and z 0,
        // the same rotation.
        z = 0.0f;
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    // A vector of no length has no direction; identity avoids dividing by zero.
    if (fromLength < 1e-8f || toLength < 1e-8f) return Quaternion{1, 0, 0, 0};
    const Vector3 a = from / fromLength;
    const Vector3 b = to / toLength;
    const float cosine = glm::dot(a, b);
    if (cosine > 0.999999f) return Quaternion{1, 0, 0, 0};
    if (cosine < -0.999999f) {
        // Opposite directions: turn half way round any axis perpendicular to `from`.
        Vector3 axis = glm::cross(Vector3{1, 0, 0}, a);
        // The first cross product vanishes when `from` lies along x, so y is tried instead.
        if (glm::length(axis) < 1e-6f) axis = glm::cross(Vector3{0, 1, 0}, a);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const Vector3 axis = glm::cross(a, b);
    // (1 + cos, cross) is the half-angle quaternion up to scale. At 90 degrees w and the axis
    // length are both 1, normalised to 0.707 each, which is a half angle of 45.
    Quaternion q{1.0f + cosine, axis.x, axis.y, axis.z};
    return glm::normalize(q);
}

Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
    return direction - 2.0f * glm::dot(direction, normal) * normal;
}

}  // namespace tw
