// Components joining and leaving, and building the Bullet objects they stand for.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/Simulation.h"
#include "engine/physics/internal/SpreadOrder.h"
#include "engine/physics/internal/Tuning.h"

namespace tw::physics_internal {

namespace {

// Shared by colliders and rigidbodies, so that one number orders everything created.
uint64_t g_nextId = 1;

// Batches this large are added in spread order (see AddPending).
constexpr size_t kSpreadFrom = 16;

// unique drops only neighbouring repeats, so the sort must come first. A record marked dirty
// several times is queued several times, and id order makes the work follow creation, not the
// order of marking.
template <class Entry>
void SortById(std::vector<Entry*>& entries) {
    std::sort(entries.begin(), entries.end(), [](const Entry* a, const Entry* b) { return a->id < b->id; });
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
}

// Keeps a body's list in id order without sorting it again: 5 goes between 3 and 9. RebuildBody
// depends on this order, since a solid's index becomes its child index and the first solid
// supplies the material.
template <class Entry>
void InsertById(std::vector<Entry*>& entries, Entry* entry) {
    auto at = std::lower_bound(entries.begin(), entries.end(), entry,
                               [](const Entry* a, const Entry* b) { return a->id < b->id; });
    entries.insert(at, entry);
}

// Used only as a weight for sharing out mass. 4.18879 is 4/3 of pi, and the 8 comes from doubling
// three half extents, so a box with half extents of 0.5 has volume 1.
float Volume(const ColliderEntry& entry) {
    if (entry.kind == ColliderShape::Sphere) return 4.18879f * entry.radius * entry.radius * entry.radius;
    return 8.0f * entry.halfExtents.x() * entry.halfExtents.y() * entry.halfExtents.z();
}

}  // namespace

// --- Joining and leaving --------------------------------------------------------------

void Simulation::AddCollider(Collider& collider) {
    if (collider.m_entry) return;
    // The id stays with the component after removal, so one that leaves and joins again keeps its
    // old place in the order.
    if (collider.m_id == 0) collider.m_id = g_nextId++;
    auto entry = std::make_unique<ColliderEntry>();
    entry->component = &collider;
    entry->transform = &collider.transform();
    entry->id = collider.m_id;
    entry->kind = collider.shape();
    // The index the record gets from the push_back below; RemoveCollider uses it to find the
    // owning pointer without a search.
    entry->slot = m_colliders.size();
    entry->tag.collider = entry.get();
    collider.m_entry = entry.get();
    collider.m_simulation = this;
    // Nothing is built here. The record waits in the dirty list until RebuildStructure finds its
    // body and makes its shape and objects.
    MarkColliderDirty(*entry);
    m_colliders.push_back(std::move(entry));
}

void Simulation::RemoveCollider(Collider& collider) {
    ColliderEntry* entry = collider.m_entry;
    if (!entry) return;
    // Must run while entry->body is still set: it takes a solid's body out of the world and queues
    // it for a rebuild without this shape.
    Detach(*entry);
    DestroyColliderObjects(*entry);
    // The record may still sit in the dirty list, and this flag makes the sync pass over it
    // instead of reading the cleared component.
    entry->removed = true;
    entry->component = nullptr;
    entry->transform = nullptr;
    collider.m_entry = nullptr;
    collider.m_simulation = nullptr;
    // Lists may still point at the record; it lives until the next structure sync.
    m_retiredColliders.push_back(std::move(m_colliders[entry->slot]));
    // The move above leaves a null in m_colliders, not a shorter list, so the slots of the other
    // records stay right until CompactLists renumbers them.
    m_listsHaveHoles = true;
    m_structureDirty = true;
}

void Simulation::ColliderChanged(Collider& collider) {
    ColliderEntry* entry = collider.m_entry;
    if (!entry) return;
    entry->shapeDirty = true;
    // A new shape alone would not need a new attachment, but Attach also reads isTrigger again, so
    // a collider that turned from solid to trigger moves to the other list.
    MarkColliderDirty(*entry);
}

void Simulation::AddRigidbody(Rigidbody& rigidbody) {
    if (rigidbody.m_entry) return;
    if (rigidbody.m_id == 0) rigidbody.m_id = g_nextId++;
    auto entry = std::make_unique<BodyEntry>();
    entry->component = &rigidbody;
    entry->object = &rigidbody.gameObject();
    entry->transform = &rigidbody.transform();
    entry->id = rigidbody.m_id;
    entry->slot = m_bodies.size();
    // Index into both m_watches and m_childPoses. The two grow together here and shrink together
    // in CompactLists, so one number serves for both.
    entry->watch = m_watches.size();
    m_watches.push_back({entry->transform, entry->object, entry.get(), SeenPose{}});
    m_childPoses.emplace_back();
    rigidbody.m_entry = entry.get();
    rigidbody.m_simulation = this;
    MarkBodyDirty(*entry);
    // Colliders at or below the body may belong to it now.
    for (Collider* collider : entry->object->GetComponentsInChildren<Collider>(GameObject::Inactive::Include)) {
        // Colliders that have not joined, or that joined another simulation, are left alone.
        if (collider->m_entry && collider->m_simulation == this) MarkColliderDirty(*collider->m_entry);
    }
    m_bodies.push_back(std::move(entry));
}

void Simulation::RemoveRigidbody(Rigidbody& rigidbody) {
    BodyEntry* entry = rigidbody.m_entry;
    if (!entry) return;
    // This also queues the body to be added again; the removed flag set below is what keeps the
    // sync from doing so.
    RemoveBodyFromWorld(*entry);
    // Its colliders become static or join a body further up at the next sync.
    for (ColliderEntry* collider : entry->solids) {
        // Cleared by hand because Detach would erase from the list being walked. With no body set,
        // the later Attach does not reach back into this retired record.
        collider->body = nullptr;
        collider->childIndex = -1;
        MarkColliderDirty(*collider);
    }
    for (ColliderEntry* collider : entry->triggers) {
        // A trigger's object carries a pointer to this body and the kinematic flag. It has to go
        // now, because RebuildColliderObjects keeps objects that already exist.
        DestroyColliderObjects(*collider);
        collider->body = nullptr;
        MarkColliderDirty(*collider);
    }
    entry->solids.clear();
    entry->triggers.clear();
    entry->removed = true;
    entry->component = nullptr;
    // A watch without a transform is the hole CompactLists looks for. Erasing it here would shift
    // the indices held by other bodies.
    m_watches[entry->watch] = PoseWatch{};
    rigidbody.m_entry = nullptr;
    rigidbody.m_body = nullptr;
    rigidbody.m_simulation = nullptr;
    m_retiredBodies.push_back(std::move(m_bodies[entry->slot]));
    m_listsHaveHoles = true;
    m_structureDirty = true;
}

// Marking twice is harmless to the flag and only adds a second pointer to the list, which SortById
// handles.
void Simulation::MarkColliderDirty(ColliderEntry& entry) {
    entry.attachDirty = true;
    m_dirtyColliders.push_back(&entry);
    m_structureDirty = true;
}

// Asks for a full rebuild of shape, mass and pose. A body queued by RemoveBodyFromWorld alone
// lacks shapeDirty and goes back in as it was.
void Simulation::MarkBodyDirty(BodyEntry& entry) {
    entry.shapeDirty = true;
    m_dirtyBodies.push_back(&entry);
    m_structureDirty = true;
}

// Detaches the body from Bullet before something it uses changes or is freed. Calling it again is
// a no-op, because inWorld is already false.
void Simulation::RemoveBodyFromWorld(BodyEntry& entry) {
    if (!entry.inWorld) return;
    m_dynamics->removeRigidBody(entry.body.get());
    entry.inWorld = false;
    // Back in at the next sync.
    m_dirtyBodies.push_back(&entry);
    m_structureDirty = true;
}

// --- Building -------------------------------------------------------------------------

void Simulation::RebuildStructure() {
    // Works in a fixed order: colliders find their bodies, shapes and static objects are built,
    // bodies are rebuilt from their solids, and then everything enters the world together. A
    // nested call returns at once, as the lists are in use.
    if (m_rebuilding) return;
    m_rebuilding = true;
    // Cleared before the work so that it does not wipe out a mark made during it; the last lines
    // set it again from what is left in the queues.
    m_structureDirty = false;
    if (m_listsHaveHoles) CompactLists();

    SortById(m_dirtyColliders);
    // The loops walk a local list, so a mark made meanwhile lands in the emptied member instead of
    // growing the vector under the iterator.
    std::vector<ColliderEntry*> colliders = std::move(m_dirtyColliders);
    m_dirtyColliders.clear();
    // All colliders are attached before any is built, since building depends on the body and
    // trigger flag that Attach sets.
    for (ColliderEntry* entry : colliders) {
        if (entry->removed) continue;
        if (entry->attachDirty) Attach(*entry);
    }
    for (ColliderEntry* entry : colliders) {
        if (entry->removed) continue;
        if (entry->shapeDirty) {
            // Whatever uses the old shape lets go of it first.
            if (entry->body) {
                RemoveBodyFromWorld(*entry->body);
                MarkBodyDirty(*entry->body);
            }
            // Objects of the collider's own point at the old shape too, so they go before
            // BuildShape replaces it.
            DestroyColliderObjects(*entry);
            BuildShape(*entry);
            entry->shapeDirty = false;
        }
        // Runs for colliders that were only attached again as well: one that became part of a body
        // loses its static objects, and one that left a body gains some.
        RebuildColliderObjects(*entry);
    }

    // Taken only now, because the collider loops above add to this queue.
    SortById(m_dirtyBodies);
    std::vector<BodyEntry*> bodies = std::move(m_dirtyBodies);
    m_dirtyBodies.clear();
    for (BodyEntry* entry : bodies) {
        // Bodies that were merely taken out skip the rebuild and are added back below with their
        // shape and pose unchanged.
        if (!entry->removed && entry->shapeDirty) RebuildBody(*entry);
    }
    for (BodyEntry* entry : bodies) {
        if (!entry->removed && !entry->inWorld) m_pendingAdds.push_back(entry->body.get());
    }
    AddPending();
    // The rest needs the bodies in the world: Bullet's addRigidBody gives a dynamic body the
    // world's gravity, so ApplyGravitySetting has to come after it.
    for (BodyEntry* entry : bodies) {
        if (entry->removed || !entry->inWorld) continue;
        btRigidBody& body = *entry->body;
        // Velocities, forces and sleep requested before the body existed were kept on the
        // component and are handed over once, here.
        if (entry->isNew) {
            entry->isNew = false;
            entry->addedInStep = m_stepCount;
            Rigidbody& component = *entry->component;
            // Worked out before the pending values are cleared. Any waiting velocity or force
            // overrides a wish to start asleep, so a body told to start asleep but given a push
            // stays awake.
            const bool moving = component.m_pendingVelocity != Vector3{0.0f} ||
                                component.m_pendingAngularVelocity != Vector3{0.0f} ||
                                !component.m_pendingForces.empty();
            entry->sleepAfterAdd = (component.m_startAsleep || component.m_pendingSleep) && !moving;
            body.setLinearVelocity(ToBullet(component.m_pendingVelocity));
            body.setAngularVelocity(ToBullet(component.m_pendingAngularVelocity));
            entry->lastVelocity = component.m_pendingVelocity;
            component.m_pendingVelocity = Vector3{0.0f};
            component.m_pendingAngularVelocity = Vector3{0.0f};
            component.m_pendingSleep = false;
            const auto forces = std::move(component.m_pendingForces);
            component.m_pendingForces.clear();
            // Replayed in the order they were asked for, after the velocities are set, so that
            // their effect adds to the starting velocity.
            for (const auto& force : forces) {
                switch (force.kind) {
                    case Rigidbody::PendingKind::Force: component.AddForce(force.value, force.mode); break;
                    case Rigidbody::PendingKind::ForceAtPosition:
                        component.AddForceAtPosition(force.value, force.position, force.mode);
                        break;
                    case Rigidbody::PendingKind::Torque: component.AddTorque(force.value, force.mode); break;
                }
            }
        }
        ApplyGravitySetting(*entry);
        // Last, so that the velocity, force and gravity calls above come before the sleep.
        // RebuildBody sets this flag too, for a body that slept before its shape changed.
        if (entry->sleepAfterAdd) {
            entry->sleepAfterAdd = false;
            PutToSleep(*entry);
        }
    }

    // These lists and counts are made afresh after every pass, which saves adjusting them at each
    // place where a collider or body changes.
    m_ownObjectColliders.clear();
    m_staticCount = 0;
    m_triggerCount = 0;
    for (const auto& entry : m_colliders) {
        if (!entry || !entry->ownsObjects()) continue;
        m_ownObjectColliders.push_back(entry.get());
        ++(entry->tag.trigger ? m_triggerCount : m_staticCount);
    }
    m_bodyCount = 0;
    for (const auto& entry : m_bodies) m_bodyCount += entry ? 1 : 0;
    m_childColliderBodies.clear();
    for (const auto& entry : m_bodies) {
        if (entry && entry->hasChildColliders) m_childColliderBodies.push_back(entry.get());
    }
    // The erased pointers refer to records that the two clear calls below free, and the test reads
    // the record, so this has to come first.
    std::erase_if(m_targeted, [](const BodyEntry* entry) { return entry->removed; });
    // Lists kept across steps must not point at records about to go.
    std::erase_if(m_moved, [](const BodyEntry* entry) { return entry->removed; });
    std::erase_if(m_kinematicMoved, [](const BodyEntry* entry) { return entry->removed; });
    m_retiredBodies.clear();
    m_retiredColliders.clear();
    // Whatever was marked during the pass is still queued and keeps the flag up for another sync.
    m_structureDirty = !m_dirtyBodies.empty() || !m_dirtyColliders.empty();
    m_rebuilding = false;
}

void Simulation::CompactLists() {
    m_listsHaveHoles = false;
    std::erase(m_bodies, nullptr);
    std::erase(m_colliders, nullptr);
    size_t kept = 0;
    // Slides the live watches down over the holes together with their child poses. With watches 0,
    // 1 and 2 and a hole at 1, watch 2 moves to 1 and its body is told the new index.
    for (size_t i = 0; i < m_watches.size(); ++i) {
        if (!m_watches[i].transform) continue;
        m_watches[kept] = m_watches[i];
        m_childPoses[kept] = m_childPoses[i];
        m_watches[kept].entry->watch = kept;
        ++kept;
    }
    m_watches.resize(kept);
    m_childPoses.resize(kept);
    // Removals index by slot, so each must match its record's position again once the nulls are
    // gone.
    for (size_t i = 0; i < m_bodies.size(); ++i) m_bodies[i]->slot = i;
    for (size_t i = 0; i < m_colliders.size(); ++i) m_colliders[i]->slot = i;
}

// Starts at the collider's own object and climbs, so the nearest rigidbody wins. One that has not
// joined this simulation is passed over and the climb goes on; null means no body up to the root.
BodyEntry* Simulation::FindBody(const ColliderEntry& entry) const {
    for (const Transform* transform = entry.transform; transform; transform = transform->parent()) {
        for (const auto& component : transform->gameObject().components()) {
            auto* rigidbody = dynamic_cast<Rigidbody*>(component.get());
            if (rigidbody && rigidbody->m_entry && rigidbody->m_simulation == this) return rigidbody->m_entry;
        }
    }
    return nullptr;
}

void Simulation::Attach(ColliderEntry& entry) {
    entry.attachDirty = false;
    // Bullet moves no planes: a plane stays static even under a rigidbody.
    BodyEntry* body = entry.kind == ColliderShape::Plane ? nullptr : FindBody(entry);
    // Done even when the body stays the same, because the collider may have to move between the
    // trigger and solid lists.
    Detach(entry);
    entry.body = body;
    entry.tag.trigger = entry.component->isTrigger();
    if (!body) return;
    // A trigger has an object of its own and leaves the body's shape alone, so the body can stay
    // in the world. A solid changes the shape and forces a rebuild.
    if (entry.tag.trigger) {
        InsertById(body->triggers, &entry);
    } else {
        InsertById(body->solids, &entry);
        RemoveBodyFromWorld(*body);
        MarkBodyDirty(*body);
    }
}

void Simulation::Detach(ColliderEntry& entry) {
    BodyEntry* body = entry.body;
    if (!body) return;
    entry.body = nullptr;
    entry.childIndex = -1;
    // The list that holds the collider shows how it was attached. Its current trigger setting may
    // already differ, so it is not asked.
    if (std::erase(body->triggers, &entry) > 0) {
        DestroyColliderObjects(entry);
        return;
    }
    if (std::erase(body->solids, &entry) > 0) {
        // Its shape may be freed before the body is rebuilt: take the body out now.
        RemoveBodyFromWorld(*body);
        MarkBodyDirty(*body);
    }
}

void Simulation::RebuildBody(BodyEntry& entry) {
    // Removed directly, because RemoveBodyFromWorld would queue the body once more in the middle
    // of the pass. RebuildStructure adds it back on seeing inWorld false.
    if (entry.inWorld) {
        m_dynamics->removeRigidBody(entry.body.get());
        entry.inWorld = false;
    }
    entry.shapeDirty = false;
    // Read before the body is touched; the sleep itself has to wait until the body is in the world
    // again.
    const bool wasSleeping = entry.body && entry.body->getActivationState() == ISLAND_SLEEPING;

    const Transform& transform = *entry.transform;
    const btTransform object = MakeTransform(transform.position(), transform.rotation());
    const btTransform objectInverse = object.inverse();
    entry.hasChildColliders = false;
    for (size_t i = 0; i < entry.solids.size(); ++i) {
        ColliderEntry& solid = *entry.solids[i];
        // The solid's pose relative to the object, so the later steps do not depend on where the
        // object stands.
        solid.inObject = objectInverse * ColliderFrame(solid);
        solid.childIndex = static_cast<int>(i);
        // Even a single solid on a child object sets this, which leads to the compound branch
        // below and puts the body in m_childColliderBodies.
        if (solid.transform != entry.transform) entry.hasChildColliders = true;
    }

    btCollisionShape* shape = nullptr;
    entry.compound.reset();
    if (entry.solids.empty()) {
        // Moves under gravity and forces, touches nothing; its triggers ride along.
        shape = m_emptyShape.get();
        entry.principal.setIdentity();
        // Two fifths of the radius squared for a mass of 1: 0.4 * 0.25 = 0.1.
        entry.unitInertia = btVector3(0.1f, 0.1f, 0.1f);  // a solid ball of radius 0.5
    } else if (entry.solids.size() == 1 && !entry.hasChildColliders) {
        // One solid on the object itself needs no compound. The body takes over the solid's frame
        // as its own, and principal records how that frame sits in the object.
        ColliderEntry& solid = *entry.solids.front();
        shape = solid.shape.get();
        entry.principal = solid.inObject;
        shape->calculateLocalInertia(1.0f, entry.unitInertia);
    } else {
        entry.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(entry.solids.size()));
        std::vector<btScalar> masses;
        float totalVolume = 0.0f;
        for (ColliderEntry* solid : entry.solids) {
            entry.compound->addChildShape(solid->inObject, solid->shape.get());
            masses.push_back(Volume(*solid));
            totalVolume += masses.back();
        }
        // Shares of a total mass of 1 by volume: volumes 1 and 3 give 0.25 and 0.75. If the
        // volumes add up to zero, equal shares avoid a division by zero.
        for (btScalar& mass : masses) {
            mass = totalVolume > 0.0f ? mass / totalVolume : 1.0f / static_cast<float>(masses.size());
        }
        // Centre of mass and principal axes of the whole set, for a mass of 1.
        entry.compound->calculatePrincipalAxisTransform(masses.data(), entry.principal, entry.unitInertia);
        // Bullet takes a body's origin as its centre of mass, so the children are moved into the
        // principal frame. The false puts off the bounds update, which is done once after the
        // loop.
        const btTransform principalInverse = entry.principal.inverse();
        for (size_t i = 0; i < entry.solids.size(); ++i) {
            entry.compound->updateChildTransform(static_cast<int>(i), principalInverse * entry.solids[i]->inObject,
                                                 false);
        }
        entry.compound->recalculateLocalAabb();
        shape = entry.compound.get();
    }
    entry.principalInverse = entry.principal.inverse();
    entry.principalIsIdentity = entry.principal == btTransform::getIdentity();

