#pragma once

namespace tw {

/// How a force or torque given to a rigidbody is applied.
enum class ForceMode {
    /// A continuous force over the next step (newtons); scaled by the inverse mass.
    Force,
    /// A continuous acceleration over the next step; mass does not matter.
    Acceleration,
    /// An instant kick (newton seconds); scaled by the inverse mass.
    Impulse,
    /// An instant change of velocity; mass does not matter.
    VelocityChange,
};

}  // namespace tw
