#pragma once
// Vector math shared by every engine service. World space is left-handed:
// +x right, +y up, +z forward. Angles in public APIs are degrees.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <glm/mat4x4.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tw {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

/// An RGBA colour with channels in [0, 1].
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    friend bool operator==(const Color&, const Color&) = default;
};

/// Linear blend of two vectors; the factor is clamped to [0, 1].
Vector3 Lerp(const Vector3& from, const Vector3& to, float factor);
/// Linear blend of two colours, channel by channel; the factor is clamped to [0, 1].
Color Lerp(const Color& from, const Color& to, float factor);
float Clamp01(float value);

/// Rotation from Euler angles in degrees, applied about z, then x, then y.
Quaternion QuaternionFromEuler(const Vector3& degrees);
/// The Euler angles (z, then x, then y order) of a rotation, each in [0, 360).
Vector3 EulerFromQuaternion(const Quaternion& rotation);
/// The shortest-arc rotation that turns direction `from` onto direction `to`.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
/// d - 2 (d . n) n for a unit normal n.
Vector3 Reflect(const Vector3& direction, const Vector3& normal);

}  // namespace tw
