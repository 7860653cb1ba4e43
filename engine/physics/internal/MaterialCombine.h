#pragma once
// Bullet's hooks for combining the friction and bounciness of two touching objects.
#include <btBulletDynamicsCommon.h>

namespace tw::physics_internal {

btScalar CombinedFriction(const btCollisionObject* first, const btCollisionObject* second);
btScalar CombinedRestitution(const btCollisionObject* first, const btCollisionObject* second);

/// Installs our rules in Bullet's global hooks while alive, restoring the previous ones after.
class MaterialCombineScope {
public:
    MaterialCombineScope();
    MaterialCombineScope(const MaterialCombineScope&) = delete;
    MaterialCombineScope& operator=(const MaterialCombineScope&) = delete;
    ~MaterialCombineScope();

private:
    CalculateCombinedCallback m_previousFriction;
    CalculateCombinedCallback m_previousRestitution;
};

}  // namespace tw::physics_internal
