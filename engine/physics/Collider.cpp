#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/Simulation.h"

namespace tw {

using physics_internal::Simulation;

Collider::~Collider() {
    // A world torn down without hooks still must not leave us in the simulation.
    if (m_simulation) m_simulation->RemoveCollider(*this);
}

void Collider::OnEnable() {
    if (Simulation* simulation = Simulation::Current()) simulation->AddCollider(*this);
}

void Collider::OnDisable() {
    if (m_simulation) m_simulation->RemoveCollider(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (m_isTrigger == trigger) return;
    m_isTrigger = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vector3& center) {
    if (m_center == center) return;
    m_center = center;
    ShapeChanged();
}

void Collider::SetMaterial(const PhysicsMaterial& material) {
    if (m_material == material) return;
    m_material = material;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    // The simulation's rule, without waiting for it to build: the nearest enabled
    // rigidbody on this object or above.
    for (const Transform* transform = &this->transform(); transform; transform = transform->parent()) {
        for (Rigidbody* rigidbody : transform->gameObject().GetComponents<Rigidbody>()) {
            if (rigidbody->isActiveAndEnabled() || !isActiveAndEnabled()) return rigidbody;
        }
    }
    return nullptr;
}

void Collider::ShapeChanged() {
    if (m_simulation) m_simulation->ColliderChanged(*this);
}

}  // namespace tw
