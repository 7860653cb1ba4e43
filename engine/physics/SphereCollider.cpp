#include "engine/physics/SphereCollider.h"

#include "engine/resources/PropertyReader.h"

namespace tw {

SphereCollider::SphereCollider(float radius, const Vector3& center) : m_radius(radius) { SetCenter(center); }

void SphereCollider::SetRadius(float radius) {
    if (m_radius == radius) return;
    m_radius = radius;
    ShapeChanged();
}

void SphereCollider::Read(const PropertyReader& properties) {
    ReadCommon(properties);
    properties.Read("radius", m_radius);
}

}  // namespace tw
