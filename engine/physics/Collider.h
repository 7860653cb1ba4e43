#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsMaterial.h"

namespace tw {

class Rigidbody;

namespace physics_internal {
class Simulation;
struct ColliderEntry;
}  // namespace physics_internal

enum class ColliderShape { Box, Sphere, Plane };

/// A shape that takes part in physics. It belongs to the nearest enabled Rigidbody on
/// its object or above it, and moves with it (a collider on a child object follows the
/// child's pose relative to the body). Without one it is static: floors and walls. A
/// static collider the game moves anyway turns kinematic and pushes what it meets.
/// A trigger collider reports overlaps instead of pushing back.
///
/// Sizes follow the object's scale: boxes by each axis, spheres by the largest one. A
/// body with several solid colliders touches with the material of the first made.
class Collider : public Component {
public:
    Collider() = default;
    ~Collider() override;

    /// The fields of every collider; a subclass lists these first. A copy joins physics
    /// when its object is live.
    template <class Field>
    static void ListFields(Field& field) {
        field("isTrigger", &Collider::m_isTrigger);
        field("center", &Collider::m_center);
        field("material", &Collider::m_material);
    }

    bool isTrigger() const { return m_isTrigger; }
    void SetTrigger(bool trigger);
    /// Offset of the shape's centre in the object's local space.
    const Vector3& center() const { return m_center; }
    void SetCenter(const Vector3& center);
    const PhysicsMaterial& material() const { return m_material; }
    void SetMaterial(const PhysicsMaterial& material);

    /// The rigidbody this collider moves with; nullptr when static.
    Rigidbody* attachedRigidbody() const;
    virtual ColliderShape shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Called by subclasses when their size changes.
    void ShapeChanged();

private:
    friend class physics_internal::Simulation;

    bool m_isTrigger = false;
    Vector3 m_center{0.0f};
    PhysicsMaterial m_material;
    // Runtime state, not fields.
    physics_internal::Simulation* m_simulation = nullptr;
    physics_internal::ColliderEntry* m_entry = nullptr;
    uint64_t m_id = 0;  ///< order of first registration; keeps events and queries stable
};

}  // namespace tw
