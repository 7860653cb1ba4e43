/*
 * Gives each graphic its identity and adds textured rectangles to a mesh, mapping corners from
 * widget space to drawable pixels; an empty or inverted rectangle adds nothing.
 */
#include "engine/ui/Graphic.h"

#include <atomic>

#include "engine/ui/UiMesh.h"

namespace tw {

namespace {
std::atomic<uint64_t> g_nextGraphicId{1};
}  // namespace

// Relaxed order is enough: the ids need only differ, not order other memory.
Graphic::Graphic() : m_id(g_nextGraphicId.fetch_add(1, std::memory_order_relaxed)) {}

void AddRectangle(UiMesh& mesh, const GraphicFrame& frame, const Rect& where, const Rect& uv, const Color& color) {
    if (where.width() <= 0.0f || where.height() <= 0.0f) return;
    const Vector2 corners[4] = {frame.ToPixels(where.min), frame.ToPixels({where.min.x, where.max.y}),
                                frame.ToPixels(where.max), frame.ToPixels({where.max.x, where.min.y})};
    // Listed in the same corner order as the positions, or the picture would turn or twist.
    const Vector2 uvs[4] = {uv.min, {uv.min.x, uv.max.y}, uv.max, {uv.max.x, uv.min.y}};
    mesh.AddQuad(corners, uvs, color);
}

}  // namespace tw
