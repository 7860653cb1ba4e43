#include "engine/ui/PictureOutline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/ui/UiMesh.h"

namespace tw {

namespace {

/// How far the edges stand outside what the filter reads: a texel, and a pixel's
/// worth of texels, since a software rasteriser's samples land up to about a pixel
/// off the exact ones.
constexpr float kMarginTexels = 0.5f;
constexpr float kMarginPixels = 1.0f;

/// A corner of a polygon being cut: where it lies on the picture and on the screen.
struct Corner {
    Vector2 uv;
    Vector2 position;
};

/// At most a quad's four corners and one more for each of the eight edges.
struct Polygon {
    std::array<Corner, 12> corners{};
    size_t count = 0;
};

float Side(const PictureOutline::Edge& edge, const Vector2& uv) { return edge.a * uv.x + edge.b * uv.y - edge.c; }

/// The part of `polygon` on the kept side of `edge`.
Polygon Cut(const Polygon& polygon, const PictureOutline::Edge& edge) {
    Polygon kept;
    for (size_t index = 0; index < polygon.count; ++index) {
        const Corner& from = polygon.corners[index];
        const Corner& to = polygon.corners[(index + 1) % polygon.count];
        const float fromSide = Side(edge, from.uv);
        const float toSide = Side(edge, to.uv);
        if (fromSide >= 0.0f) kept.corners[kept.count++] = from;
        if ((fromSide >= 0.0f) != (toSide >= 0.0f)) {
            const float t = fromSide / (fromSide - toSide);
            kept.corners[kept.count++] = {from.uv + (to.uv - from.uv) * t,
                                          from.position + (to.position - from.position) * t};
        }
    }
    return kept;
}

float Area(const Polygon& polygon) {
    float twice = 0.0f;
    for (size_t index = 0; index < polygon.count; ++index) {
        const Vector2& from = polygon.corners[index].position;
        const Vector2& to = polygon.corners[(index + 1) % polygon.count].position;
        twice += from.x * to.y - to.x * from.y;
    }
    return std::abs(twice) * 0.5f;
}

bool Near(const Vector2& a, const Vector2& b, float tolerance) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}

}  // namespace

PictureOutline FindPictureOutline(std::span<const uint8_t> rgba, int width, int height) {
    PictureOutline outline;
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        return outline;
    }
    // Texel (column, row) with rows from the bottom is read by samples strictly within
    // one texel of its centre: x in (column - 0.5, column + 1.5), y likewise. So each
    // bound is taken over those squares, in texels with y up.
    constexpr float kFar = std::numeric_limits<float>::max();
    float left = kFar;
    float right = -kFar;
    float bottom = kFar;
    float top = -kFar;
    float lowerLeft = kFar;   // least x + y
    float lowerRight = kFar;  // least (w - x) + y
    float upperLeft = kFar;   // least x + (h - y)
    float upperRight = kFar;  // least (w - x) + (h - y)
    bool anyClear = false;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    for (int stored = 0; stored < height; ++stored) {
        const float row = static_cast<float>(height - 1 - stored);
        const uint8_t* line = rgba.data() + static_cast<size_t>(stored) * static_cast<size_t>(width) * 4;
        for (int column = 0; column < width; ++column) {
            if (line[static_cast<size_t>(column) * 4 + 3] == 0) {
                anyClear = true;
                continue;
            }
            const float x = static_cast<float>(column);
            left = std::min(left, x - 0.5f);
            right = std::max(right, x + 1.5f);
            bottom = std::min(bottom, row - 0.5f);
            top = std::max(top, row + 1.5f);
            lowerLeft = std::min(lowerLeft, x + row - 1.0f);
            lowerRight = std::min(lowerRight, w - x + row - 2.0f);
            upperLeft = std::min(upperLeft, x + h - row - 2.0f);
            upperRight = std::min(upperRight, w - x + h - row - 3.0f);
        }
    }
    outline.whole = !anyClear;
    outline.size = {w, h};
    if (left > right) {
        outline.clear = true;
        return outline;
    }
    // Edges in texels (a * x + b * y >= c), read in texture coordinates (x = u * w,
    // y = v * h). Each quad moves them out by its margin.
    const PictureOutline::Edge texelEdges[8] = {
        {1.0f, 0.0f, left},           {-1.0f, 0.0f, -right},
        {0.0f, 1.0f, bottom},         {0.0f, -1.0f, -top},
        {1.0f, 1.0f, lowerLeft},      {-1.0f, 1.0f, lowerRight - w},
        {1.0f, -1.0f, upperLeft - h}, {-1.0f, -1.0f, upperRight - w - h},
    };
    for (size_t index = 0; index < outline.edges.size(); ++index) {
        const PictureOutline::Edge& texel = texelEdges[index];
        outline.edges[index] = {texel.a * w, texel.b * h, texel.c};
    }
    return outline;
}

