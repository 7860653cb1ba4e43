/*
 * Places a canvas among nested ones and converts between window points and canvas units. Screen
 * and scale come from the root canvas, found by walking up the parents on each call, so no link
 * kept here can go stale when objects move.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"

namespace tw {

Canvas* Canvas::parentCanvas() const {
    // Starts at the parent object, so that this canvas cannot find itself.
    const Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponentInParent<Canvas>() : nullptr;
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    while (Canvas* above = root->parentCanvas()) root = above;
    return *root;
}

const Canvas& Canvas::rootCanvas() const { return const_cast<Canvas*>(this)->rootCanvas(); }

int Canvas::sortingOrderInEffect() const {
    const Canvas* canvas = this;
    while (!canvas->m_overrideSorting) {
        const Canvas* above = canvas->parentCanvas();
        if (!above) break;
        canvas = above;
    }
    return canvas->m_sortingOrder;
}

CanvasScale Canvas::scale() const {
    const Canvas& root = rootCanvas();
    const CanvasScaler* scaler = root.GetComponent<CanvasScaler>();
    return scaler ? scaler->Compute(root.m_screen) : CanvasScaler::Unscaled(root.m_screen);
}

Vector2 Canvas::ScreenToCanvas(const Vector2& windowPoint) const {
    const CanvasScale canvasScale = scale();
    // y is flipped in points, before the division: in a window 960 high at 0.5 points per unit, y
    // 240 becomes 720 / 0.5 = 1440.
    return Vector2{windowPoint.x, screen().window.y - windowPoint.y} / canvasScale.pointsPerUnit;
}

Vector2 Canvas::CanvasToScreen(const Vector2& canvasPoint) const {
    const Vector2 points = canvasPoint * scale().pointsPerUnit;
    return {points.x, screen().window.y - points.y};
}

}  // namespace tw
