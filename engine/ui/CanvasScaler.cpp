/*
 * Works out how canvas units map to window points and drawable pixels; both public functions end
 * in one helper, so the canvas size and pixel scale are derived from the same points-per-unit
 * value.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>

namespace tw {

namespace {

CanvasScale WithPointsPerUnit(float pointsPerUnit, const ScreenSize& screen) {
    // Taken from the width alone, so the drawable must be scaled equally on both axes; a window of
    // no width counts as one pixel a point.
    const float pixelsPerPoint = screen.window.x > 0.0f ? screen.drawable.x / screen.window.x : 1.0f;
    return {pointsPerUnit, screen.window / pointsPerUnit, pointsPerUnit * pixelsPerPoint};
}

}  // namespace

CanvasScale CanvasScaler::Expand(const Vector2& reference, const ScreenSize& screen) {
    if (reference.x <= 0.0f || reference.y <= 0.0f || screen.window.x <= 0.0f || screen.window.y <= 0.0f) {
        return Unscaled(screen);
    }
    const float scale = std::min(screen.window.x / reference.x, screen.window.y / reference.y);
    return WithPointsPerUnit(scale, screen);
}

CanvasScale CanvasScaler::Unscaled(const ScreenSize& screen) { return WithPointsPerUnit(1.0f, screen); }

}  // namespace tw
