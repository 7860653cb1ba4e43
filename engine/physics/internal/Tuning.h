#pragma once
// Numbers the simulation is tuned with, in one place.
#include <btBulletDynamicsCommon.h>

namespace tw::physics_internal {

// Close to the sleep rule game code expects: a body slower than this for two seconds sleeps.
inline constexpr btScalar kLinearSleepThreshold = 0.1f;
inline constexpr btScalar kAngularSleepThreshold = 0.15f;

// Static boxes longer than this are cut into tiles: Bullet's box contacts lose precision
// against one huge box and can stall a row of small bodies.
inline constexpr float kMaximumTileEdge = 32.0f;
inline constexpr int kMaximumTiles = 4096;

// Boxes thinner than twice Bullet's default margin get a margin that fits inside them.
inline constexpr btScalar kDefaultMargin = 0.04f;

}  // namespace tw::physics_internal
