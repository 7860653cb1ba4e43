/*
 * Works out the friction and bounciness of a contact from the materials in the two objects'
 * ObjectTags, and puts both functions into Bullet's global callbacks while a MaterialCombineScope
 * lives. A pair in which either object lacks a tag gets the product of Bullet's own per-object
 * values. Since the callbacks are global, nested scopes must end in reverse order, or the last one
 * to end would put our functions back for good.
 */
#include "engine/physics/internal/MaterialCombine.h"

#include <algorithm>

#include "engine/physics/internal/Entries.h"

namespace tw::physics_internal {

namespace {
// Bullet clamps combined friction to this; so do we.
constexpr btScalar kMaximumFriction = 10.0f;

const ObjectTag* TagOf(const btCollisionObject* object) {
    return static_cast<const ObjectTag*>(object->getUserPointer());
}
}  // namespace

btScalar CombinedFriction(const btCollisionObject* first, const btCollisionObject* second) {
    const ObjectTag* a = TagOf(first);
    const ObjectTag* b = TagOf(second);
    // The fallback range reaches below zero, unlike the tagged case, which ends at 0.
    if (!a || !b) return std::clamp(first->getFriction() * second->getFriction(), -kMaximumFriction, kMaximumFriction);
    const float value = CombineMaterialValues(a->material.friction, a->material.frictionCombine, b->material.friction,
                                              b->material.frictionCombine);
    // A combined 12 comes out as 10, a negative value as 0.
    return std::clamp(value, 0.0f, kMaximumFriction);
}

btScalar CombinedRestitution(const btCollisionObject* first, const btCollisionObject* second) {
    const ObjectTag* a = TagOf(first);
    const ObjectTag* b = TagOf(second);
    if (!a || !b) return first->getRestitution() * second->getRestitution();
    return CombineMaterialValues(a->material.bounciness, a->material.bounceCombine, b->material.bounciness,
                                 b->material.bounceCombine);
}

MaterialCombineScope::MaterialCombineScope()
    : m_previousFriction(gCalculateCombinedFrictionCallback),
      m_previousRestitution(gCalculateCombinedRestitutionCallback) {
    gCalculateCombinedFrictionCallback = &CombinedFriction;
    gCalculateCombinedRestitutionCallback = &CombinedRestitution;
}

MaterialCombineScope::~MaterialCombineScope() {
    gCalculateCombinedFrictionCallback = m_previousFriction;
    gCalculateCombinedRestitutionCallback = m_previousRestitution;
}

}  // namespace tw::physics_internal
