/*
 * Lets game code set up, move and push a rigid body, whether or not its Bullet body exists yet.
 * Body() decides the path: with a built body, calls act on Bullet through the simulation and wake
 * it where needed; before that, velocities, forces and sleep are kept in pending members and
 * settings in their own fields. Poses set early go to the Transform alone. Reads follow the same
 * split, so a value set early can be read back at once.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/Simulation.h"
#include "engine/resources/PropertyReader.h"

namespace tw {

using physics_internal::BodyEntry;
using physics_internal::FromBullet;
using physics_internal::Simulation;
using physics_internal::ToBullet;

namespace {

struct ConstraintName {
    const char* name;
    RigidbodyConstraints flag;
};
// Names are matched exactly, including case. The last three entries are shorthands for several
// axes.
constexpr ConstraintName kConstraintNames[] = {
    {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
    {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
    {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
    {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
    {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
    {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
    {"FreezePosition", RigidbodyConstraints::FreezePosition},
    {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
    {"FreezeAll", RigidbodyConstraints::FreezeAll},
};

/// The inertia tensor in world axes times `vector` (torque for an angular acceleration).
btVector3 TimesInertia(const btRigidBody& body, const btVector3& vector) {
    // Bullet stores the inverse inertia along the body's local axes. An inverse of 0 means the
    // axis cannot turn, so it gives 0 here instead of a division by zero: (2, 0, 4) becomes (0.5,
    // 0, 0.25).
    const btVector3 inverse = body.getInvInertiaDiagLocal();
    const btVector3 diagonal(inverse.x() > 0.0f ? 1.0f / inverse.x() : 0.0f,
                             inverse.y() > 0.0f ? 1.0f / inverse.y() : 0.0f,
                             inverse.z() > 0.0f ? 1.0f / inverse.z() : 0.0f);
    const btMatrix3x3& basis = body.getWorldTransform().getBasis();
    // The transpose of a rotation is its inverse: the vector goes into local axes, is scaled
    // there, and is turned back to world axes.
    return basis * ((basis.transpose() * vector) * diagonal);
}

}  // namespace

Rigidbody::~Rigidbody() {
    // A world torn down without hooks still must not leave us in the simulation.
    if (m_simulation) m_simulation->RemoveRigidbody(*this);
}

void ReadField(const PropertyReader& properties, std::string_view key, RigidbodyConstraints& constraints) {
    // A missing key keeps the current constraints, while a present but empty list clears them,
    // since the value restarts from None below.
    if (!properties.Has(key)) return;
    std::vector<std::string> names;
    properties.Read(key, names);
    constraints = RigidbodyConstraints::None;
    for (const std::string& name : names) {
        const auto* found = std::find_if(std::begin(kConstraintNames), std::end(kConstraintNames),
                                         [&](const ConstraintName& each) { return name == each.name; });
        if (found == std::end(kConstraintNames)) properties.Fail(key, "unknown constraint \"" + name + "\"");
        constraints = constraints | found->flag;
    }
}

void Rigidbody::OnEnable() {
    // With no current simulation the body is simply not registered.
    if (Simulation* simulation = Simulation::Current()) simulation->AddRigidbody(*this);
}

void Rigidbody::OnDisable() {
    if (m_simulation) m_simulation->RemoveRigidbody(*this);
}

// A non-null result promises both an entry and its Bullet body, so callers use entry->body without
// another check.
BodyEntry* Rigidbody::Body() const {
    // No sync here: building waits for the step, so that a level's worth of bodies is
    // built (and added to Bullet's tree) in one go. Until then everything is pending.
    return m_entry && m_entry->body ? m_entry : nullptr;
}

// --- Settings ---------------------------------------------------------------------

void Rigidbody::SetMass(float mass) {
    // The floor keeps the mass above zero, because AddForce divides by it and Bullet treats a mass
    // of 0 as immovable.
    m_mass = std::max(mass, 1e-6f);
    if (BodyEntry* entry = Body(); entry && !m_isKinematic) m_simulation->ApplyMass(*entry);
}

void Rigidbody::SetDrag(float drag) {
    // Negative drag becomes 0, so damping cannot turn into a push.
    m_drag = std::max(drag, 0.0f);
    if (BodyEntry* entry = Body()) m_simulation->ApplyDamping(*entry);
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    m_angularDrag = std::max(angularDrag, 0.0f);
    if (BodyEntry* entry = Body()) m_simulation->ApplyDamping(*entry);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    m_useGravity = useGravity;
    if (BodyEntry* entry = Body()) {
        m_simulation->ApplyGravitySetting(*entry);
        // A sleeping body is not moved by the step, so without this it would hang in the air after
        // gravity is switched on.
        m_simulation->Wake(*entry);
    }
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (m_isKinematic == kinematic) return;
    m_isKinematic = kinematic;
    if (BodyEntry* entry = Body()) m_simulation->ApplyKinematic(*entry);
}

void Rigidbody::SetStartAsleep(bool startAsleep) {
    m_startAsleep = startAsleep;
    // Built already (a setter asked for it) but not yet stepped: still in time.
    BodyEntry* entry = Body();
    // Equal counts mean no step has run since the body was added. After that only the stored flag
    // changes, and a moving body is not put to sleep.
    if (!entry || entry->addedInStep != m_simulation->stepCount()) return;
    if (startAsleep) {
        m_simulation->PutToSleep(*entry);
    } else {
        m_simulation->Wake(*entry);
    }
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    m_maxAngularVelocity = std::max(radiansPerSecond, 0.0f);
}

void Rigidbody::SetMaxDepenetrationVelocity(float unitsPerSecond) {
    m_maxDepenetrationVelocity = std::max(unitsPerSecond, 0.0f);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    m_constraints = constraints;
    if (BodyEntry* entry = Body()) m_simulation->ApplyConstraints(*entry);
}

// --- Motion -----------------------------------------------------------------------

Vector3 Rigidbody::velocity() const {
    if (m_body) return FromBullet(m_body->getLinearVelocity());
    return m_pendingVelocity;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    BodyEntry* entry = Body();
    if (!entry) {
        m_pendingVelocity = velocity;
        return;
    }
    entry->body->setLinearVelocity(ToBullet(velocity));
    // Setting zero does not wake the body, so stopping one that sleeps leaves it asleep.
    if (velocity != Vector3{0.0f}) m_simulation->Wake(*entry);
    m_simulation->NoteVelocity(*entry);
}

Vector3 Rigidbody::angularVelocity() const {
    if (m_body) return FromBullet(m_body->getAngularVelocity());
    return m_pendingAngularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    BodyEntry* entry = Body();
    if (!entry) {
        m_pendingAngularVelocity = angularVelocity;
        return;
    }
    entry->body->setAngularVelocity(ToBullet(angularVelocity));
    if (angularVelocity != Vector3{0.0f}) m_simulation->Wake(*entry);
}

// A built body answers with its simulated pose, which can differ from a Transform the game has
// moved since the last step.
Vector3 Rigidbody::position() const {
    if (BodyEntry* entry = Body()) return FromBullet(m_simulation->ObjectTransform(*entry).getOrigin());
    return transform().position();
}

Quaternion Rigidbody::rotation() const {
    if (BodyEntry* entry = Body()) return FromBullet(m_simulation->ObjectTransform(*entry).getRotation());
    return transform().rotation();
}

void Rigidbody::SetPosition(const Vector3& position) {
    BodyEntry* entry = Body();
    // Teleport takes a whole pose, so the body's present rotation is read to go with the new
    // position.
    const Quaternion turn = rotation();
    transform().SetPosition(position);
    if (!entry) return;
    m_simulation->Teleport(*entry, position, turn);
    // The Transform already says so; the next step must not take it for a game move.
    m_simulation->RememberPose(*entry);
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
    BodyEntry* entry = Body();
    const Vector3 place = position();
    transform().SetRotation(rotation);
    if (!entry) return;
    // The rotation is read back from the Transform, so the body gets the value the Transform
    // holds.
    m_simulation->Teleport(*entry, place, transform().rotation());
    m_simulation->RememberPose(*entry);
}

void Rigidbody::MovePosition(const Vector3& position) {
    BodyEntry* entry = Body();
    // A built kinematic body keeps the target for the simulation to act on, and a later call
    // overwrites it. Other bodies jump there at once through SetPosition.
    if (entry && m_isKinematic) {
        entry->targetPosition = position;
        m_simulation->NoteTarget(*entry);
        return;
    }
    SetPosition(position);
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    BodyEntry* entry = Body();
    if (entry && m_isKinematic) {
        // Only unit quaternions are pure rotations, and products of many rotations drift away from
        // unit length.
        entry->targetRotation = glm::normalize(rotation);
        m_simulation->NoteTarget(*entry);
        return;
    }
    SetRotation(rotation);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (BodyEntry* entry = Body()) return FromBullet(entry->body->getCenterOfMassPosition());
    return transform().position();
}

// --- Forces -----------------------------------------------------------------------

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    BodyEntry* entry = Body();
    if (!entry) {
        // Kicks change the pending velocity at once, so that velocity() shows them.
        if (mode == ForceMode::Impulse) {
            // Uses the mass at the time of the call: 3 newton seconds on a mass of 2 add 1.5 to
            // the velocity. A later SetMass does not rescale it.
            m_pendingVelocity += force / m_mass;
        } else if (mode == ForceMode::VelocityChange) {
            m_pendingVelocity += force;
        } else {
            // Continuous forces need a step to act over, so they wait in the queue and velocity()
            // does not show them yet.
            m_pendingForces.push_back({PendingKind::Force, force, Vector3{0.0f}, mode});
        }
        return;
    }
    // Leaving on a zero force also keeps a sleeping body from being woken for nothing.
    if (m_isKinematic || force == Vector3{0.0f}) return;
    btRigidBody& body = *entry->body;
    const btVector3 value = ToBullet(force);
    switch (mode) {
        case ForceMode::Force: body.applyCentralForce(value); break;
        // Bullet multiplies by the inverse mass, so multiplying by the mass first cancels it: 10
        // on a mass of 2 is applied as 20 and accelerates by 10.
        case ForceMode::Acceleration: body.applyCentralForce(value * m_mass); break;
        case ForceMode::Impulse: body.applyCentralImpulse(value); break;
        case ForceMode::VelocityChange:
            // The linear factor is 0 on frozen axes. Bullet applies it to forces and impulses
            // itself, but not to a velocity set directly.
            body.setLinearVelocity(body.getLinearVelocity() + value * body.getLinearFactor());
            break;
    }
    m_simulation->Wake(*entry);
    m_simulation->NoteVelocity(*entry);
}

// The direction is turned to world axes now; a force left pending does not follow later turns of
// the object.
void Rigidbody::AddRelativeForce(const Vector3& localForce, ForceMode mode) { AddForce(rotation() * localForce, mode); }

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPosition, ForceMode mode) {
    BodyEntry* entry = Body();
    if (!entry) {
        // Even kicks are queued here, because their spin depends on the centre of mass and inertia
        // of a body not yet built.
        m_pendingForces.push_back({PendingKind::ForceAtPosition, force, worldPosition, mode});
        return;
    }
    if (m_isKinematic || force == Vector3{0.0f}) return;
    btRigidBody& body = *entry->body;
    // Bullet wants the point relative to the centre of mass: with the centre at x = 1, a push at x
    // = 3 has an arm of 2.
    const btVector3 arm = ToBullet(worldPosition) - body.getCenterOfMassPosition();
    const btVector3 value = ToBullet(force);
    switch (mode) {
        case ForceMode::Force: body.applyForce(value, arm); break;
        case ForceMode::Acceleration: body.applyForce(value * m_mass, arm); break;
        case ForceMode::Impulse: body.applyImpulse(value, arm); break;
        case ForceMode::VelocityChange: body.applyImpulse(value * m_mass, arm); break;
    }
    m_simulation->Wake(*entry);
    m_simulation->NoteVelocity(*entry);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    BodyEntry* entry = Body();
    if (!entry) {
        m_pendingForces.push_back({PendingKind::Torque, torque, Vector3{0.0f}, mode});
        return;
    }
    if (m_isKinematic || torque == Vector3{0.0f}) return;
    btRigidBody& body = *entry->body;
    const btVector3 value = ToBullet(torque);
    switch (mode) {
        case ForceMode::Force: body.applyTorque(value); break;
        // Bullet multiplies torque by the inverse inertia, so this cancels it, as the mass does
        // for AddForce.
        case ForceMode::Acceleration: body.applyTorque(TimesInertia(body, value)); break;
        case ForceMode::Impulse: body.applyTorqueImpulse(value); break;
        case ForceMode::VelocityChange:
            // The angular factor keeps frozen rotation axes still, which setting the velocity
            // directly would not.
            body.setAngularVelocity(body.getAngularVelocity() + value * body.getAngularFactor());
            break;
    }
    m_simulation->Wake(*entry);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    const Vector3 body = worldCenterOfMass();
    const float distance = glm::length(body - centre);
    // Distance is measured from the true centre, before the upward shift. A radius of 0 or less
    // means no limit and no falloff.
    if (radius > 0.0f && distance >= radius) return;
    Vector3 from = centre;
    // Lowering the origin tilts the push upwards: for a body at (1, 0, 0) and a centre at zero, a
    // modifier of 1 gives the direction (1, 1, 0), 45 degrees up.
    from.y -= upwardsModifier;
    const Vector3 away = body - from;
    const float length = glm::length(away);
    // With the body on the origin there is no direction to push in, and the division below would
    // fail.
    if (length <= 1e-6f) return;
    // The force fades linearly to 0 at the radius: distance 1 of radius 4 leaves 0.75, so a force
    // of 100 pushes with 75.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    AddForce(away * (force * falloff / length), mode);
}

// --- Sleep ------------------------------------------------------------------------

void Rigidbody::Sleep() {
    if (BodyEntry* entry = Body()) {
        m_simulation->PutToSleep(*entry);
    } else {
        m_pendingSleep = true;
    }
}

void Rigidbody::WakeUp() {
    if (BodyEntry* entry = Body()) {
        m_simulation->Wake(*entry);
    } else {
        // Cancels only an earlier Sleep(); m_startAsleep stays, so IsSleeping() can still return
        // true before the body is built.
        m_pendingSleep = false;
    }
}

bool Rigidbody::IsSleeping() const {
    // Only the full sleeping state counts; a body that Bullet merely considers ready to sleep is
    // still awake.
    if (m_body) return m_body->getActivationState() == ISLAND_SLEEPING;
    return m_pendingSleep || m_startAsleep;
}

}  // namespace tw
