// Ray, sphere-cast and overlap queries. Bullet's broadphase finds the candidates;
// rays and overlaps are then tested exactly against our boxes and spheres, so that
// Bullet's collision margins never shift a hit.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/Simulation.h"

namespace tw::physics_internal {

namespace {

// Raised once per candidate pass. Entries start with stamp 0 and the first pass uses 1, so a new
// collider never looks already visited. It is a plain counter, so queries must not run on several
// threads at once.
uint64_t g_queryStamp = 0;

// Rays without an end reach this far.
constexpr float kLongestRay = 1.0e6f;

// Gathers the objects whose broadphase boxes the ray may cross, without filtering them. The
// constructor has to fill the base class's ray fields, because Bullet's box test reads them. The
// two end points must differ, or there is no direction to normalise.
class RayCandidates final : public btBroadphaseRayCallback {
public:
    RayCandidates(const btVector3& from, const btVector3& to, std::vector<const btCollisionObject*>& found)
        : m_found(found) {
        const btVector3 direction = (to - from).normalized();
        for (int axis = 0; axis < 3; ++axis) {
            // A ray parallel to an axis gets a huge inverse instead of a division by zero.
            m_rayDirectionInverse[axis] = direction[axis] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[axis];
        }
        // The signs tell Bullet which side of a box the ray meets first on each axis.
        m_signs[0] = m_rayDirectionInverse[0] < 0.0f;
        m_signs[1] = m_rayDirectionInverse[1] < 0.0f;
        m_signs[2] = m_rayDirectionInverse[2] < 0.0f;
        // With a unit direction this is the ray's length: from (0,0,0) to (0,0,5) it is 5. Boxes
        // further along are skipped.
        m_lambda_max = direction.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        m_found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

private:
    std::vector<const btCollisionObject*>& m_found;
};

// The same collector for box tests, which need no ray fields.
class BoxCandidates final : public btBroadphaseAabbCallback {
public:
    explicit BoxCandidates(std::vector<const btCollisionObject*>& found) : m_found(found) {}
    bool process(const btBroadphaseProxy* proxy) override {
        m_found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

private:
    std::vector<const btCollisionObject*>& m_found;
};

// The distance runs along the unit ray direction, and the normal is in world space.
struct ExactHit {
    float distance;
    btVector3 normal;
};

/// Where a ray from outside first enters the shape; nothing when it starts inside.
std::optional<ExactHit> RayShape(const ColliderEntry& entry, const btTransform& pose, const btVector3& origin,
                                 const btVector3& direction, float maxDistance) {
    // Solves the quadratic for a unit direction, with b as half the linear term. For radius 1 at
    // the origin and a ray from z = -5 along +z, b is -5, c is 24 and the discriminant 1, so the
    // hit is at 5 - 1 = 4.
    if (entry.kind == ColliderShape::Sphere) {
        const btVector3 offset = origin - pose.getOrigin();
        const float b = offset.dot(direction);
        const float c = offset.length2() - entry.radius * entry.radius;
        // c is zero or less when the ray starts in or on the sphere; a positive b means that it
        // points away from the centre.
        if (c <= 0.0f || b > 0.0f) return std::nullopt;
        const float discriminant = b * b - c;
        if (discriminant < 0.0f) return std::nullopt;
        const float distance = -b - std::sqrt(discriminant);
        if (distance > maxDistance) return std::nullopt;
        return ExactHit{distance, (origin + direction * distance - pose.getOrigin()).normalized()};
    }
    if (entry.kind == ColliderShape::Plane) {
        // A half-space below the plane: rays from above meet it, rays from below start inside.
        const btVector3 up = pose.getBasis().getColumn(1);
        const float height = (origin - pose.getOrigin()).dot(up);
        const float closing = direction.dot(up);
        // This also turns away rays parallel to the plane, so the division below never has a zero
        // divisor. A height of 3 closing at -0.5 gives a distance of 6.
        if (height <= 0.0f || closing >= 0.0f) return std::nullopt;
        const float distance = -height / closing;
        if (distance > maxDistance) return std::nullopt;
        return ExactHit{distance, up};
    }
    // Slabs in the box's own frame.
    const btVector3 localOrigin = pose.invXform(origin);
    // The basis is a pure rotation, so its transpose is its inverse and lengths stay the same:
    // distances found in the box's frame hold in the world. Scale is already in halfExtents.
    const btVector3 localDirection = pose.getBasis().transpose() * direction;
    // The ray is in the box between the last slab entered and the first one left. With half
    // extents of 1, a ray from (-5, 0.5, 0) along +x enters at 4 and leaves at 6; y and z set no
    // limit, and the normal is -x.
    float enter = -BT_LARGE_FLOAT;
    float leave = BT_LARGE_FLOAT;
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        const float half = entry.halfExtents[axis];
        // A ray parallel to this slab either misses the box or is not limited by this axis;
        // dividing would blow up.
        if (std::abs(localDirection[axis]) < 1e-12f) {
            if (std::abs(localOrigin[axis]) > half) return std::nullopt;
            continue;
        }
        float near = (-half - localOrigin[axis]) / localDirection[axis];
        float far = (half - localOrigin[axis]) / localDirection[axis];
        // A negative direction meets the far face first, so the two are swapped.
        if (near > far) std::swap(near, far);
        if (near > enter) {
            enter = near;
            enterAxis = axis;
        }
        leave = std::min(leave, far);
        if (enter > leave) return std::nullopt;
    }
    // A negative entry means that the ray starts inside the box or that the box lies behind it.
    if (enterAxis < 0 || enter < 0.0f || enter > maxDistance) return std::nullopt;
    btVector3 localNormal(0, 0, 0);
    // The face entered looks back against the ray.
    localNormal[enterAxis] = localDirection[enterAxis] > 0.0f ? -1.0f : 1.0f;
    return ExactHit{enter, pose.getBasis() * localNormal};
}

// Compares squared distances, and bare contact counts as touching. For a plane, everything below
// it counts too, however deep.
bool SphereTouchesShape(const ColliderEntry& entry, const btTransform& pose, const btVector3& centre, float radius) {
    if (entry.kind == ColliderShape::Sphere) {
        const float reach = radius + entry.radius;
        return (centre - pose.getOrigin()).length2() <= reach * reach;
    }
    if (entry.kind == ColliderShape::Plane) {
        return (centre - pose.getOrigin()).dot(pose.getBasis().getColumn(1)) <= radius;
    }
    const btVector3 local = pose.invXform(centre);
    // The box point nearest to the centre. With half extents of 1, a centre at (3, 0, 0) gives (1,
    // 0, 0), so a radius of 2 just touches. A centre inside the box is its own nearest point, so
    // even radius 0 touches.
    const btVector3 closest(std::clamp(local.x(), -entry.halfExtents.x(), entry.halfExtents.x()),
                            std::clamp(local.y(), -entry.halfExtents.y(), entry.halfExtents.y()),
                            std::clamp(local.z(), -entry.halfExtents.z(), entry.halfExtents.z()));
    return (local - closest).length2() <= radius * radius;
}

// Mask 5 (binary 101) lets layers 0 and 2 through. The layer must be 0 to 31, as a wider shift is
// undefined.
bool LayerInMask(int layer, int layerMask) { return (static_cast<uint32_t>(layerMask) >> layer) & 1u; }

// For a collider on a body, the hit's transform is the rigidbody's, even when the collider sits on
// a child object. A static collider gives its own transform and a null rigidbody.
RaycastHit MakeHit(const ColliderEntry& entry, const btVector3& point, const btVector3& normal, float distance) {
    RaycastHit hit;
    hit.point = FromBullet(point);
    hit.normal = FromBullet(normal);
    hit.distance = distance;
    hit.collider = entry.component;
    hit.rigidbody = entry.body ? entry.body->component : nullptr;
    hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &entry.component->transform();
    return hit;
}

}  // namespace

// To be called before the broadphase is asked. The structure sync comes first, and runs even when
// the boxes are fresh, so that pending collider changes are in place before the boxes are worked
// out.
void Simulation::RefreshAabbs() {
    SyncStructure();
    if (m_aabbsFresh) return;
    // After a step Bullet's boxes still hold the poses the step began with.
    m_dynamics->updateAabbs();
    m_aabbsFresh = true;
}

// Turns Bullet objects into colliders, drops repeats and filtered ones, and visits the rest in
// order of id. Visiting starts after the whole list is gathered.
template <class Visit>
void Simulation::ForEachCandidate(const std::vector<const btCollisionObject*>& objects, int layerMask,
                                  QueryTriggers triggers, Visit visit) {
    // A static collider can own several tiles, each a Bullet object that may be found; the stamp
    // lets it through once.
    const uint64_t stamp = ++g_queryStamp;
    std::vector<ColliderEntry*> candidates;
    auto consider = [&](ColliderEntry* entry) {
        if (!entry || entry->removed || !entry->component || entry->queryStamp == stamp) return;
        // Stamped before the filters, so a rejected collider is not filtered again for its next
        // tile.
        entry->queryStamp = stamp;
        if (entry->tag.trigger && triggers == QueryTriggers::Ignore) return;
        // The layer is read from the game object rather than the tag, so a change counts before
        // the next pose sync copies it.
        if (!LayerInMask(entry->component->gameObject().layer(), layerMask)) return;
        candidates.push_back(entry);
    };
    for (const btCollisionObject* object : objects) {
        const auto* tag = static_cast<const ObjectTag*>(object->getUserPointer());
        if (!tag) continue;
        // The collider is checked first because a trigger riding on a body may have both pointers
        // set, and must stand for itself rather than for the body's solids.
        if (tag->collider) {
            consider(tag->collider);
        } else if (tag->body) {
            // A body's object has one box around its whole shape, so each solid becomes a
            // candidate and the caller's exact test picks out those really hit.
            for (ColliderEntry* solid : tag->body->solids) consider(solid);
        }
    }
    // Broadphase order is Bullet's; creation order is ours and stable.
    std::sort(candidates.begin(), candidates.end(),
              [](const ColliderEntry* a, const ColliderEntry* b) { return a->id < b->id; });
    for (ColliderEntry* entry : candidates) visit(*entry);
}

std::vector<RaycastHit> Simulation::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                               int layerMask, QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is turned away along with zero and negative
    // values.
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) return hits;
    RefreshAabbs();
    const btVector3 from = ToBullet(origin);
    const btVector3 unit = ToBullet(direction / length);
    // An infinite maxDistance would make the end point infinite or NaN.
    const float reach = std::min(maxDistance, kLongestRay);
    std::vector<const btCollisionObject*> objects;
    RayCandidates collector(from, from + unit * reach, objects);
    m_broadphase->rayTest(from, from + unit * reach, collector);
    ForEachCandidate(objects, layerMask, triggers, [&](ColliderEntry& entry) {
        if (auto exact = RayShape(entry, ColliderWorldPose(entry), from, unit, reach)) {
            hits.push_back(MakeHit(entry, from + unit * exact->distance, exact->normal, exact->distance));
        }
    });
    // Candidates came in creation order, so equal distances stay in that order.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RaycastHit> Simulation::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                              int layerMask, QueryTriggers triggers) {
    // Gathers and sorts every hit, then takes the first, so that ties are settled as in
    // RaycastAll.
    std::vector<RaycastHit> hits = RaycastAll(origin, direction, maxDistance, layerMask, triggers);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<Collider*> Simulation::OverlapSphere(const Vector3& centre, float radius, int layerMask,
                                                 QueryTriggers triggers) {
    std::vector<Collider*> found;
    // Radius 0 is allowed and acts as a point test; negative and NaN radii find nothing.
    if (!(radius >= 0.0f)) return found;
    RefreshAabbs();
    const btVector3 middle = ToBullet(centre);
    const btVector3 reach(radius, radius, radius);
    std::vector<const btCollisionObject*> objects;
    BoxCandidates collector(objects);
    // The box around the sphere also takes in objects near its corners, which the exact test then
    // drops.
    m_broadphase->aabbTest(middle - reach, middle + reach, collector);
    ForEachCandidate(objects, layerMask, triggers, [&](ColliderEntry& entry) {
        if (SphereTouchesShape(entry, ColliderWorldPose(entry), middle, radius)) found.push_back(entry.component);
    });
    return found;
}

namespace {

/// Bullet's sweep, filtered by our layers and trigger rule, keeping the nearest hit
/// (ties to the collider made first).
class SweepResult final : public btCollisionWorld::ConvexResultCallback {
public:
    using Resolver = ColliderEntry* (*)(const Simulation&, const btCollisionObject*, int);

