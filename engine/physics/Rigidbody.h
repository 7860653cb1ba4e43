#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ForceMode.h"

// Only a name here: Bullet's headers stay out of ours.
class btRigidBody;

namespace tw {

class PropertyReader;

namespace physics_internal {
class Simulation;
struct BodyEntry;
}  // namespace physics_internal

/// Axes a rigidbody may not move along or turn about; combine with |.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}
/// Read as a list of names such as "FreezeRotationX" or "FreezePosition"; a list
/// replaces the whole set.
void ReadField(const PropertyReader& properties, std::string_view key, RigidbodyConstraints& constraints);

/// Makes its object move under physics, with the colliders on it and on its children
/// as one body. After each physics step the body's pose is written to the Transform;
/// a Transform changed by the game in between moves the body there (a teleport that
/// keeps the velocity), and so does moving the object's parent. A kinematic body is
/// moved only by the game (Transform or MovePosition) and pushes dynamic bodies out of
/// its way at the speed it moved.
///
/// A changed layer or scale takes effect at the next step for a moving body and within
/// four steps for a resting one (the price of not reading every resting object's layer
/// on every step). The body's layer is its object's; colliders on child objects touch
/// by the body's layer and are found by queries by their own.
///
/// Settings and velocities can be set before the body joins the simulation (at the
/// next step, or the next query); they apply when it does. Call everything from the
/// main thread, outside physics steps (contact callbacks run after the step and may
/// use all of it). A rigidbody under another moving rigidbody is carried along by it.
class Rigidbody final : public Component {
    TW_COMPONENT(Rigidbody)
    /// The defaults game code expects.
    static constexpr float kDefaultMaxAngularVelocity = 7.0f;
    static constexpr float kDefaultMaxDepenetrationVelocity = 10.0f;

    Rigidbody() = default;
    ~Rigidbody() override;

    /// The settings: a copy takes these, never the motion.
    template <class Field>
    static void ListFields(Field& field) {
        field("mass", &Rigidbody::m_mass);
        field("drag", &Rigidbody::m_drag);
        field("angularDrag", &Rigidbody::m_angularDrag);
        field("useGravity", &Rigidbody::m_useGravity);
        field("isKinematic", &Rigidbody::m_isKinematic);
        field("maxAngularVelocity", &Rigidbody::m_maxAngularVelocity);
        field("maxDepenetrationVelocity", &Rigidbody::m_maxDepenetrationVelocity);
        field("startAsleep", &Rigidbody::m_startAsleep);
        field("constraints", &Rigidbody::m_constraints);
    }

    /// The centre of mass and the inertia come from the solid colliders' shapes, at an
    /// even density.
    float mass() const { return m_mass; }
    void SetMass(float mass);
    /// Linear drag: each step the velocity becomes v / (1 + drag * dt).
    float drag() const { return m_drag; }
    void SetDrag(float drag);
    /// The same rule for the angular velocity.
    float angularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float angularDrag);
    bool useGravity() const { return m_useGravity; }
    void SetUseGravity(bool useGravity);
    bool isKinematic() const { return m_isKinematic; }
    void SetKinematic(bool kinematic);
    /// Angular speed limit in radians per second, applied after every step.
    float maxAngularVelocity() const { return m_maxAngularVelocity; }
    void SetMaxAngularVelocity(float radiansPerSecond);
    /// The fastest this body is moved out of an overlap, in units per second. Bullet
    /// separates overlaps deeper than 4 cm with split impulses, which move bodies
    /// without giving them speed; after each step the part of a body's move that its
    /// velocity does not explain is that push, and it is cut to this speed times the
    /// step. Shallower overlaps close through Bullet's velocity correction, which stays
    /// below half a unit per second.
    float maxDepenetrationVelocity() const { return m_maxDepenetrationVelocity; }
    void SetMaxDepenetrationVelocity(float unitsPerSecond);
    RigidbodyConstraints constraints() const { return m_constraints; }
    void SetConstraints(RigidbodyConstraints constraints);
    /// Joins the simulation asleep: a resting stack or row costs nothing until touched.
    /// Takes effect when set before the body's first step.
    bool startAsleep() const { return m_startAsleep; }
    void SetStartAsleep(bool startAsleep);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    /// Radians per second about each world axis.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& angularVelocity);

    /// The body's pose (its object's), as of the last step or teleport.
    Vector3 position() const;
    Quaternion rotation() const;
    /// Teleports at once, Transform included.
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    /// A kinematic body travels there during the next step, pushing what it meets; a
    /// dynamic body is teleported.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);
    /// World position of the centre of mass.
    Vector3 worldCenterOfMass() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPosition, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// Pushes away from `centre` along the line from it to the centre of mass, by
    /// `force * (1 - distance / radius)`: nothing at or beyond the radius (a radius of
    /// 0 gives the full force at any distance). `upwardsModifier` lowers the centre
    /// used for the direction, which lifts bodies; 0 keeps the push straight.
    void AddExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class physics_internal::Simulation;

    enum class PendingKind { Force, ForceAtPosition, Torque };
    struct PendingForce {
        PendingKind kind;
        Vector3 value;
        Vector3 position;
        ForceMode mode;
    };
    /// The Bullet body once the simulation has built it; nullptr before that (settings
    /// and motion then wait as pending values) and outside any simulation.
    physics_internal::BodyEntry* Body() const;

    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    bool m_startAsleep = false;
    float m_maxAngularVelocity = kDefaultMaxAngularVelocity;
    float m_maxDepenetrationVelocity = kDefaultMaxDepenetrationVelocity;
    RigidbodyConstraints m_constraints = RigidbodyConstraints::None;

    // Runtime state, not fields.
    Vector3 m_pendingVelocity{0.0f};
    Vector3 m_pendingAngularVelocity{0.0f};
    std::vector<PendingForce> m_pendingForces;
    bool m_pendingSleep = false;
    physics_internal::Simulation* m_simulation = nullptr;
    physics_internal::BodyEntry* m_entry = nullptr;
    btRigidBody* m_body = nullptr;  ///< the entry's body, one hop nearer for the frequent reads
    uint64_t m_id = 0;
};

}  // namespace tw
