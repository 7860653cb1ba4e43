#include "engine/physics/internal/Simulation.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"

namespace tw::physics_internal {

namespace {

Simulation* g_current = nullptr;

void TickCallback(btDynamicsWorld* world, btScalar timeStep) {
    static_cast<Simulation*>(world->getWorldUserInfo())->OnTick(timeStep);
}

}  // namespace

/// Asks the simulation about every new broadphase pair, in place of Bullet's group
/// and mask test.
class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const Simulation& simulation) : m_simulation(simulation) {}

    bool needBroadphaseCollision(btBroadphaseProxy* first, btBroadphaseProxy* second) const override {
        const auto* a = static_cast<const btCollisionObject*>(first->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(second->m_clientObject);
        const auto* tagA = a ? static_cast<const ObjectTag*>(a->getUserPointer()) : nullptr;
        const auto* tagB = b ? static_cast<const ObjectTag*>(b->getUserPointer()) : nullptr;
        if (!tagA || !tagB) {
            return (first->m_collisionFilterGroup & second->m_collisionFilterMask) != 0 &&
                   (second->m_collisionFilterGroup & first->m_collisionFilterMask) != 0;
        }
        return m_simulation.NeedPair(*tagA, *tagB);
    }

private:
    const Simulation& m_simulation;
};

Simulation::Simulation(World& world) : m_world(world) {
    assert(!g_current && "only one physics world at a time");
    m_layerMasks.fill(0xffffffffu);
    m_configuration = std::make_unique<btDefaultCollisionConfiguration>();
    m_dispatcher = std::make_unique<btCollisionDispatcher>(m_configuration.get());
    m_broadphase = std::make_unique<btDbvtBroadphase>();
    m_solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m_dynamics = std::make_unique<btDiscreteDynamicsWorld>(m_dispatcher.get(), m_broadphase.get(), m_solver.get(),
                                                           m_configuration.get());
    m_filter = std::make_unique<PairFilter>(*this);
    m_broadphase->getOverlappingPairCache()->setOverlapFilterCallback(m_filter.get());
    m_dynamics->setGravity(ToBullet(m_gravity));
    // Sleeping and static objects keep their boxes; we refresh them when we move one.
    m_dynamics->setForceUpdateAllAabbs(false);
    m_dynamics->setInternalTickCallback(&TickCallback, this);
    m_emptyShape = std::make_unique<btEmptyShape>();
    g_current = this;

    // Components that went live before physics existed join now, in hierarchy order.
    for (GameObject* root : world.roots()) {
        for (Rigidbody* rigidbody : root->GetComponentsInChildren<Rigidbody>()) {
            if (rigidbody->isActiveAndEnabled()) AddRigidbody(*rigidbody);
        }
        for (Collider* collider : root->GetComponentsInChildren<Collider>()) {
            if (collider->isActiveAndEnabled()) AddCollider(*collider);
        }
    }
}

Simulation::~Simulation() {
    // Components outlive us: cut their links first.
    for (auto& entry : m_bodies) {
        if (entry && entry->component) {
            entry->component->m_simulation = nullptr;
            entry->component->m_entry = nullptr;
            entry->component->m_body = nullptr;
        }
    }
    for (auto& entry : m_colliders) {
        if (entry && entry->component) {
            entry->component->m_simulation = nullptr;
            entry->component->m_entry = nullptr;
        }
    }
    // The world lets go of every object it holds; the objects themselves die with
    // their records afterwards.
    m_dynamics.reset();
    if (g_current == this) g_current = nullptr;
}

Simulation* Simulation::Current() { return g_current; }

void Simulation::SetGravity(const Vector3& gravity) {
    m_gravity = gravity;
    m_dynamics->setGravity(ToBullet(gravity));
    // Bullet only reaches awake bodies; sleeping ones must wake with the new gravity.
    for (auto& entry : m_bodies) {
        if (entry && entry->body) ApplyGravitySetting(*entry);
    }
}