    SweepResult(const Simulation& simulation, Resolver resolve, int layerMask, QueryTriggers triggers)
        : m_simulation(simulation), m_resolve(resolve), m_layerMask(layerMask), m_triggers(triggers) {}

    // Replaces Bullet's group and mask test, and spares the sweep objects that can't count. Layers
    // wait for addSingleResult, since the solids of one body can lie on different layers.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* tag = static_cast<const ObjectTag*>(object->getUserPointer());
        if (!tag || !tag->touches) return false;
        return !(tag->trigger && m_triggers == QueryTriggers::Ignore);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        // For a compound shape Bullet passes the child index in m_triangleIndex; -1 stands for an
        // object without parts.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderEntry* entry = m_resolve(m_simulation, result.m_hitCollisionObject, child);
        // Shapes the sphere already overlaps at its start are not hits.
        if (!entry || !entry->component || result.m_hitFraction <= 0.0f) return m_closestHitFraction;
        // Returning the unchanged fraction rejects a hit without shortening the sweep.
        if (!LayerInMask(entry->component->gameObject().layer(), m_layerMask)) return m_closestHitFraction;
        if (entry->tag.trigger && m_triggers == QueryTriggers::Ignore) return m_closestHitFraction;
        // The first accepted hit has nothing to beat. Later ones must be nearer, or equally near
        // with a lower id, so the result does not depend on Bullet's order.
        if (hit && (result.m_hitFraction > m_closestHitFraction ||
                    (result.m_hitFraction == m_closestHitFraction && entry->id > hit->id))) {
            return m_closestHitFraction;
        }
        m_closestHitFraction = result.m_hitFraction;
        hit = entry;
        // Despite its name, this point is in world space for a convex sweep; the normal may still
        // need turning.
        point = result.m_hitPointLocal;
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return result.m_hitFraction;
    }

