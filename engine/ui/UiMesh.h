#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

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
        /// A page of outlined glyphs: fill coverage in red, outline coverage in green,
        /// drawn in the vertex's colour over its outline colour in one quad.
        OutlinedGlyphPage,
        /// A PNG in nine regions, one quad for all of them: uv is the place across the
        /// quad (0..1) and each vertex's slice says where the regions meet.
        SlicedPicture,
    };
    Kind kind = Kind::White;
    std::string picture;
    const RenderTexture* target = nullptr;
    int page = 0;

    friend bool operator==(const UiTexture&, const UiTexture&) = default;
};

/// A colour as four bytes, red first, as the interface's vertices carry it: a
/// software rasteriser fetches every vertex on the submitting thread.
struct PackedColor {
    uint8_t channels[4] = {255, 255, 255, 255};

    PackedColor() = default;
    /// Each channel clamped to 0..1 and rounded to the nearest of 256 steps.
    /// Implicit, so a colour is given wherever its bytes are wanted.
    PackedColor(const Color& color);
    uint8_t alpha() const { return channels[3]; }
    friend bool operator==(const PackedColor&, const PackedColor&) = default;
};

/// Where a sliced picture's regions meet, the same at every corner of its quad, in
/// steps of 1/65535: a software rasteriser sets up every triangle on the submitting
/// thread, so nine regions drawn as one quad cost two triangles, not eighteen.
struct SliceGuide {
    /// Left, bottom, right and top region edges as shares of the quad.
    uint16_t edges[4] = {0, 0, 65535, 65535};
    /// The picture's texture coordinates at those edges.
    uint16_t texture[4] = {0, 0, 65535, 65535};

    /// Each value clamped to 0..1.
    static SliceGuide From(const Vector4& edges, const Vector4& texture);
    friend bool operator==(const SliceGuide&, const SliceGuide&) = default;
};

/// A corner of an interface triangle, in drawable pixels from the lower left.
/// `outline` is only read on an outlined glyph page, `slice` on a sliced picture.
struct UiVertex {
    Vector2 position{0.0f};
    Vector2 uv{0.0f};
    PackedColor color;
    PackedColor outline{Color{0.0f, 0.0f, 0.0f, 0.0f}};
    SliceGuide slice{};
};

/// A clip rectangle that clips nothing.
inline const Rect kNoClip{Vector2(-1e30f), Vector2(1e30f)};

/// `count` vertices (a multiple of four) from `first` that share a texture and a clip.
struct UiBatch {
    UiTexture texture;
    uint32_t first = 0;
    uint32_t count = 0;
    /// Only drawable pixels inside it are drawn (a RectMask above the widgets).
    Rect clip = kNoClip;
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
    /// Opens a batch unless the last one already samples `texture` within `clip`.
    void Use(const UiTexture& texture, const Rect& clip = kNoClip);
    /// Corners in order lower left, upper left, upper right, lower right (or any order
    /// round the quad). A quad that would draw nothing (every colour fully clear) is
    /// left out.
    void AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], const PackedColor& color,
                 const PackedColor& outline = Color{0.0f, 0.0f, 0.0f, 0.0f});
    /// A quad of four vertices of their own colours, in the same order.
    void AddQuad(const UiVertex (&corners)[4]);
    /// A quad whose last corner is its third: the second triangle has no area.
    void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
    /// Another mesh's triangles after this one's, joining batches where textures meet.
    void Append(const UiMesh& other);
    /// One batch of another mesh after this one's triangles, drawn within `clip`.
    void AppendBatch(const UiMesh& other, const UiBatch& batch, const Rect& clip = kNoClip);
};

}  // namespace tw