    // The Bullet body is made once and afterwards only given new shapes, so the pointer in the
    // component stays valid across rebuilds.
    if (!entry.body) {
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape, entry.unitInertia);
        entry.body = PooledBody(m_bodyPool.Make(info), PooledBodyDeleter{&m_bodyPool});
        entry.component->m_body = entry.body.get();
        entry.body->setUserPointer(&entry.tag);
        entry.body->setSleepingThresholds(kLinearSleepThreshold, kAngularSleepThreshold);
    } else {
        entry.body->setCollisionShape(shape);
    }
    btRigidBody& body = *entry.body;
    // Bullet holds the pose of the principal frame, not of the object; the two agree only when
    // principal is the identity.
    const btTransform pose = entry.principalIsIdentity ? object : object * entry.principal;
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    entry.lastOrigin = pose.getOrigin();

    // A body has one material for all its solids: that of the solid with the lowest id, or the
    // default when it has none.
    const PhysicsMaterial material =
        entry.solids.empty() ? PhysicsMaterial{} : entry.solids.front()->component->material();
    body.setFriction(material.friction);
    body.setRestitution(material.bounciness);
    entry.tag.body = &entry;
    // A tag with a body but no collider stands for the body itself. AddPending and
    // RestoreCreationOrder tell bodies from triggers by this.
    entry.tag.collider = nullptr;
    entry.tag.material = material;
    entry.tag.layer = entry.object->layer();
    entry.tag.trigger = false;
    entry.tag.touches = !entry.solids.empty();
    ApplyMass(entry);
    ApplyDamping(entry);
    ApplyConstraints(entry);

    RememberAll(entry);
    if (wasSleeping) entry.sleepAfterAdd = true;
}

