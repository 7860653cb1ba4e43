/*
 * Keeps a queue of timed positions, oldest at the front, and turns it into a camera-facing strip.
 * Record changes the queue, while Build only reads it and hands the points to BuildRibbon, newest
 * first.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/render/SceneLists.h"

namespace tw {

void TrailRenderer::SetColors(const Color& start, const Color& end) {
    m_startColor = start;
    m_endColor = end;
}

void TrailRenderer::Record(const Vector3& head, double now) {
    while (!m_points.empty() && now - m_points.front().time >= m_time) m_points.pop_front();
    // Comes after old points are dropped, so a trail that stops emitting still fades away.
    if (!m_emitting) return;
    if (m_points.empty() || glm::length(head - m_points.back().position) >= m_minVertexDistance) {
        m_points.push_back({head, now});
    }
}

void TrailRenderer::Build(const Vector3& head, double now, const Vector3& cameraPosition,
                          std::vector<DynamicVertex>& out) const {
    if (m_points.empty() || m_time <= 0.0f) return;
    std::vector<RibbonPoint> strip;
    strip.reserve(m_points.size() + 1);
    const auto add = [&](const Vector3& position, double time) {
        // With a time of 0.5, a point 0.1 seconds old has age 0.2; widths of 0.2 to 0 then give
        // 0.16.
        const float age = std::clamp(static_cast<float>((now - time) / m_time), 0.0f, 1.0f);
        RibbonPoint point;
        point.position = position;
        point.width = m_width.start + (m_width.end - m_width.start) * age;
        point.color = Lerp(m_startColor, m_endColor, age);
        point.u = age;
        strip.push_back(point);
    };
    // Joins the strip to the object between recorded points; a head on top of the last point would
    // only add an empty segment.
    if (m_emitting && glm::length(head - m_points.back().position) > 1e-5f) add(head, now);
    for (auto point = m_points.rbegin(); point != m_points.rend(); ++point) add(point->position, point->time);
    BuildRibbon(strip, cameraPosition, out);
}

void TrailRenderer::OnEnable() {
    // Without this, a trail enabled again elsewhere would stretch from its old place.
    m_points.clear();
    m_pose.Reset();
    SceneLists::trailRenderers().Add(this);
}
void TrailRenderer::OnDisable() { SceneLists::trailRenderers().Remove(this); }
TrailRenderer::~TrailRenderer() { SceneLists::trailRenderers().Remove(this); }

}  // namespace tw
