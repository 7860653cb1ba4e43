#pragma once
#include "engine/physics/Collider.h"

namespace tw {

/// An endless flat floor through the object's position (plus `center`), facing the
/// object's up; everything below it counts as inside. Always static, even under a
/// Rigidbody. The cheapest floor there is: bodies resting on it cost Bullet least, and
/// its size never costs contact precision as a huge box does. Its fields are those of
/// every collider.
class PlaneCollider final : public Collider {
    TW_COMPONENT(PlaneCollider)
    PlaneCollider() = default;

    ColliderShape shape() const override { return ColliderShape::Plane; }
};

}  // namespace tw
