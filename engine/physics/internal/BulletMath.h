#pragma once
// Conversions between our glm types and Bullet's. Only for the module's .cpp files.
#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"

namespace tw::physics_internal {

inline btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// glm stores w last but constructs w first; Bullet takes x, y, z, w.
inline btQuaternion ToBullet(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBullet(const btQuaternion& q) { return Quaternion{q.w(), q.x(), q.y(), q.z()}; }
inline btTransform MakeTransform(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

}  // namespace tw::physics_internal
