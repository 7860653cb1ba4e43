/*
 * Setting an equal radius returns early; a new value is stored before ShapeChanged runs.
 */
#include "engine/physics/SphereCollider.h"

namespace tw {

SphereCollider::SphereCollider(float radius, const Vector3& center) : m_radius(radius) { SetCenter(center); }

void SphereCollider::SetRadius(float radius) {
    if (m_radius == radius) return;
    m_radius = radius;
    ShapeChanged();
}

}  // namespace tw
