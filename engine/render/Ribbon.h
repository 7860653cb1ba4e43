#pragma once
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace tw {

/// A vertex of geometry made afresh each frame (lines, trails, particles).
struct DynamicVertex {
    Vector3 position;
    Vector2 uv;
    Color color;
    /// 0: textured; otherwise a sprite drawn by the shader (see ParticleLook + 1).
    float shape = 0.0f;
};

struct RibbonPoint {
    Vector3 position;
    float width = 0.1f;
    Color color;
    float u = 0.0f;  ///< texture coordinate along the ribbon
};

/// Appends triangles for a strip through `points` that turns to face the camera,
/// `width` wide at each point, with v running 0..1 across it.
void BuildRibbon(std::span<const RibbonPoint> points, const Vector3& cameraPosition, std::vector<DynamicVertex>& out);

}  // namespace tw
