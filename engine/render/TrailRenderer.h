#pragma once
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderPose.h"
#include "engine/render/Ribbon.h"
#include "engine/render/StartEnd.h"

namespace tw {

/// A fading strip left behind its object as it moves. A point lasts `time`
/// seconds of game time; width and colour run from their start values at the
/// object to their end values at the oldest end. The trail is recorded while it
/// is drawn (from the drawn, smoothed position), so headless runs keep none.
class TrailRenderer : public Component {
    TW_COMPONENT(TrailRenderer)
public:
    /// The settings; a copy takes these, never the recorded points.
    template <class Field>
    static void ListFields(Field& field) {
        field("time", &TrailRenderer::m_time);
        field("width", &TrailRenderer::m_width);
        field("startColor", &TrailRenderer::m_startColor);
        field("endColor", &TrailRenderer::m_endColor);
        field("minVertexDistance", &TrailRenderer::m_minVertexDistance);
        field("emitting", &TrailRenderer::m_emitting);
        field("texture", &TrailRenderer::m_texture);
    }

    float time() const { return m_time; }
    void SetTime(float seconds) { m_time = seconds; }
    float startWidth() const { return m_width.start; }
    float endWidth() const { return m_width.end; }
    void SetWidth(float width) { m_width = {width, width}; }
    void SetWidths(float start, float end) { m_width = {start, end}; }
    const Color& startColor() const { return m_startColor; }
    const Color& endColor() const { return m_endColor; }
    void SetColors(const Color& start, const Color& end);
    /// A new point is recorded once the object has moved this far from the last.
    float minVertexDistance() const { return m_minVertexDistance; }
    void SetMinVertexDistance(float distance) { m_minVertexDistance = distance; }
    bool emitting() const { return m_emitting; }
    void SetEmitting(bool emitting) { m_emitting = emitting; }
    const std::string& texture() const { return m_texture; }
    void SetTexture(std::string resourcePath) { m_texture = std::move(resourcePath); }
    void Clear() { m_points.clear(); }

    struct Point {
        Vector3 position;
        double time;
    };
    const std::deque<Point>& points() const { return m_points; }

    /// Records the head at `now` (game seconds) and forgets points older than `time`.
    void Record(const Vector3& head, double now);
    /// Appends the strip from the recorded points to `head`.
    void Build(const Vector3& head, double now, const Vector3& cameraPosition, std::vector<DynamicVertex>& out) const;

    void OnEnable() override;
    void OnDisable() override;
    ~TrailRenderer() override;

    RenderPose& pose() { return m_pose; }

private:
    float m_time = 0.5f;
    StartEnd<float> m_width{0.2f, 0.0f};
    Color m_startColor{1.0f, 1.0f, 1.0f, 0.8f};
    Color m_endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float m_minVertexDistance = 0.05f;
    bool m_emitting = true;
    std::string m_texture;
    std::deque<Point> m_points;
    RenderPose m_pose;
};

}  // namespace tw