void Simulation::SetLayerCollision(int layerA, int layerB, LayerCollision collision) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return;
    const uint32_t bitA = 1u << layerA;
    const uint32_t bitB = 1u << layerB;
    if (collision == LayerCollision::Collide) {
        m_layerMasks[static_cast<size_t>(layerA)] |= bitB;
        m_layerMasks[static_cast<size_t>(layerB)] |= bitA;
    } else {
        m_layerMasks[static_cast<size_t>(layerA)] &= ~bitB;
        m_layerMasks[static_cast<size_t>(layerB)] &= ~bitA;
    }
    // Pairs already made keep their old answer unless every object is paired afresh.
    for (auto& entry : m_bodies) {
        if (entry && entry->inWorld) ReAddForLayer(*entry);
    }
    for (ColliderEntry* entry : m_ownObjectColliders) {
        for (auto& object : entry->objects) {
            if (!object->getBroadphaseHandle()) continue;
            auto* body = btRigidBody::upcast(object.get());
            const int state = object->getActivationState();
            if (body) {
                m_dynamics->removeRigidBody(body);
                m_dynamics->addRigidBody(body);
            } else {
                m_dynamics->removeCollisionObject(object.get());
                m_dynamics->addCollisionObject(object.get());
            }
            object->forceActivationState(state);
        }
    }
}

bool Simulation::LayersCollide(int layerA, int layerB) const {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return (m_layerMasks[static_cast<size_t>(layerA)] >> layerB) & 1u;
}

bool Simulation::NeedPair(const ObjectTag& a, const ObjectTag& b) const {
    if (a.body && a.body == b.body) return false;  // parts of one rigidbody
    if (!a.touches || !b.touches) return false;
    if (!LayersCollide(a.layer, b.layer)) return false;
    // Triggers report whatever enters them, as long as one side has a rigidbody.
    if (a.trigger || b.trigger) return a.body != nullptr || b.body != nullptr;
    // Solids touch when at least one side is moved by the simulation.
    return a.dynamic || b.dynamic;
}

void Simulation::Step() {
    SyncStructure();
    SyncPoses();
    SyncStructure();  // scale or shape changes SyncPoses noticed
    ++m_stepCount;
    m_moved.clear();
    // One substep of exactly the fixed step.
    m_dynamics->stepSimulation(kStep, 0);
    WriteBack();
    for (btCollisionObject* object : m_wokenStatics) object->setActivationState(ISLAND_SLEEPING);
    m_wokenStatics.clear();
    m_aabbsFresh = false;
    CollectTouches();
    DeliverEvents();
}

void Simulation::OnTick(btScalar timeStep) {
    const auto& bodies = m_dynamics->getNonStaticRigidBodies();
    for (int i = 0; i < bodies.size(); ++i) {
        btRigidBody* body = bodies[i];
        if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
        auto* tag = static_cast<ObjectTag*>(body->getUserPointer());
        BodyEntry* entry = tag ? tag->body : nullptr;
        if (!entry || !entry->component) continue;
        const Rigidbody& settings = *entry->component;

        const btScalar maxAngular = settings.maxAngularVelocity();
        const btVector3 angular = body->getAngularVelocity();
        const btScalar angularSquared = angular.length2();
        if (angularSquared > maxAngular * maxAngular) {
            body->setAngularVelocity(angular * (maxAngular / std::sqrt(angularSquared)));
        }

        // What moved the body beyond its velocity this step is the solver pushing it out
        // of overlaps (split impulses); limit that push to the depenetration speed.
        const btScalar maxPush = settings.maxDepenetrationVelocity() * timeStep;
        btTransform pose = body->getWorldTransform();
        const btVector3 push = pose.getOrigin() - entry->lastOrigin - body->getLinearVelocity() * timeStep;
        const btScalar pushSquared = push.length2();
        if (pushSquared > maxPush * maxPush) {
            const btScalar pushLength = std::sqrt(pushSquared);
            pose.setOrigin(pose.getOrigin() - push * ((pushLength - maxPush) / pushLength));
            body->setWorldTransform(pose);
            body->setInterpolationWorldTransform(pose);
        }
        m_moved.push_back(entry);
    }
}

}  // namespace tw::physics_internal
