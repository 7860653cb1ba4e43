#pragma once
#include "engine/core/Math.h"

namespace tw {

class Collider;
class Rigidbody;
class Transform;

/// Where a ray or a swept sphere first met a collider.
struct RaycastHit {
    Vector3 point{0.0f};
    /// The surface normal at the point, facing the ray.
    Vector3 normal{0.0f};
    /// From the ray's origin to the point (for sphere casts, how far the sphere travelled).
    float distance = 0.0f;
    Collider* collider = nullptr;
    /// The rigidbody the collider belongs to; nullptr for static colliders.
    Rigidbody* rigidbody = nullptr;
    /// The rigidbody's transform, or the collider's when static.
    Transform* transform = nullptr;
};

}  // namespace tw