void Simulation::DestroyColliderObjects(ColliderEntry& entry) {
    for (auto& object : entry.objects) {
        // Only an object in the world has a broadphase handle. One still waiting in m_pendingAdds
        // has none and is just struck from the lists.
        if (object->getBroadphaseHandle()) {
            if (auto* body = btRigidBody::upcast(object.get())) {
                m_dynamics->removeRigidBody(body);
            } else {
                m_dynamics->removeCollisionObject(object.get());
            }
        }
        // Both lists hold plain pointers, so they must forget the object before the clear below
        // frees it.
        std::erase(m_wokenStatics, object.get());
        std::erase(m_pendingAdds, object.get());
    }
    entry.objects.clear();
    // After the objects, since the tiles' bodies point at these shapes.
    entry.tileShapes.clear();
    entry.tileOffsets.clear();
    entry.promotedToKinematic = false;
}

void Simulation::RebuildColliderObjects(ColliderEntry& entry) {
    const bool trigger = entry.tag.trigger;
    if (entry.body && !trigger) {
        // Part of its body's shape.
        DestroyColliderObjects(entry);
        return;
    }
    // Existing objects are kept as they are. A caller that wants new ones destroys the old ones
    // first.
    if (entry.ownsObjects()) return;

    const Transform& transform = *entry.transform;
    entry.worldPose = ColliderFrame(entry);
    entry.seen.position = transform.position();
    entry.seen.rotation = transform.rotation();
    entry.seen.scale = transform.lossyScale();
    entry.seen.layer = transform.gameObject().layer();
    // Null for a static solid; for a trigger it is the body that carries it, if there is one.
    entry.tag.body = entry.body;
    entry.tag.collider = &entry;
    entry.tag.material = entry.component->material();
    entry.tag.layer = entry.seen.layer;
    entry.tag.touches = true;
    entry.tag.dynamic = false;

    if (trigger) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(entry.shape.get());
        object->setWorldTransform(entry.worldPose);
        object->setInterpolationWorldTransform(entry.worldPose);
        // The trigger reports overlaps but pushes nothing. It is kinematic when a body carries it
        // along and static otherwise.
        object->setCollisionFlags(
            btCollisionObject::CF_NO_CONTACT_RESPONSE |
            (entry.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT));
        object->setUserPointer(&entry.tag);
        m_pendingAdds.push_back(object.get());
        // Awake for its first step, so that bodies already inside it, even asleep, are found.
        m_wokenStatics.push_back(object.get());
        entry.objects.push_back(std::move(object));
        return;
    }

    // A static solid: one static rigid body, or a grid of tiles for a long box.
    int counts[3] = {1, 1, 1};
    if (entry.kind == ColliderShape::Box) {
        float edge = kMaximumTileEdge;
        for (;;) {
            int total = 1;
            for (int axis = 0; axis < 3; ++axis) {
                // Rounded up so that no tile is longer than the edge: a half extent of 50 gives
                // 100 / 32 = 3.125, so 4 tiles of length 25.
                counts[axis] = std::max(1, static_cast<int>(std::ceil(2.0f * entry.halfExtents[axis] / edge)));
                total *= counts[axis];
            }
            if (total <= kMaximumTiles) break;
            // Too many tiles, so try again with tiles twice as long. A 3200 by 1 by 3200 floor
            // needs 100 * 100 = 10000 at edge 32 but 50 * 50 = 2500 at edge 64, which fits.
            edge *= 2.0f;
        }
    }
    const bool tiled = counts[0] * counts[1] * counts[2] > 1;
    btCollisionShape* pieceShape = entry.shape.get();
    btVector3 pieceHalf = entry.halfExtents;
    if (tiled) {
        pieceHalf = btVector3(entry.halfExtents.x() / static_cast<float>(counts[0]),
                              entry.halfExtents.y() / static_cast<float>(counts[1]),
                              entry.halfExtents.z() / static_cast<float>(counts[2]));
        // All tiles have the same size and share this one shape.
        entry.tileShapes.push_back(std::make_unique<btBoxShape>(pieceHalf));
        pieceShape = entry.tileShapes.back().get();
        for (int x = 0; x < counts[0]; ++x) {
            for (int y = 0; y < counts[1]; ++y) {
                for (int z = 0; z < counts[2]; ++z) {
                    // Tile centres lie at odd multiples of the tile's half size from the low
                    // corner. For a half extent of 50 in 4 tiles they are -37.5, -12.5, 12.5 and
                    // 37.5.
                    const btVector3 offset(-entry.halfExtents.x() + pieceHalf.x() * static_cast<float>(2 * x + 1),
                                           -entry.halfExtents.y() + pieceHalf.y() * static_cast<float>(2 * y + 1),
                                           -entry.halfExtents.z() + pieceHalf.z() * static_cast<float>(2 * z + 1));
                    entry.tileOffsets.emplace_back(btQuaternion::getIdentity(), offset);
                }
            }
        }
    } else {
        // A single piece with no offset lets the loop below serve tiled and plain colliders alike.
        entry.tileOffsets.push_back(btTransform::getIdentity());
    }
    for (const btTransform& offset : entry.tileOffsets) {
        // Zero mass is what makes a Bullet rigid body static, so no inertia is needed.
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, pieceShape);
        info.m_startWorldTransform = entry.worldPose * offset;
        info.m_friction = entry.tag.material.friction;
        info.m_restitution = entry.tag.material.bounciness;
        auto body = std::make_unique<btRigidBody>(info);
        // Every tile carries the same tag, so touching any of them leads to the one collider.
        body->setUserPointer(&entry.tag);
        m_pendingAdds.push_back(body.get());
        entry.objects.push_back(std::move(body));
    }
}