void AddOutlinedQuad(UiMesh& mesh, const UiVertex (&corners)[4], const PictureOutline& outline) {
    if (outline.whole) {
        mesh.AddQuad(corners);
        return;
    }
    // The picture maps onto the quad in one straight map only when both are
    // parallelograms; and the cut corners carry one colour.
    const float uvTolerance = 1e-5f;
    const float pixelTolerance = 1e-3f;
    const bool sameColour = std::all_of(std::begin(corners), std::end(corners), [&](const UiVertex& corner) {
        return corner.color == corners[0].color && corner.outline == corners[0].outline;
    });
    if (!sameColour ||
        !Near(corners[0].position + corners[2].position, corners[1].position + corners[3].position, pixelTolerance) ||
        !Near(corners[0].uv + corners[2].uv, corners[1].uv + corners[3].uv, uvTolerance)) {
        mesh.AddQuad(corners);
        return;
    }
    float texelsPerPixel = 0.0f;
    for (int edge : {1, 3}) {
        const float pixels = glm::length(corners[edge].position - corners[0].position);
        const float texels = glm::length((corners[edge].uv - corners[0].uv) * outline.size);
        if (pixels <= 0.0f) {
            mesh.AddQuad(corners);
            return;
        }
        texelsPerPixel = std::max(texelsPerPixel, texels / pixels);
    }
    const float margin = kMarginTexels + kMarginPixels * texelsPerPixel;
    std::array<PictureOutline::Edge, 8> edges = outline.edges;
    for (size_t index = 0; index < edges.size(); ++index) {
        // The box's edges are a texel apart along their normals, the cut corners' a
        // diagonal texel.
        edges[index].c -= index < 4 ? margin : margin * std::numbers::sqrt2_v<float>;
    }
    if (outline.clear) return;
    Polygon quad;
    for (const UiVertex& corner : corners) quad.corners[quad.count++] = {corner.uv, corner.position};
    Polygon boxed = quad;
    for (size_t edge = 0; edge < 4 && boxed.count > 0; ++edge) boxed = Cut(boxed, edges[edge]);
    Polygon cut = boxed;
    for (size_t edge = 4; edge < 8 && cut.count > 0; ++edge) cut = Cut(cut, edges[edge]);
    if (cut.count < 3) return;
    // Cut corners add triangles, each a fixed cost on the submitting thread: worth it
    // only where they spare enough pixels.
    const float extraTriangles = static_cast<float>(cut.count) - static_cast<float>(boxed.count);
    if (extraTriangles > 0.0f && Area(boxed) - Area(cut) < kPixelsPerExtraTriangle * extraTriangles) cut = boxed;
    if (cut.count == 4 && std::equal(std::begin(corners), std::end(corners), cut.corners.begin(),
                                     [](const UiVertex& corner, const Corner& kept) {
                                         return corner.uv == kept.uv && corner.position == kept.position;
                                     })) {
        mesh.AddQuad(corners);
        return;
    }
    const auto vertex = [&](size_t index) {
        UiVertex made = corners[0];
        made.uv = cut.corners[index].uv;
        made.position = cut.corners[index].position;
        return made;
    };
    // A fan from the first corner, two triangles a quad; an odd one out as a triangle.
    for (size_t next = 1; next + 1 < cut.count; next += 2) {
        if (next + 2 < cut.count) {
            const UiVertex fan[4] = {vertex(0), vertex(next), vertex(next + 1), vertex(next + 2)};
            mesh.AddQuad(fan);
        } else {
            mesh.AddTriangle(vertex(0), vertex(next), vertex(next + 1));
        }
    }
}

}  // namespace tw
