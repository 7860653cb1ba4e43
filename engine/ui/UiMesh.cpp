/*
 * Collects interface quads in one vertex list and cuts that list into batches, runs that share a
 * texture and a clip. Use picks the batch that the next quads join; the Add methods push four
 * vertices and raise its count by four, so `first` and `count` stay multiples of four, as the
 * shared index pattern needs. Append and AppendBatch copy finished geometry from another mesh.
 */
#include "engine/ui/UiMesh.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace tw {

namespace {

// Clamped before the cast, so 1.2 gives 255 and not a wrapped byte; 0.5 becomes 127.5 and rounds
// up to 128.
uint8_t ToByte(float channel) { return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

uint16_t ToShort(float share) { return static_cast<uint16_t>(std::lround(std::clamp(share, 0.0f, 1.0f) * 65535.0f)); }

}  // namespace

PackedColor::PackedColor(const Color& color)
    : channels{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)} {}

SliceGuide SliceGuide::From(const Vector4& edges, const Vector4& texture) {
    SliceGuide guide;
    for (int side = 0; side < 4; ++side) {
        guide.edges[side] = ToShort(edges[side]);
        guide.texture[side] = ToShort(texture[side]);
    }
    return guide;
}

void UiMesh::Use(const UiTexture& texture, const Rect& clip) {
    // The clip must match as well, because a whole batch is drawn under one scissor.
    if (!batches.empty() && batches.back().texture == texture && batches.back().clip == clip) return;
    // A batch that got no quads is taken over: its `first` still equals the vertex count, so only
    // texture and clip change.
    if (!batches.empty() && batches.back().count == 0) {
        batches.back().texture = texture;
        batches.back().clip = clip;
        return;
    }
    batches.push_back({texture, static_cast<uint32_t>(vertices.size()), 0, clip});
}

void UiMesh::AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    if (a.color.alpha() == 0 && b.color.alpha() == 0 && c.color.alpha() == 0) return;
    if (batches.empty()) Use({});
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    vertices.push_back(c);
    batches.back().count += 4;
}

void UiMesh::AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], const PackedColor& color,
                     const PackedColor& outline) {
    // Blending a clear quad changes no pixel, yet a software rasteriser still shades it.
    if (color.alpha() == 0 && outline.alpha() == 0) return;
    if (batches.empty()) Use({});
    for (int corner = 0; corner < 4; ++corner) vertices.push_back({corners[corner], uvs[corner], color, outline});
    batches.back().count += 4;
}

void UiMesh::AddQuad(const UiVertex (&corners)[4]) {
    const auto clear = [](const UiVertex& vertex) { return vertex.color.alpha() == 0 && vertex.outline.alpha() == 0; };
    if (std::all_of(std::begin(corners), std::end(corners), clear)) return;
    if (batches.empty()) Use({});
    vertices.insert(vertices.end(), std::begin(corners), std::end(corners));
    batches.back().count += 4;
}

void UiMesh::Append(const UiMesh& other) {
    const auto offset = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (const UiBatch& batch : other.batches) {
        if (batch.count == 0) continue;
        // Starts shift by the vertices already here: with 8 of them, a batch from 4 now starts at
        // 12. Joining also needs the two runs to touch, since a batch is one unbroken range.
        if (!batches.empty() && batches.back().texture == batch.texture && batches.back().clip == batch.clip &&
            batches.back().first + batches.back().count == batch.first + offset) {
            batches.back().count += batch.count;
        } else {
            batches.push_back({batch.texture, batch.first + offset, batch.count, batch.clip});
        }
    }
}

void UiMesh::AppendBatch(const UiMesh& other, const UiBatch& batch, const Rect& clip) {
    if (batch.count == 0) return;
    // Must come before the insert, because a new batch takes the current vertex count as its
    // start.
    Use(batch.texture, clip);
    vertices.insert(vertices.end(), other.vertices.begin() + batch.first,
                    other.vertices.begin() + batch.first + batch.count);
    batches.back().count += batch.count;
}

}  // namespace tw
