#pragma once
#include <cmath>
#include <optional>

#include "engine/core/Math.h"

namespace tw {

/// A 2D affine map: a point p goes to origin + xAxis * p.x + yAxis * p.y. Enough for
/// widgets, which move, turn about the screen's normal and scale in the plane.
struct Affine2D {
    Vector2 xAxis{1.0f, 0.0f};
    Vector2 yAxis{0.0f, 1.0f};
    Vector2 origin{0.0f};

    Vector2 Apply(const Vector2& point) const { return origin + xAxis * point.x + yAxis * point.y; }
    /// This map after `inner`: (outer * inner)(p) = outer(inner(p)).
    Affine2D operator*(const Affine2D& inner) const {
        return {xAxis * inner.xAxis.x + yAxis * inner.xAxis.y, xAxis * inner.yAxis.x + yAxis * inner.yAxis.y,
                Apply(inner.origin)};
    }
    /// The point that maps to `point`; nullopt when the map squashes the plane (a scale of 0).
    std::optional<Vector2> Unapply(const Vector2& point) const {
        const float determinant = xAxis.x * yAxis.y - yAxis.x * xAxis.y;
        if (std::abs(determinant) < 1e-12f) return std::nullopt;
        const Vector2 offset = point - origin;
        return Vector2{(offset.x * yAxis.y - yAxis.x * offset.y) / determinant,
                       (xAxis.x * offset.y - offset.x * xAxis.y) / determinant};
    }

    friend bool operator==(const Affine2D&, const Affine2D&) = default;
};

}  // namespace tw
