/*
 * Describes a sphere collider by a single setting of its own, the radius, and reports its shape as
 * Sphere.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace tw {

/// A sphere around `center`.
class SphereCollider final : public Collider {
    TW_COMPONENT(SphereCollider)
    SphereCollider() = default;
    explicit SphereCollider(float radius, const Vector3& center = Vector3{0.0f});

    float radius() const { return m_radius; }
    void SetRadius(float radius);
    ColliderShape shape() const override { return ColliderShape::Sphere; }

    template <class Field>
    static void ListFields(Field& field) {
        // The base fields are listed first, so the radius adds to them.
        Collider::ListFields(field);
        field("radius", &SphereCollider::m_radius);
    }

private:
    float m_radius = 0.5f;
};

}  // namespace tw
