#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace tw {

class RenderTexture;

/// Which texture a run of interface triangles samples. Kept as a name, not a GPU
/// object, so the interface is built without a graphics context.
struct UiTexture {
    enum class Kind : uint8_t {
        White,          ///< a plain colour
        Picture,        ///< a PNG by resource path (v = 0 at the picture's bottom row)
        RenderTexture,  ///< what a camera drew (v = 0 at the bottom row)
        GlyphPage,      ///< a coverage page of the glyph atlas (v = 0 at the page's top row)
    };
    Kind kind = Kind::White;
    std::string picture;
    const RenderTexture* target = nullptr;
    int page = 0;

    friend bool operator==(const UiTexture&, const UiTexture&) = default;
};

/// A corner of an interface triangle, in drawable pixels from the lower left.
struct UiVertex {
    Vector2 position{0.0f};
    Vector2 uv{0.0f};
    Color color;
};

/// `count` vertices (a multiple of four) from `first` that share a texture.
struct UiBatch {
    UiTexture texture;
    uint32_t first = 0;
    uint32_t count = 0;
};

/// Quads (four vertices each, drawn as the triangles 0 1 2 and 0 2 3) in drawing
/// order, runs of one texture joined into batches: one widget's geometry, or a whole
/// frame's. Four vertices a quad, not six, and one shared index pattern, because a
/// software rasteriser shades vertices on the thread that submits them.
struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<UiBatch> batches;

    void Clear() {
        vertices.clear();
        batches.clear();
    }
    bool empty() const { return vertices.empty(); }
    /// Opens a batch unless the last one already samples `texture`.
    void Use(const UiTexture& texture);
    /// Corners in order lower left, upper left, upper right, lower right (or any order
    /// round the quad).
    void AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], const Color& color);
    /// A quad whose last corner is its third: the second triangle has no area.
    void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
    /// Another mesh's triangles after this one's, joining batches where textures meet.
    void Append(const UiMesh& other);
    /// One batch of another mesh after this one's triangles.
    void AppendBatch(const UiMesh& other, const UiBatch& batch);
};

}  // namespace tw
