#pragma once
#include "engine/core/Math.h"

namespace tw {

/// The window a canvas covers: its size in points (what pointer positions use) and
/// the drawable's in pixels (larger on a high-DPI screen).
struct ScreenSize {
    Vector2 window{1080.0f, 1920.0f};
    Vector2 drawable{1080.0f, 1920.0f};

    friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

/// How canvas units meet the screen.
struct CanvasScale {
    /// Window points per canvas unit.
    float pointsPerUnit = 1.0f;
    /// The canvas in canvas units: the window divided by pointsPerUnit.
    Vector2 canvasSize{1080.0f, 1920.0f};
    /// Drawable pixels per canvas unit, for drawing text and edges crisply.
    float pixelsPerUnit = 1.0f;
};

}  // namespace tw
