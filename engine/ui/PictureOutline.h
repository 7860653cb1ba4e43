#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "engine/core/Math.h"

namespace tw {

struct UiMesh;
struct UiVertex;

/// Where a picture can show at all: the texture coordinates at which a linear filter
/// reads any texel that is not fully clear, held in by eight straight edges (a box
/// with its corners cut off at 45 degrees, in texels), which each quad moves out by
/// a margin. Outside it every sample is
/// clear, and blending a clear sample changes no pixel, so a quad of the picture
/// can be cut down to it and look the same, with fewer pixels for a software
/// rasteriser to shade.
struct PictureOutline {
    /// Each edge keeps the points where `a * u + b * v >= c`.
    struct Edge {
        float a = 0.0f;
        float b = 0.0f;
        float c = 0.0f;
    };
    /// The box first, then the cut corners.
    std::array<Edge, 8> edges{};
    /// Every texel is clear: nothing of the picture ever shows.
    bool clear = false;
    /// Nothing of the picture is clear: no cut would leave anything out.
    bool whole = true;
    /// The picture's size in texels.
    Vector2 size{0.0f};
};

/// `rgba` is `width` x `height` pixels, top row first; a picture too small for its
/// size is read as whole.
PictureOutline FindPictureOutline(std::span<const uint8_t> rgba, int width, int height);

/// Whether a polygon that is `extraTriangles` triangles more than a plain quad earns
/// them: each must spare at least this many pixels.
inline constexpr float kPixelsPerExtraTriangle = 64.0f;

/// Appends to `mesh` (in its current batch) the quad `corners` of a picture with that
/// outline, cut down to it: the quad itself when nothing is cut off, nothing when
/// all of it is clear, else the cut polygon as a fan of quads. A quad that is not a
/// parallelogram with one colour is kept as it is.
void AddOutlinedQuad(UiMesh& mesh, const UiVertex (&corners)[4], const PictureOutline& outline);

}  // namespace tw
