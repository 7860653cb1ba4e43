// Keeping Bullet and the Transforms in step: the game's moves go in before each step,
// the simulation's moves come out after it.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/Simulation.h"

namespace tw::physics_internal {

namespace {

/// Roots (nearly every body) read their local pose, which is the world pose without
/// any matrix work.
SeenPose ReadPose(const Transform& transform) {
    SeenPose pose;
    if (transform.parent()) {
        pose.position = transform.position();
        pose.rotation = transform.rotation();
        pose.scale = transform.lossyScale();
    } else {
        pose.position = transform.localPosition();
        pose.rotation = transform.localRotation();
        pose.scale = transform.localScale();
    }
    pose.layer = transform.gameObject().layer();
    return pose;
}

void WritePose(Transform& transform, const Vector3& position, const Quaternion& rotation) {
    if (transform.parent()) {
        transform.SetPositionAndRotation(position, rotation);
    } else {
        transform.SetLocalPosition(position);
        transform.SetLocalRotation(rotation);
    }
}

/// Child poses are worked out again each step from moving parents; rounding alone must
/// not count as the game moving a child.
bool NearlyEqual(const btTransform& a, const btTransform& b) {
    constexpr btScalar kTolerance = 1e-5f;
    if ((a.getOrigin() - b.getOrigin()).length2() > kTolerance * kTolerance) return false;
    for (int row = 0; row < 3; ++row) {
        if ((a.getBasis()[row] - b.getBasis()[row]).length2() > kTolerance * kTolerance) return false;
    }
    return true;
}

}  // namespace

void Simulation::RememberPose(const BodyEntry& entry) {
    // As Transform reports them back: it normalises, and children go through matrices.
    const Transform& transform = *entry.transform;
    SeenPose& seen = Seen(entry);
    ChildPose& child = m_childPoses[entry.watch];
    child.parent = transform.parent();
    if (child.parent) {
        seen.position = transform.position();
        seen.rotation = transform.rotation();
        child.position = transform.localPosition();
        child.rotation = transform.localRotation();
    } else {
        seen.position = transform.localPosition();
        seen.rotation = transform.localRotation();
    }
}

void Simulation::RememberAll(const BodyEntry& entry) {
    RememberPose(entry);
    const Transform& transform = *entry.transform;
    SeenPose& seen = Seen(entry);
    seen.scale = transform.parent() ? transform.lossyScale() : transform.localScale();
    seen.layer = entry.object->layer();
    m_childPoses[entry.watch].scale = transform.localScale();
}

bool Simulation::ParentMoved(const Transform& parent) {
    // Siblings usually come one after another: ask the table once for each run of them.
    if (&parent == m_lastParent && m_lastParentStep == m_stepCount) return m_lastParentMoved;
    if (m_parentPoses.size() > 4 * m_watches.size() + 64) m_parentPoses.clear();  // parents long gone
    ParentPose& pose = m_parentPoses[&parent];
    if (pose.step != m_stepCount) {
        const bool known = pose.step + 1 == m_stepCount;
        pose.previous = pose.current;
        pose.current = parent.localToWorldMatrix();
        pose.step = m_stepCount;
        if (!known) pose.previous = Matrix4{0.0f};  // not seen last step: count as moved
    }
    m_lastParent = &parent;
    m_lastParentStep = m_stepCount;
    m_lastParentMoved = pose.previous != pose.current;
    return m_lastParentMoved;
}

void Simulation::SyncPoses() {
    m_kinematicMoved.clear();
    // Bodies that moved in the last step are the ones about to touch something: every
    // change to them counts at once.
    for (BodyEntry* entry : m_moved) {
        if (!entry->inWorld) continue;
        const SeenPose& seen = Seen(*entry);
        if (entry->object->layer() != seen.layer || entry->transform->lossyScale() != seen.scale) {
            SyncBodyPose(*entry);
        }
    }
    // Thousands of bodies, nearly all resting where they were. Every step we look for
    // moves, which the next write-back would otherwise undo; a changed layer or scale
    // is looked for in a quarter of them per step, so it reaches a resting body within
    // four steps. Reading the layer too, on another cache line, would add about a third
    // to this loop, which is most of what our layer adds to Bullet's step.
    constexpr size_t kAhead = 8;
    const size_t count = m_watches.size();
    const size_t quarter = m_stepCount & 3u;
    for (size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) {
            const PoseWatch& next = m_watches[i + kAhead];
            if (next.transform) {
                __builtin_prefetch(reinterpret_cast<const char*>(next.transform) + 8);
                __builtin_prefetch(reinterpret_cast<const char*>(next.transform) + 64);
            }
        }
        const PoseWatch& watch = m_watches[i];
        const Transform* transform = watch.transform;
        if (!transform) continue;
        const bool checkAll = (i & 3u) == quarter;
        if (const Transform* parent = transform->parent()) {
            // Unmoved when its local pose and its parent's world pose both are.
            const ChildPose& child = m_childPoses[i];
            if (parent == child.parent && transform->localPosition() == child.position &&
                transform->localRotation() == child.rotation && !ParentMoved(*parent) &&
                (!checkAll || (transform->localScale() == child.scale && watch.object->layer() == watch.seen.layer))) {
                continue;
            }
        } else if (transform->localPosition() == watch.seen.position &&
                   transform->localRotation() == watch.seen.rotation &&
                   (!checkAll ||
                    (transform->localScale() == watch.seen.scale && watch.object->layer() == watch.seen.layer))) {
            continue;
        }
        if (watch.entry->inWorld) SyncBodyPose(*watch.entry);
    }
    for (BodyEntry* entry : m_targeted) {
        if (!entry->removed && entry->inWorld) SyncBodyPose(*entry);
        entry->targeted = false;
    }
    m_targeted.clear();
    for (BodyEntry* entry : m_childColliderBodies) {
        if (!entry->removed && entry->inWorld) SyncChildColliders(*entry);
    }
    for (ColliderEntry* entry : m_ownObjectColliders) {
        if (!entry->removed) SyncOwnObjects(*entry);
    }
}

