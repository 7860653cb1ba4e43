#pragma once
#include <string_view>

#include "engine/core/Math.h"

namespace tw {
class Collider;
class GameObject;
}  // namespace tw

namespace tw::game {

/// The object that moves with `collider`: its rigidbody's, or its own when static.
GameObject& BodyObjectOf(const Collider& collider);
/// Whether `collider` belongs to a body on the pieces layer.
bool IsPieceBody(const Collider& collider);

/// Plays the particle effect Particles/<name> once at `position`, on an object of its
/// own that is removed when the effect has run; nullptr without a runtime.
GameObject* SpawnParticleEffect(std::string_view name, const Vector3& position);

}  // namespace tw::game
