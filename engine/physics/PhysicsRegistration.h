#pragma once

namespace tw {

/// Lets templates name Rigidbody, BoxCollider, SphereCollider and PlaneCollider. Call
/// once at start-up.
void RegisterPhysicsComponents();

}  // namespace tw
