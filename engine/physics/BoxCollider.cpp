/*
 * Builds and resizes a box, reporting a new size through ShapeChanged only when it really differs.
 */
#include "engine/physics/BoxCollider.h"

namespace tw {

BoxCollider::BoxCollider(const Vector3& size, const Vector3& center) : m_size(size) { SetCenter(center); }

void BoxCollider::SetSize(const Vector3& size) {
    if (m_size == size) return;
    m_size = size;
    ShapeChanged();
}

}  // namespace tw
