/*
 * Forwards each static call, arguments unchanged, to the world that PhysicsWorld::Current()
 * returns at that moment. Nothing is kept here between calls, so after one world is destroyed and
 * another made, the next call reaches the new one. A PhysicsWorld must exist first, because
 * Current() hands out a reference and has nothing to refer to without one.
 */
#include "engine/physics/Physics.h"

namespace tw {

Vector3 Physics::gravity() { return PhysicsWorld::Current().gravity(); }

void Physics::SetGravity(const Vector3& gravity) { PhysicsWorld::Current().SetGravity(gravity); }

void Physics::SetLayerCollision(int layerA, int layerB, LayerCollision collision) {
    PhysicsWorld::Current().SetLayerCollision(layerA, layerB, collision);
}

bool Physics::LayersCollide(int layerA, int layerB) { return PhysicsWorld::Current().LayersCollide(layerA, layerB); }

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                           int layerMask, QueryTriggers triggers) {
    return PhysicsWorld::Current().Raycast(origin, direction, maxDistance, layerMask, triggers);
}

// The vector is the caller's own, but the raw pointers in its hits do not keep the colliders or
// bodies alive.
std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggers triggers) {
    return PhysicsWorld::Current().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                              float maxDistance, int layerMask, QueryTriggers triggers) {
    return PhysicsWorld::Current().SphereCast(origin, radius, direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& centre, float radius, int layerMask,
                                              QueryTriggers triggers) {
    return PhysicsWorld::Current().OverlapSphere(centre, radius, layerMask, triggers);
}

}  // namespace tw
