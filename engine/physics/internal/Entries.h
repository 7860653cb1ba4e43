#pragma once
// The simulation's records of colliders and bodies, with the Bullet objects they own.
// Only for the module's .cpp files.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/internal/BodyPool.h"

namespace tw {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace tw

namespace tw::physics_internal {

struct BodyEntry;
struct ColliderEntry;

/// The user pointer of every Bullet object we make: filters, contacts and queries find
/// their way back through it.
struct ObjectTag {
    /// The rigidbody the object moves with (its own object, or a trigger of it); nullptr
    /// for static colliders.
    BodyEntry* body = nullptr;
    /// The collider a static piece or a trigger object stands for; nullptr for a body's
    /// own object, whose colliders are told apart by the compound child index.
    ColliderEntry* collider = nullptr;
    PhysicsMaterial material;
    int layer = 0;
    bool trigger = false;
    /// False for a body without solid colliders: it simulates but touches nothing.
    bool touches = true;
    /// A non-kinematic rigidbody's own object.
    bool dynamic = false;
};

/// The pose, scale and layer of an object as last written or seen, so that a change the
/// game made in between can be noticed.
struct SeenPose {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 scale{1.0f};
    int layer = 0;
};

struct ColliderEntry {
    Collider* component = nullptr;
    Transform* transform = nullptr;
    uint64_t id = 0;
    ColliderShape kind = ColliderShape::Box;
    BodyEntry* body = nullptr;  ///< the rigidbody it moves with; nullptr when static
    bool attachDirty = true;    ///< find the body again at the next structure sync
    bool shapeDirty = true;     ///< rebuild the shape (size, centre, scale or material changed)
    bool removed = false;
    size_t slot = 0;          ///< index in the simulation's list of colliders
    uint64_t queryStamp = 0;  ///< the last query that looked at it, to visit it once

    std::shared_ptr<btCollisionShape> shape;  ///< shared by colliders of the same size
    btVector3 halfExtents{0, 0, 0};           ///< boxes, scaled; for exact queries
    float radius = 0.0f;                      ///< spheres, scaled
    Vector3 builtScale{1.0f};
    /// The collider's frame (object pose plus centre) relative to its body's object frame.
    btTransform inObject = btTransform::getIdentity();
    int childIndex = -1;  ///< in the body's compound shape, when it has one

    // Static solids own one static rigid body per tile; triggers one collision object.
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<btCollisionShape>> tileShapes;
    std::vector<btTransform> tileOffsets;                ///< each tile's frame in the collider frame
    btTransform worldPose = btTransform::getIdentity();  ///< static and trigger colliders
    bool promotedToKinematic = false;                    ///< a static collider the game has moved
    SeenPose seen;
    ObjectTag tag;

    bool ownsObjects() const { return !objects.empty(); }
};

struct BodyEntry {
    // Most used first: game code reaches the Bullet body through here.
    PooledBody body;
    Transform* transform = nullptr;
    GameObject* object = nullptr;
    size_t watch = 0;  ///< its pose record in Simulation::m_watches
    bool inWorld = false;
    bool hasChildColliders = false;  ///< solids on other objects: their poses are checked each step
    bool targeted = false;           ///< a kinematic MovePosition or MoveRotation waits for the step

    Rigidbody* component = nullptr;
    uint64_t id = 0;
    bool shapeDirty = true;
    bool removed = false;
    bool isNew = true;  ///< pending settings and velocities still to apply
    bool sleepAfterAdd = false;
    uint64_t addedInStep = 0;  ///< the step count when it joined Bullet
    size_t slot = 0;           ///< index in the simulation's list of bodies

    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderEntry*> solids;    ///< by id; compound child i is solids[i]
    std::vector<ColliderEntry*> triggers;  ///< by id; each has an object of its own
    /// The body frame (centre of mass, principal axes) in the object frame.
    btTransform principal = btTransform::getIdentity();
    btTransform principalInverse = btTransform::getIdentity();
    bool principalIsIdentity = true;
    btVector3 unitInertia{0.1f, 0.1f, 0.1f};  ///< inertia for a mass of 1

    btVector3 lastOrigin{0, 0, 0};  ///< body origin after the last step or teleport
    Vector3 lastVelocity{0.0f};
    Vector3 velocityBeforeStep{0.0f};
    uint64_t movedInStep = 0;
    std::optional<Vector3> targetPosition;  ///< kinematic MovePosition, for the next step
    std::optional<Quaternion> targetRotation;
    ObjectTag tag;
};

}  // namespace tw::physics_internal
