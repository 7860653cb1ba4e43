#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Ribbon.h"
#include "engine/render/StartEnd.h"

namespace tw {

/// A flat strip through a list of points that always faces the camera (an aiming
/// line, a rope). Width and colour run from their start values at the first point
/// to their end values at the last, by length along the line. With an outline
/// width above 0 an outline runs round the strip in its own colour (its alpha
/// times the line's at each point), so that a light line reads on a light
/// ground. Drawn blended by the colour's alpha, after opaque things.
class LineRenderer : public Component {
    TW_COMPONENT(LineRenderer)
public:
    template <class Field>
    static void ListFields(Field& field) {
        field("positions", &LineRenderer::m_positions);
        field("width", &LineRenderer::m_width);
        field("color", &LineRenderer::m_color);
        field("texture", &LineRenderer::m_texture);
        field("textureTileLength", &LineRenderer::m_textureTileLength);
        field("useWorldSpace", &LineRenderer::m_useWorldSpace);
        field("outlineWidth", &LineRenderer::m_outlineWidth);
        field("outlineColor", &LineRenderer::m_outlineColor);
        field("drawOrder", &LineRenderer::m_drawOrder);
    }

    const std::vector<Vector3>& positions() const { return m_positions; }
    void SetPositions(std::vector<Vector3> positions) { m_positions = std::move(positions); }
    int positionCount() const { return static_cast<int>(m_positions.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, const Vector3& position);
    /// Points are in world space by default; otherwise in the object's own space.
    bool useWorldSpace() const { return m_useWorldSpace; }
    void SetUseWorldSpace(bool worldSpace) { m_useWorldSpace = worldSpace; }

    float startWidth() const { return m_width.start; }
    float endWidth() const { return m_width.end; }
    void SetWidth(float width) { m_width = {width, width}; }
    void SetWidths(float start, float end) { m_width = {start, end}; }
    const Color& startColor() const { return m_color.start; }
    const Color& endColor() const { return m_color.end; }
    void SetColor(const Color& color) { m_color = {color, color}; }
    void SetColors(const Color& start, const Color& end) { m_color = {start, end}; }

    /// World units the outline reaches past the strip on every side; 0 for none.
    float outlineWidth() const { return m_outlineWidth; }
    void SetOutlineWidth(float width) { m_outlineWidth = width; }
    const Color& outlineColor() const { return m_outlineColor; }
    void SetOutlineColor(const Color& color) { m_outlineColor = color; }
    DrawOrder drawOrder() const { return m_drawOrder; }
    void SetDrawOrder(DrawOrder order) { m_drawOrder = order; }

    /// A resource path under the assets root, empty for none. The texture repeats
    /// once every `textureTileLength` world units along the line (once over the
    /// whole line when that is 0).
    const std::string& texture() const { return m_texture; }
    void SetTexture(std::string resourcePath) { m_texture = std::move(resourcePath); }
    float textureTileLength() const { return m_textureTileLength; }
    void SetTextureTileLength(float length) { m_textureTileLength = length; }

    /// Appends the strip's triangles as seen from `cameraPosition`.
    void Build(const Vector3& cameraPosition, std::vector<DynamicVertex>& out) const;

    void OnEnable() override;
    void OnDisable() override;
    ~LineRenderer() override;

private:
    std::vector<Vector3> m_positions;
    bool m_useWorldSpace = true;
    StartEnd<float> m_width{0.1f, 0.1f};
    StartEnd<Color> m_color{Color{1.0f, 1.0f, 1.0f, 1.0f}, Color{1.0f, 1.0f, 1.0f, 1.0f}};
    std::string m_texture;
    float m_textureTileLength = 1.0f;
    float m_outlineWidth = 0.0f;
    Color m_outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    DrawOrder m_drawOrder = DrawOrder::InScene;
};

}  // namespace tw
