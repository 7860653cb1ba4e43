// Contact and trigger events: which collider pairs started touching in the last step,
// reported to both sides in the order of the colliders' creation.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/Simulation.h"

namespace tw::physics_internal {

namespace {

/// The velocity a body had when the step began (kinematic ones: the one Bullet gave
/// them for the step).
Vector3 VelocityBefore(const BodyEntry* entry, uint64_t step) {
    // A collider without a rigidbody counts as standing still.
    if (!entry || !entry->body) return Vector3{0.0f};
    if (entry->component && entry->component->isKinematic()) return FromBullet(entry->body->getLinearVelocity());
    // velocityBeforeStep holds for this step only if movedInStep matches; otherwise it is left
    // from an earlier one, and lastVelocity is used.
    return entry->movedInStep == step ? entry->velocityBeforeStep : entry->lastVelocity;
}

/// Calls `hook` on every component of `object`, taking a snapshot first: hooks may add,
/// remove or destroy components and objects.
template <class Hook>
void CallOn(GameObject& object, Hook hook) {
    std::vector<Handle<Component>> components;
    components.reserve(object.components().size());
    for (const auto& component : object.components()) components.emplace_back(component.get());
    for (const auto& handle : components) {
        // Components destroyed by an earlier hook are skipped. A hook that returns false ends the
        // walk for this object.
        if (Component* component = handle.Get()) {
            if (!hook(*component)) return;
        }
    }
}

/// The objects that hear about a collider's contact: its own, and its rigidbody's when
/// that is another object.
std::vector<Handle<GameObject>> Listeners(const Collider& collider, const Rigidbody* body) {
    std::vector<Handle<GameObject>> listeners{Handle<GameObject>(&collider.gameObject())};
    // Comparing the objects keeps a collider that sits on its rigidbody's own object from being
    // told twice.
    if (body && &body->gameObject() != &collider.gameObject()) listeners.emplace_back(&body->gameObject());
    return listeners;
}

}  // namespace

// Finds the collider behind one side of a contact. A tag with its own collider answers directly; a
// body with a single plain shape has one candidate; a compound uses Bullet's child index, which
// relies on `solids` being in the same order as the compound's children.
ColliderEntry* Simulation::Resolve(const btCollisionObject* object, int childIndex) const {
    const auto* tag = static_cast<const ObjectTag*>(object->getUserPointer());
    if (!tag) return nullptr;
    if (tag->collider) return tag->collider;
    const BodyEntry* body = tag->body;
    if (!body || body->solids.empty()) return nullptr;
    if (!body->compound) return body->solids.front();
    // An index outside the list, such as -1, yields nullptr, and the caller drops that point.
    if (childIndex < 0 || childIndex >= static_cast<int>(body->solids.size())) return nullptr;
    return body->solids[static_cast<size_t>(childIndex)];
}

// Flattens Bullet's manifolds into points, sorts them by collider pair, then walks each run of
// equal keys as one touch. A pair absent from the previous list becomes a pending event, which
// DeliverEvents sends out later.
void Simulation::CollectTouches() {
    m_touchPoints.clear();
    const int manifolds = m_dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = m_dispatcher->getManifoldByIndexInternal(i);
        const int count = manifold->getNumContacts();
        // Bullet can keep a manifold for a pair that is near but has no contact points.
        if (count == 0) continue;
        const btCollisionObject* objectA = manifold->getBody0();
        const btCollisionObject* objectB = manifold->getBody1();
        for (int p = 0; p < count; ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            ColliderEntry* a = Resolve(objectA, point.m_index0);
            ColliderEntry* b = Resolve(objectB, point.m_index1);
            // Points without two distinct, live colliders are dropped here, so the code below can
            // use both entries unchecked.
            if (!a || !b || a == b || a->removed || b->removed) continue;
            TouchPoint touch;
            // Bullet's normal points from B to A.
            if (a->id < b->id) {
                // The lower id goes first, so a pair has the same key whichever way round Bullet
                // holds it. Colliders 7 and 3 both ways give {3, 7}.
                touch.first = a;
                touch.second = b;
                touch.onFirst = point.getPositionWorldOnA();
                touch.onSecond = point.getPositionWorldOnB();
                touch.normalTowardsFirst = point.m_normalWorldOnB;
            } else {
                // With the sides swapped, the normal is negated so that it still points towards
                // `first`.
                touch.first = b;
                touch.second = a;
                touch.onFirst = point.getPositionWorldOnB();
                touch.onSecond = point.getPositionWorldOnA();
                touch.normalTowardsFirst = -point.m_normalWorldOnB;
            }
            touch.key = {touch.first->id, touch.second->id};
            touch.distance = point.getDistance();
            // One trigger is enough to make the whole touch a trigger touch.
            touch.trigger = touch.first->tag.trigger || touch.second->tag.trigger;
            m_touchPoints.push_back(touch);
        }
    }
    // Manifold order is Bullet's; the key order is ours and stable.
    std::stable_sort(m_touchPoints.begin(), m_touchPoints.end(),
                     [](const TouchPoint& x, const TouchPoint& y) { return x.key < y.key; });