void Simulation::SyncBodyPose(BodyEntry& entry) {
    const Transform& transform = *entry.transform;
    const SeenPose now = ReadPose(transform);
    SeenPose& seen = Seen(entry);
    if (now.scale != seen.scale) {
        // Every shape below the object follows the new scale.
        seen.scale = now.scale;
        m_childPoses[entry.watch].scale = transform.localScale();
        for (ColliderEntry* collider : entry.solids) {
            collider->shapeDirty = true;
            MarkColliderDirty(*collider);
        }
        for (ColliderEntry* collider : entry.triggers) {
            collider->shapeDirty = true;
            MarkColliderDirty(*collider);
        }
    }
    if (now.layer != seen.layer) {
        seen.layer = now.layer;
        entry.tag.layer = now.layer;
        ReAddForLayer(entry);
    }
    const bool moved = now.position != seen.position || now.rotation != seen.rotation;
    const bool targeted = entry.targetPosition || entry.targetRotation;
    // A parent that moved (or a new parent) changes the local pose we keep even when the
    // world pose stays.
    RememberPose(entry);
    if (!moved && !targeted) return;
    if (entry.component->isKinematic()) {
        // Bullet turns the jump from the last pose into the velocity that pushes dynamic
        // bodies out of the way.
        const Vector3 position = entry.targetPosition.value_or(now.position);
        const Quaternion rotation = entry.targetRotation.value_or(now.rotation);
        const btTransform object = MakeTransform(position, rotation);
        entry.body->setWorldTransform(entry.principalIsIdentity ? object : object * entry.principal);
        entry.body->activate(true);
        if (std::find(m_kinematicMoved.begin(), m_kinematicMoved.end(), &entry) == m_kinematicMoved.end()) {
            m_kinematicMoved.push_back(&entry);
        }
    } else {
        Teleport(entry, now.position, now.rotation);
    }
}

void Simulation::SyncChildColliders(BodyEntry& entry) {
    const btTransform objectInverse = ObjectTransform(entry).inverse();
    bool changed = false;
    for (ColliderEntry* solid : entry.solids) {
        if (solid->transform == entry.transform) continue;
        if (solid->transform->lossyScale() != solid->builtScale) {
            solid->shapeDirty = true;
            MarkColliderDirty(*solid);
            continue;
        }
        const btTransform inObject = objectInverse * ColliderFrame(*solid);
        if (NearlyEqual(inObject, solid->inObject)) continue;
        solid->inObject = inObject;
        if (entry.compound) {
            entry.compound->updateChildTransform(solid->childIndex, entry.principalInverse * inObject, true);
            changed = true;
        } else {
            // A lone child collider is the body frame itself: rebuild around its new pose.
            MarkBodyDirty(entry);
        }
    }
    if (changed) {
        m_dynamics->updateSingleAabb(entry.body.get());
        entry.body->activate(true);
    }
}

