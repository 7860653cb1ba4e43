// Bullet shapes for our colliders, sized by the object's scale.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/Simulation.h"
#include "engine/physics/internal/Tuning.h"

namespace tw::physics_internal {

namespace {
// Degenerate sizes still make a valid shape.
constexpr float kSmallest = 1e-4f;
}  // namespace

// Records the signed scale, kind, material and trigger flag in the entry, then works out the
// dimensions that SharedShape turns into a shape. Scale is baked into those dimensions, so a new
// scale needs a new shape.
void Simulation::BuildShape(ColliderEntry& entry) {
    const Collider& collider = *entry.component;
    const Vector3 scale = entry.transform->lossyScale();
    const Vector3 magnitude{std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)};
    entry.builtScale = scale;
    entry.kind = collider.shape();
    entry.tag.material = collider.material();
    entry.tag.trigger = collider.isTrigger();
    btVector3 size(0, 0, 0);
    btScalar margin = 0.0f;
    if (entry.kind == ColliderShape::Box) {
        const Vector3 full = static_cast<const BoxCollider&>(collider).size();
        // Bullet takes half extents, and absolute values keep a mirrored scale from making them
        // negative: size 2 at scale -3 gives 3.
        size = btVector3(std::max(0.5f * std::abs(full.x) * magnitude.x, kSmallest),
                         std::max(0.5f * std::abs(full.y) * magnitude.y, kSmallest),
                         std::max(0.5f * std::abs(full.z) * magnitude.z, kSmallest));
        const btScalar thinnest = size[size.minAxis()];
        // The margin stays at or below half the thinnest half extent. Both branches agree at the
        // switch point, so it doesn't jump as a box grows.
        margin = thinnest < 2.0f * kDefaultMargin ? 0.5f * thinnest : kDefaultMargin;
        entry.halfExtents = size;
        entry.radius = 0.0f;
    } else if (entry.kind == ColliderShape::Sphere) {
        const float radius = static_cast<const SphereCollider&>(collider).radius();
        // A sphere can't stretch, so the largest axis wins: radius 0.5 at scale (1, 2, 3) becomes
        // 1.5.
        const float largest = std::max({magnitude.x, magnitude.y, magnitude.z});
        entry.radius = std::max(std::abs(radius) * largest, kSmallest);
        entry.halfExtents = btVector3(entry.radius, entry.radius, entry.radius);
        size = entry.halfExtents;
    } else {
        entry.halfExtents = btVector3(0, 0, 0);
        entry.radius = 0.0f;
    }
    entry.shape = SharedShape(entry.kind, size, margin);
}

// Returns a live shape with the same key or builds one. Callers may share the result, so changing
// it in place would affect every collider holding it.
std::shared_ptr<btCollisionShape> Simulation::SharedShape(ColliderShape kind, const btVector3& size, btScalar margin) {
    // Keyed by the exact bits, so that only truly equal shapes are shared.
    auto bits = [](float value) {
        uint32_t word = 0;
        std::memcpy(&word, &value, sizeof(word));
        return word;
    };
    const std::array<uint32_t, 5> key{static_cast<uint32_t>(kind), bits(size.x()), bits(size.y()), bits(size.z()),
                                      bits(margin)};
    if (auto found = m_shapes.find(key); found != m_shapes.end()) {
        // A record can outlive its shape; lock() then yields null and a new shape replaces it
        // below.
        if (auto shape = found->second.lock()) return shape;
    }
    std::shared_ptr<btCollisionShape> shape;
    if (kind == ColliderShape::Box) {
        auto box = std::make_shared<btBoxShape>(size);
        if (margin != box->getMargin()) box->setMargin(margin);
        shape = std::move(box);
    } else if (kind == ColliderShape::Sphere) {
        shape = std::make_shared<btSphereShape>(size.x());
    } else {
        shape = std::make_shared<btStaticPlaneShape>(btVector3(0, 1, 0), 0.0f);
    }
    // The map holds only a weak reference, so the colliders' shared pointers decide how long a
    // shape lives.
    m_shapes[key] = shape;
    // Drop the records of shapes nobody uses any more, now and then.
    if (m_shapes.size() > 64 && m_shapes.size() > 2 * m_shapesAtLastPurge) {
        std::erase_if(m_shapes, [](const auto& each) { return each.second.expired(); });
        m_shapesAtLastPurge = m_shapes.size();
    }
    return shape;
}

btTransform Simulation::ColliderFrame(const ColliderEntry& entry) {
    const Transform& transform = *entry.transform;
    return MakeTransform(transform.TransformPoint(entry.component->center()), transform.rotation());
}

// Solid colliders on a built body follow Bullet's pose, through the compound child if there is
// one; triggers and bodiless colliders use their stored pose.
btTransform Simulation::ColliderWorldPose(const ColliderEntry& entry) const {
    if (entry.body && !entry.tag.trigger && entry.body->body) {
        const btTransform& body = entry.body->body->getWorldTransform();
        if (entry.body->compound && entry.childIndex >= 0) {
            return body * entry.body->compound->getChildTransform(entry.childIndex);
        }
        return body;  // a single collider's frame is the body frame
    }
    return entry.worldPose;
}

}  // namespace tw::physics_internal