    m_touches.clear();
    m_events.clear();
    for (size_t begin = 0; begin < m_touchPoints.size();) {
        size_t end = begin;
        // The deepest point speaks for the pair: distances of 0.01 and -0.02 give -0.02, an
        // overlap.
        btScalar deepest = m_touchPoints[begin].distance;
        while (end < m_touchPoints.size() && m_touchPoints[end].key == m_touchPoints[begin].key) {
            deepest = std::min(deepest, m_touchPoints[end].distance);
            ++end;
        }
        const TouchPoint& head = m_touchPoints[begin];
        // The binary search needs m_previousTouches sorted. It is, because keys are appended below
        // in the order of the sorted points.
        const bool before = std::binary_search(m_previousTouches.begin(), m_previousTouches.end(), head.key);
        // Solids touch within Bullet's contact distance; a trigger is entered only once
        // the shapes really overlap, and left only when Bullet drops the contact.
        const bool touching = !head.trigger || before || deepest < 0.0f;
        // A new trigger pair at 0.01 is not recorded and stays new. At -0.01 it is entered, and
        // back at 0.01 it still counts because `before` is true. A solid pair counts at 0.01 from
        // the start.
        if (touching) {
            // Recorded for old and new touches alike; leaving out the old ones would raise their
            // event again on the next step.
            m_touches.push_back(head.key);
            if (!before) {
                PendingEvent event;
                event.trigger = head.trigger;
                event.first = Handle<Collider>(head.first->component);
                event.second = Handle<Collider>(head.second->component);
                event.firstBody = Handle<Rigidbody>(head.first->body ? head.first->body->component : nullptr);
                event.secondBody = Handle<Rigidbody>(head.second->body ? head.second->body->component : nullptr);
                // Velocities are captured now, since hooks run later and may change them.
                event.firstVelocity = VelocityBefore(head.first->body, m_stepCount);
                event.secondVelocity = VelocityBefore(head.second->body, m_stepCount);
                if (!head.trigger) {
                    for (size_t p = begin; p < end; ++p) {
                        const TouchPoint& touch = m_touchPoints[p];
                        ContactPoint contact;
                        // The two surface points differ by the gap or overlap, so the point
                        // reported is halfway between them.
                        contact.point = FromBullet((touch.onFirst + touch.onSecond) * 0.5f);
                        contact.normal = FromBullet(touch.normalTowardsFirst);
                        contact.separation = touch.distance;
                        contact.thisCollider = head.first->component;
                        contact.otherCollider = head.second->component;
                        event.firstContacts.push_back(contact);
                    }
                }
                m_events.push_back(std::move(event));
            }
        }
        begin = end;
    }
    // This step's keys become the list to compare with next time; the older list is cleared at the
    // next collection.
    std::swap(m_previousTouches, m_touches);
}

void Simulation::DeliverEvents() {
    // If a hook leads back here, the inner call returns at once and leaves m_events for a later
    // delivery.
    if (m_delivering) return;
    m_delivering = true;
    // Hooks may destroy, move or add anything; everything below holds handles only.
    std::vector<PendingEvent> events = std::move(m_events);
    m_events.clear();
    for (PendingEvent& event : events) {
        for (int side = 0; side < 2; ++side) {
            const Handle<Collider>& self = side == 0 ? event.first : event.second;
            const Handle<Collider>& other = side == 0 ? event.second : event.first;
            const Handle<Rigidbody>& selfBody = side == 0 ? event.firstBody : event.secondBody;
            const Handle<Rigidbody>& otherBody = side == 0 ? event.secondBody : event.firstBody;
            // If either collider is gone, the rest of the event is dropped. When a hook on the
            // first side destroys one, the second side hears nothing.
            if (!self || !other) break;
            const std::vector<Handle<GameObject>> listeners = Listeners(*self, selfBody.Get());
            if (event.trigger) {
                for (const Handle<GameObject>& listener : listeners) {
                    // Checked for each listener, because hooks on the one before may have
                    // destroyed or deactivated this one.
                    if (!listener || !listener->activeInHierarchy()) continue;
                    CallOn(*listener, [&](Component& component) {
                        if (!other) return false;
                        component.OnTriggerEnter(*other);
                        return true;
                    });
                }
                continue;
            }
            Collision collision;
            const Vector3 selfVelocity = side == 0 ? event.firstVelocity : event.secondVelocity;
            const Vector3 otherVelocity = side == 0 ? event.secondVelocity : event.firstVelocity;
            // Seen from the receiving side: with speeds of 3 and -1 along an axis, the first side
            // gets 4 and the second -4.
            collision.relativeVelocity = selfVelocity - otherVelocity;
            collision.contacts = event.firstContacts;
            if (side == 1) {
                for (ContactPoint& contact : collision.contacts) {
                    // Contacts were stored from the first side's view. The second side needs the
                    // normal turned towards itself and the two colliders exchanged.
                    contact.normal = -contact.normal;
                    std::swap(contact.thisCollider, contact.otherCollider);
                }
            }
            for (const Handle<GameObject>& listener : listeners) {
                if (!listener || !listener->activeInHierarchy()) continue;
                CallOn(*listener, [&](Component& component) {
                    // An earlier hook may have destroyed the other side at once.
                    if (!other) return false;
                    // Filled in again for each hook, since an earlier one may have removed the
                    // rigidbody; gameObject then falls back to the collider's own object.
                    collision.collider = other.Get();
                    collision.rigidbody = otherBody.Get();
                    collision.gameObject =
                        collision.rigidbody ? &collision.rigidbody->gameObject() : &collision.collider->gameObject();
                    component.OnCollisionEnter(collision);
                    return true;
                });
            }
        }
    }
    m_delivering = false;
}

}  // namespace tw::physics_internal
