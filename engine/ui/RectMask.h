#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace tw {

class RectTransform;

/// Clips every widget below its object to the object's rectangle: the viewport of
/// a scroll view. The widgets draw only inside it (a clip rectangle in the draw
/// list, a scissor on the GPU), and a pointer outside it reaches none of them, so
/// a list scrolled under the frame cannot be pressed there. Masks inside masks clip
/// to where they overlap; a disabled mask clips nothing. The object's own widgets
/// are not clipped.
///
///   viewport.AddComponent<RectMask>();   // template type "RectMask"
class RectMask : public Component {
    TW_COMPONENT(RectMask)
public:
    /// The box round `rect` in drawable pixels (from the lower left), as the
    /// interface clips to it.
    static Rect PixelBounds(const RectTransform& rect, float pixelsPerUnit);
};

/// Where two clip rectangles overlap (an empty one where they do not).
Rect Intersect(const Rect& a, const Rect& b);

}  // namespace tw
