// Settings and state changes of live bodies, asked for by Rigidbody.
#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/Simulation.h"

namespace tw::physics_internal {

namespace {

/// Bullet scales velocity by (1 - damping)^dt each step; this damping makes that
/// 1 / (1 + drag * dt) at our fixed step, the drag game code expects.
btScalar DampingForDrag(float drag) {
    if (drag <= 0.0f) return 0.0f;
    const double dt = Simulation::kStep;
    // Solves (1 - damping)^dt = 1 / (1 + drag * dt) for the damping. Were the step 0.02 s, a drag
    // of 1 would give 1 - 1.02^-50, about 0.63, and 0.37^0.02 is again 1 / 1.02.
    const double damping = 1.0 - std::pow(1.0 + static_cast<double>(drag) * dt, -1.0 / dt);
    return static_cast<btScalar>(std::clamp(damping, 0.0, 1.0));
}

}  // namespace

void Simulation::ApplyDamping(BodyEntry& entry) {
    const Rigidbody& settings = *entry.component;
    entry.body->setDamping(DampingForDrag(settings.drag()), DampingForDrag(settings.angularDrag()));
}

// The flag matters as well as the value: Bullet gives world gravity to a dynamic body on adding it
// to the world, unless the flag is set.
void Simulation::ApplyGravitySetting(BodyEntry& entry) {
    btRigidBody& body = *entry.body;
    if (entry.component->useGravity()) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBullet(m_gravity));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
}

// Each axis gets a factor of 0 when frozen and 1 when free, so FreezePositionY alone gives a
// linear factor of (1, 0, 1).
void Simulation::ApplyConstraints(BodyEntry& entry) {
    const RigidbodyConstraints constraints = entry.component->constraints();
    auto factor = [&](RigidbodyConstraints flag) { return HasConstraint(constraints, flag) ? 0.0f : 1.0f; };
    entry.body->setLinearFactor(btVector3(factor(RigidbodyConstraints::FreezePositionX),
                                          factor(RigidbodyConstraints::FreezePositionY),
                                          factor(RigidbodyConstraints::FreezePositionZ)));
    entry.body->setAngularFactor(btVector3(factor(RigidbodyConstraints::FreezeRotationX),
                                           factor(RigidbodyConstraints::FreezeRotationY),
                                           factor(RigidbodyConstraints::FreezeRotationZ)));
}

void Simulation::ApplyMass(BodyEntry& entry) {
    btRigidBody& body = *entry.body;
    const Rigidbody& settings = *entry.component;
    // Both kind flags are cleared in a local copy, which is written back after setMassProps, since
    // that call changes the static flag itself.
    int flags =
        body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (settings.isKinematic()) {
        // setMassProps(0) marks the body static; kinematic is what we want.
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        // The floor keeps a mass of 0 from turning a dynamic body into a static one in Bullet.
        const float mass = std::max(settings.mass(), 1e-6f);
        // Inertia grows linearly with mass, so the inertia for a mass of 1 is simply scaled.
        body.setMassProps(mass, entry.unitInertia * mass);
    }
    body.setCollisionFlags(flags);
    body.updateInertiaTensor();
    entry.tag.dynamic = !settings.isKinematic();
}

void Simulation::ApplyKinematic(BodyEntry& entry) {
    btRigidBody& body = *entry.body;
    // The pairs Bullet holds were judged for the old kind of body: pair it afresh.
    const bool inWorld = entry.inWorld;
    if (inWorld) m_dynamics->removeRigidBody(&body);
    ApplyMass(entry);
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    // Bullet derives a kinematic body's velocity from the gap between this transform and the
    // current one; making them equal leaves no false speed.
    body.setInterpolationWorldTransform(body.getWorldTransform());
    entry.lastVelocity = Vector3{0.0f};
    entry.lastOrigin = body.getWorldTransform().getOrigin();
    if (inWorld) {
        m_dynamics->addRigidBody(&body);
        ApplyGravitySetting(entry);
    }
    body.activate(true);
}

// Moves the body at once and leaves its velocity alone. Bullet's pose sits at the centre of mass,
// so the object's pose is multiplied by `principal`: with a pure offset of (0, 1, 0), an unrotated
// object at (5, 0, 0) has its body at (5, 1, 0).
void Simulation::Teleport(BodyEntry& entry, const Vector3& position, const Quaternion& rotation) {
    btRigidBody& body = *entry.body;
    const btTransform object = MakeTransform(position, rotation);
    const btTransform pose = entry.principalIsIdentity ? object : object * entry.principal;
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    // The remembered origin moves along, so that the jump is not measured as travel from the old
    // place.
    entry.lastOrigin = pose.getOrigin();
    if (entry.inWorld) {
        m_dynamics->updateSingleAabb(&body);
        // Contacts cached for the old place would push the body about for a step.
        if (btBroadphaseProxy* proxy = body.getBroadphaseHandle()) {
            m_broadphase->getOverlappingPairCache()->cleanProxyFromPairs(proxy, m_dispatcher.get());
        }
    }
    body.activate(true);
    m_aabbsFresh = false;
}

void Simulation::NoteTarget(BodyEntry& entry) {
    // The flag keeps an entry in the list once, however many targets are set while it stays up.
    if (entry.targeted) return;
    entry.targeted = true;
    m_targeted.push_back(&entry);
}

void Simulation::Wake(BodyEntry& entry) { entry.body->activate(true); }

void Simulation::PutToSleep(BodyEntry& entry) {
    btRigidBody& body = *entry.body;
    // Velocities are cleared before sleeping, so a later wake does not resume the old motion.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setActivationState(ISLAND_SLEEPING);
    entry.lastVelocity = Vector3{0.0f};
}

// Keeps lastVelocity in line with Bullet's value; contact events read it for bodies that did not
// move in the step.
void Simulation::NoteVelocity(BodyEntry& entry) { entry.lastVelocity = FromBullet(entry.body->getLinearVelocity()); }

// The inverse of the step in Teleport: takes the centre of mass offset back out to give the
// object's pose.
btTransform Simulation::ObjectTransform(const BodyEntry& entry) const {
    const btTransform& pose = entry.body->getWorldTransform();
    return entry.principalIsIdentity ? pose : pose * entry.principalInverse;
}

}  // namespace tw::physics_internal
