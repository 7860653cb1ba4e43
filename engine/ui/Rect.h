#pragma once
#include "engine/core/Math.h"

namespace tw {

/// An axis-aligned rectangle in canvas units (+x right, +y up).
struct Rect {
    Vector2 min{0.0f};
    Vector2 max{0.0f};

    Vector2 size() const { return max - min; }
    Vector2 center() const { return (min + max) * 0.5f; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    /// Edges count as inside, so neighbouring widgets leave no gap between them.
    bool Contains(const Vector2& point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace tw
