#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace tw {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// One point where two colliders touch, seen from the object receiving the event.
struct ContactPoint {
    /// Half way between the two surfaces, in world space.
    Vector3 point{0.0f};
    /// Unit normal pointing from the other collider towards this one.
    Vector3 normal{0.0f};
    /// Distance between the surfaces along the normal; negative while they overlap.
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

/// What OnCollisionEnter receives: the other side of a new contact. Valid only during
/// the call.
struct Collision {
    /// The other collider.
    Collider* collider = nullptr;
    /// The rigidbody of the other collider; nullptr for static colliders.
    Rigidbody* rigidbody = nullptr;
    /// The other rigidbody's object, or the other collider's object when static.
    GameObject* gameObject = nullptr;
    /// This object's velocity minus the other's, as they were before the step.
    Vector3 relativeVelocity{0.0f};
    std::vector<ContactPoint> contacts;

    /// The other rigidbody's transform, or the other collider's when static.
    Transform* transform() const;
};

}  // namespace tw