    // Stays null until a hit is accepted; point and normal mean something only once it is set.
    ColliderEntry* hit = nullptr;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};

private:
    const Simulation& m_simulation;
    Resolver m_resolve;
    int m_layerMask;
    QueryTriggers m_triggers;
};

}  // namespace

std::optional<RaycastHit> Simulation::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                                 float maxDistance, int layerMask, QueryTriggers triggers) {
    const float length = glm::length(direction);
    // Unlike OverlapSphere, a radius of 0 is refused here.
    if (!(length > 0.0f) || !(maxDistance > 0.0f) || !(radius > 0.0f)) return std::nullopt;
    RefreshAabbs();
    const float reach = std::min(maxDistance, kLongestRay);
    const btVector3 unit = ToBullet(direction / length);
    const btTransform from(btQuaternion::getIdentity(), ToBullet(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBullet(origin) + unit * reach);
    const btSphereShape sphere(radius);
    // A lambda without captures converts to the plain function pointer Resolver, which is why the
    // simulation comes in as an argument.
    SweepResult result(
        *this,
        [](const Simulation& simulation, const btCollisionObject* object, int child) {
            return simulation.Resolve(object, child);
        },
        layerMask, triggers);
    m_dynamics->convexSweepTest(&sphere, from, to, result);
    if (!result.hit) return std::nullopt;
    // How far the sphere's centre travels before contact, not the distance to the contact point. A
    // fraction of 0.25 over a reach of 20 gives 5.
    const float distance = result.m_closestHitFraction * reach;
    btVector3 normal = result.normal;
    // A zero normal is left alone, as normalising it would divide by zero.
    if (normal.length2() > 0.0f) normal.normalize();
    return MakeHit(*result.hit, result.point, normal, distance);
}

}  // namespace tw::physics_internal
