/*
 * Turns a list of points into camera-facing ribbon triangles, appended to a buffer the caller
 * owns. Build first measures the line in world space, then uses each point's share of the total
 * length to blend width and colour. It hands the points to BuildRibbon, once for the outline if
 * there is one and once for the strip. While enabled, the object sits in the shared scene list.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/SceneLists.h"

namespace tw {

void LineRenderer::SetPositionCount(int count) { m_positions.resize(static_cast<size_t>(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0) return;
    // Writing past the end grows the list: index 5 on two points leaves six, those between at
    // their default value.
    if (static_cast<size_t>(index) >= m_positions.size()) m_positions.resize(static_cast<size_t>(index) + 1);
    m_positions[static_cast<size_t>(index)] = position;
}

void LineRenderer::Build(const Vector3& cameraPosition, std::vector<DynamicVertex>& out) const {
    if (m_positions.size() < 2) return;
    std::vector<RibbonPoint> points(m_positions.size());
    float total = 0.0f;
    for (size_t index = 0; index < m_positions.size(); ++index) {
        points[index].position = m_useWorldSpace ? m_positions[index] : transform().TransformPoint(m_positions[index]);
        if (index > 0) total += glm::length(points[index].position - points[index - 1].position);
        points[index].u = total;
    }
    // With no tile length, u runs from 0 to 1 over the line; the floor avoids dividing by zero
    // when all points coincide.
    const float tile = m_textureTileLength > 0.0f ? m_textureTileLength : std::max(total, 1e-6f);
    for (RibbonPoint& point : points) {
        const float along = total > 0.0f ? point.u / total : 0.0f;
        point.width = m_width.start + (m_width.end - m_width.start) * along;
        point.color = Lerp(m_color.start, m_color.end, along);
        point.u /= tile;
    }
    if (m_outlineWidth > 0.0f && total > 0.0f) {
        // Wider, underneath, and reaching past both ends as well.
        std::vector<RibbonPoint> outline = points;
        for (RibbonPoint& point : outline) {
            point.width += 2.0f * m_outlineWidth;
            point.color = {m_outlineColor.r, m_outlineColor.g, m_outlineColor.b, m_outlineColor.a * point.color.a};
        }
        const auto pushOut = [&](size_t end, size_t inner) {
            const Vector3 away = outline[end].position - outline[inner].position;
            const float length = glm::length(away);
            // An end point lying on its neighbour gives no direction, so it stays put.
            if (length > 1e-6f) outline[end].position += away * (m_outlineWidth / length);
        };
        pushOut(0, 1);
        pushOut(outline.size() - 1, outline.size() - 2);
        BuildRibbon(outline, cameraPosition, out);
    }
    BuildRibbon(points, cameraPosition, out);
}

void LineRenderer::OnEnable() { SceneLists::lineRenderers().Add(this); }
void LineRenderer::OnDisable() { SceneLists::lineRenderers().Remove(this); }
LineRenderer::~LineRenderer() { SceneLists::lineRenderers().Remove(this); }

}  // namespace tw
