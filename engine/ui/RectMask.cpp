/*
 * Computes the pixel box that clipping uses, taking all four corners because a turned rectangle
 * reaches beyond two of them.
 */
#include "engine/ui/RectMask.h"

#include <glm/common.hpp>

#include "engine/ui/RectTransform.h"

namespace tw {

Rect RectMask::PixelBounds(const RectTransform& rect, float pixelsPerUnit) {
    const Rect local = rect.rect();
    const Affine2D& toCanvas = rect.localToCanvas();
    Rect bounds{Vector2(1e30f), Vector2(-1e30f)};
    for (const Vector2& corner :
         {local.min, Vector2{local.min.x, local.max.y}, local.max, Vector2{local.max.x, local.min.y}}) {
        const Vector2 pixel = toCanvas.Apply(corner) * pixelsPerUnit;
        bounds.min = glm::min(bounds.min, pixel);
        bounds.max = glm::max(bounds.max, pixel);
    }
    return bounds;
}

Rect Intersect(const Rect& a, const Rect& b) {
    Rect overlap{glm::max(a.min, b.min), glm::min(a.max, b.max)};
    // For x ranges 0..10 and 20..30, min is 20 and max 10; raising max to 20 gives zero width, not
    // a negative one.
    overlap.max = glm::max(overlap.max, overlap.min);
    return overlap;
}

}  // namespace tw
