#pragma once
#include <string_view>

#include "engine/core/Math.h"

namespace tw {

class PropertyReader;

/// Where a layout group puts its block of children when they leave room over.
enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
void ReadField(const PropertyReader& properties, std::string_view key, Alignment& alignment);

/// The share of the room over that goes before the block: x from the left, y from the top.
Vector2 AlignmentShare(Alignment alignment);

/// Space a layout group keeps free inside its rectangle, in canvas units.
struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    template <class Field>
    static void ListFields(Field& field) {
        field("left", &Padding::left);
        field("right", &Padding::right);
        field("top", &Padding::top);
        field("bottom", &Padding::bottom);
    }
    friend bool operator==(const Padding&, const Padding&) = default;
};

}  // namespace tw
