#pragma once
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace tw {

class Canvas;
class Component;
class PointerReceiver;
class World;

/// A widget under the pointer.
struct PointerHit {
    Component* component = nullptr;  ///< the receiver, as a component
    PointerReceiver* receiver = nullptr;
    Canvas* canvas = nullptr;  ///< the root canvas it was found on
    Vector2 canvasPosition{0.0f};
};

/// Finds which widget takes the pointer at a window point. The top-most one wins:
/// the higher canvas sorting order first (Canvas::sortingOrderInEffect), then drawing
/// order, where a child is over its parent and a later sibling over an earlier one.
/// A widget never takes the pointer when its object is inactive, its component is
/// disabled, a CanvasGroup above it does not block the pointer, or it says it is no
/// pointer target; then the next one down is asked.
/// Nothing at all means the play area (the ball's drag) has the event.
///
///   std::optional<PointerHit> hit = PointerTargets::Find(world, pointer);
///   if (!hit) aiming.Press(pointer);            // nothing took it
class PointerTargets {
public:
    static std::optional<PointerHit> Find(const World& world, const Vector2& windowPoint);
    /// Every widget under the point that could take it, the top-most first.
    static std::vector<PointerHit> FindAll(const World& world, const Vector2& windowPoint);
};

}  // namespace tw
