/*
 * Ties one Simulation to a runtime and publishes it as the current world. The constructor sets the
 * global pointer and joins the runtime, whose fixed steps then arrive through FixedStep and Step;
 * the destructor undoes both. Settings and queries pass straight to the simulation, while the step
 * time is the one figure measured here.
 */
#include "engine/physics/PhysicsWorld.h"

#include <cassert>
#include <chrono>

#include "engine/physics/internal/Simulation.h"

namespace tw {

namespace {
// Does not own the world; the constructor sets it and the destructor clears it.
PhysicsWorld* g_world = nullptr;
}

PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : m_runtime(runtime), m_simulation(std::make_unique<physics_internal::Simulation>(runtime.world())) {
    assert(!g_world && "only one physics world at a time");
    g_world = this;
    // Joined last, when the simulation exists and the world can already be found.
    m_runtime.AddSystem(*this);
}

// Uses m_runtime, so the runtime must outlive the world. The simulation is a member and is
// destroyed after this body, when the global no longer points here.
PhysicsWorld::~PhysicsWorld() {
    m_runtime.RemoveSystem(*this);
    if (g_world == this) g_world = nullptr;
}

PhysicsWorld& PhysicsWorld::Current() {
    assert(g_world && "no physics world exists");
    return *g_world;
}

// Unlike Current(), this may be called with no world; the caller checks for nullptr.
PhysicsWorld* PhysicsWorld::Find() { return g_world; }

void PhysicsWorld::FixedStep(Runtime&) { Step(); }

void PhysicsWorld::Step() {
    // steady_clock never runs backwards, so a change of the system time cannot distort the
    // measurement.
    const auto start = std::chrono::steady_clock::now();
    m_simulation->Step();
    m_lastStepMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

Vector3 PhysicsWorld::gravity() const { return m_simulation->gravity(); }

void PhysicsWorld::SetGravity(const Vector3& gravity) { m_simulation->SetGravity(gravity); }

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, LayerCollision collision) {
    m_simulation->SetLayerCollision(layerA, layerB, collision);
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const { return m_simulation->LayersCollide(layerA, layerB); }

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                int layerMask, QueryTriggers triggers) {
    return m_simulation->Raycast(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 int layerMask, QueryTriggers triggers) {
    return m_simulation->RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                                   float maxDistance, int layerMask, QueryTriggers triggers) {
    return m_simulation->SphereCast(origin, radius, direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& centre, float radius, int layerMask,
                                                   QueryTriggers triggers) {
    return m_simulation->OverlapSphere(centre, radius, layerMask, triggers);
}

// The counts are read from the simulation at the call, while the time is from the last finished
// step and is 0 before the first.
PhysicsWorld::Statistics PhysicsWorld::statistics() const {
    Statistics statistics;
    statistics.bodies = m_simulation->bodyCount();
    statistics.awakeBodies = m_simulation->awakeBodyCount();
    statistics.staticColliders = m_simulation->staticColliderCount();
    statistics.triggers = m_simulation->triggerCount();
    statistics.lastStepMilliseconds = m_lastStepMilliseconds;
    return statistics;
}

}  // namespace tw
