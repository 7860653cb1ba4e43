/*
 * Declares the box collider; its size is private so that game code changes it through SetSize,
 * which reports the change.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace tw {

/// An oriented box, `size` across in the object's local axes.
class BoxCollider final : public Collider {
    TW_COMPONENT(BoxCollider)
    BoxCollider() = default;
    explicit BoxCollider(const Vector3& size, const Vector3& center = Vector3{0.0f});

    const Vector3& size() const { return m_size; }
    void SetSize(const Vector3& size);
    ColliderShape shape() const override { return ColliderShape::Box; }

    template <class Field>
    static void ListFields(Field& field) {
        // Base fields are listed first, as Collider asks of its subclasses.
        Collider::ListFields(field);
        field("size", &BoxCollider::m_size);
    }

private:
    Vector3 m_size{1.0f};
};

}  // namespace tw