void Simulation::SyncOwnObjects(ColliderEntry& entry) {
    const Transform& transform = *entry.transform;
    const Vector3 scale = transform.lossyScale();
    if (scale != entry.seen.scale) {
        entry.seen.scale = scale;
        entry.shapeDirty = true;
        MarkColliderDirty(entry);
        return;
    }
    const int layer = transform.gameObject().layer();
    if (layer != entry.seen.layer) {
        entry.seen.layer = layer;
        entry.tag.layer = layer;
        for (auto& object : entry.objects) {
            const int state = object->getActivationState();
            if (auto* body = btRigidBody::upcast(object.get())) {
                m_dynamics->removeRigidBody(body);
                m_dynamics->addRigidBody(body);
            } else {
                m_dynamics->removeCollisionObject(object.get());
                m_dynamics->addCollisionObject(object.get());
            }
            object->forceActivationState(state);
        }
    }

    if (entry.body) {
        // A trigger riding on a body: it goes where the body's object went and sleeps with it.
        btCollisionObject& object = *entry.objects.front();
        const btTransform pose = ColliderFrame(entry);
        const bool bodyAwake = entry.body->body && entry.body->body->isActive();
        if (!NearlyEqual(pose, entry.worldPose)) {
            entry.worldPose = pose;
            object.setWorldTransform(pose);
            if (!bodyAwake) m_dynamics->updateSingleAabb(&object);
        }
        object.setActivationState(bodyAwake ? ACTIVE_TAG : ISLAND_SLEEPING);
        return;
    }

    const Vector3 position = transform.position();
    const Quaternion rotation = transform.rotation();
    if (position == entry.seen.position && rotation == entry.seen.rotation) return;
    entry.seen.position = position;
    entry.seen.rotation = rotation;
    entry.worldPose = ColliderFrame(entry);
    m_aabbsFresh = false;
    if (entry.tag.trigger) {
        btCollisionObject& object = *entry.objects.front();
        object.setWorldTransform(entry.worldPose);
        object.setActivationState(ACTIVE_TAG);
        m_dynamics->updateSingleAabb(&object);
        m_wokenStatics.push_back(&object);
        return;
    }
    // A static collider the game moves becomes kinematic, so that what it hits is
    // pushed at the speed it moved rather than squeezed out.
    if (!entry.promotedToKinematic) {
        entry.promotedToKinematic = true;
        for (auto& object : entry.objects) {
            auto* body = btRigidBody::upcast(object.get());
            m_dynamics->removeRigidBody(body);
            body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
            m_dynamics->addRigidBody(body);
        }
    }
    for (size_t i = 0; i < entry.objects.size(); ++i) {
        auto* body = btRigidBody::upcast(entry.objects[i].get());
        body->setWorldTransform(entry.worldPose * entry.tileOffsets[i]);
        body->activate(true);
    }
}

void Simulation::ReAddForLayer(BodyEntry& entry) {
    if (!entry.inWorld) return;
    btRigidBody& body = *entry.body;
    const int state = body.getActivationState();
    m_dynamics->removeRigidBody(&body);
    m_dynamics->addRigidBody(&body);
    ApplyGravitySetting(entry);
    body.forceActivationState(state);
}

void Simulation::WriteBack() {
    for (BodyEntry* entry : m_moved) {
        const btTransform object = ObjectTransform(*entry);
        WritePose(*entry->transform, FromBullet(object.getOrigin()), FromBullet(object.getRotation()));
        RememberPose(*entry);
        entry->lastOrigin = entry->body->getWorldTransform().getOrigin();
        entry->velocityBeforeStep = entry->lastVelocity;
        entry->lastVelocity = FromBullet(entry->body->getLinearVelocity());
        entry->movedInStep = m_stepCount;
    }
    for (BodyEntry* entry : m_kinematicMoved) {
        if (entry->removed) continue;
        if (entry->targetPosition || entry->targetRotation) {
            // Kinematic targets go to the Transform as given, not as Bullet rounded them.
            const Transform& transform = *entry->transform;
            const Vector3 position = entry->targetPosition.value_or(transform.position());
            const Quaternion rotation = entry->targetRotation.value_or(transform.rotation());
            entry->targetPosition.reset();
            entry->targetRotation.reset();
            WritePose(*entry->transform, position, rotation);
            RememberPose(*entry);
        }
        entry->lastOrigin = entry->body->getWorldTransform().getOrigin();
        entry->velocityBeforeStep = entry->lastVelocity;
        entry->lastVelocity = FromBullet(entry->body->getLinearVelocity());
        entry->movedInStep = m_stepCount;
    }
}

}  // namespace tw::physics_internal
