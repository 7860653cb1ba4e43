#pragma once
#include <array>
#include <vector>

#include "engine/core/Math.h"

namespace tw::gl {

/// An axis-aligned box in world space; empty until something is added.
struct WorldBox {
    Vector3 low{1e30f};
    Vector3 high{-1e30f};

    bool empty() const { return low.x > high.x || low.y > high.y || low.z > high.z; }
    void Add(const WorldBox& other);
    /// The box around `localCenter` ± `localHalfSize` once moved by `model`.
    static WorldBox Around(const Matrix4& model, const Vector3& localCenter, const Vector3& localHalfSize);
};

/// The eight corners of a view's frustum: near then far, each as viewport
/// (0, 0), (0, 1), (1, 0), (1, 1), so that corner 4d + 2x + y is at depth d and
/// viewport (x, y).
using ViewCorners = std::array<Vector3, 8>;

/// The corners of the part of the view inside `box` (the convex hull of the
/// returned points); none when they do not overlap.
std::vector<Vector3> ViewInBox(const ViewCorners& view, const WorldBox& box);

}  // namespace tw::gl