void Simulation::AddPending() {
    // Bullet's tree takes new leaves next to the nearest one; a row added in order
    // grows it into a list and every later insert walks it. Spread the order out.
    const std::vector<size_t> order = SpreadOrder(m_pendingAdds.size(), kSpreadFrom);
    // With 16 objects the visit starts 0, 8, 4, 12, 2; with 15 it is simply 0 to 14.
    for (size_t index : order) {
        btCollisionObject* object = m_pendingAdds[index];
        if (auto* body = btRigidBody::upcast(object)) {
            m_dynamics->addRigidBody(body);
        } else {
            m_dynamics->addCollisionObject(object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        }
        auto* tag = static_cast<ObjectTag*>(object->getUserPointer());
        // Only a rigidbody's tag has a body and no collider. Triggers and static solids have their
        // collider set and keep no inWorld flag.
        if (tag && tag->body && !tag->collider) tag->body->inWorld = true;
    }
    // Smaller batches went in as queued, so there is no spreading to undo.
    if (order.size() >= kSpreadFrom) RestoreCreationOrder();
    m_pendingAdds.clear();
}

void Simulation::RestoreCreationOrder() {
    // Bullet walks its object lists several times a step; in creation order they follow
    // the memory the objects were made in, which the spread order above would scatter.
    auto key = [](const btCollisionObject* object) {
        const auto* tag = static_cast<const ObjectTag*>(object->getUserPointer());
        // Untagged objects sort to the end.
        if (!tag) return UINT64_MAX;
        // Collider and body ids come from one counter, so they can be compared with each other.
        return tag->collider ? tag->collider->id : tag->body->id;
    };
    auto before = [&](const btCollisionObject* a, const btCollisionObject* b) { return key(a) < key(b); };
    btCollisionObjectArray& objects = m_dynamics->getCollisionObjectArray();
    std::vector<btCollisionObject*> sorted(static_cast<size_t>(objects.size()));
    for (int i = 0; i < objects.size(); ++i) sorted[static_cast<size_t>(i)] = objects[i];
    // Tiles of one box share an id; a stable sort keeps them in their present order.
    std::stable_sort(sorted.begin(), sorted.end(), before);
    for (int i = 0; i < objects.size(); ++i) {
        objects[i] = sorted[static_cast<size_t>(i)];
        // Bullet finds an object by this stored index when removing it, so a stale one would take
        // out the wrong object.
        objects[i]->setWorldArrayIndex(i);
    }
    // The dynamics world keeps its moving bodies in a second array. They store no index for it, so
    // reordering is enough.
    auto& bodies = m_dynamics->getNonStaticRigidBodies();
    std::vector<btRigidBody*> sortedBodies(static_cast<size_t>(bodies.size()));
    for (int i = 0; i < bodies.size(); ++i) sortedBodies[static_cast<size_t>(i)] = bodies[i];
    std::stable_sort(sortedBodies.begin(), sortedBodies.end(), before);
    for (int i = 0; i < bodies.size(); ++i) bodies[i] = sortedBodies[static_cast<size_t>(i)];
}

}  // namespace tw::physics_internal
