#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/Rect.h"

namespace tw {

class UiResources;
struct UiMesh;

/// Where and how a widget is drawn this frame.
struct GraphicFrame {
    /// The widget's rectangle in its own space and the map to canvas space.
    Rect rect;
    Affine2D localToCanvas;
    /// Drawable pixels per canvas unit.
    float pixelsPerUnit = 1.0f;
    /// The canvas groups' alpha, multiplied into every colour.
    float alpha = 1.0f;

    /// A point of the widget's own space in drawable pixels.
    Vector2 ToPixels(const Vector2& local) const { return localToCanvas.Apply(local) * pixelsPerUnit; }
    /// The widget's colour with the groups' alpha.
    Color Tint(const Color& color) const { return {color.r, color.g, color.b, color.a * alpha}; }
    friend bool operator==(const GraphicFrame&, const GraphicFrame&) = default;
};

/// A widget that draws: it turns its settings and its frame into triangles. The
/// interface keeps each widget's triangles and builds them again only when the
/// widget's revision or its frame changes, so every setter that alters the look
/// moves the revision on.
class Graphic : public Component {
public:
    Graphic();

    template <class Field>
    static void ListFields(Field& field) {
        field("color", &Graphic::m_color);
    }

    const Color& color() const { return m_color; }
    void SetColor(const Color& color) { Change(m_color, color); }

    /// Unique for the process's life, unlike the widget's address.
    uint64_t id() const { return m_id; }
    uint64_t revision() const { return m_revision; }
    /// Builds the triangles for `frame` into `mesh` (which comes empty).
    virtual void BuildMesh(const GraphicFrame& frame, UiResources& resources, UiMesh& mesh) = 0;

protected:
    template <class T>
    void Change(T& setting, const T& value) {
        if (setting == value) return;
        setting = value;
        Touch();
    }
    void Touch() { ++m_revision; }

    Color m_color;

private:
    uint64_t m_id;
    uint64_t m_revision = 0;
};

/// An axis-aligned piece of a widget: a rectangle of its own space and the texture
/// rectangle drawn on it.
void AddRectangle(UiMesh& mesh, const GraphicFrame& frame, const Rect& where, const Rect& uv, const Color& color);

}  // namespace tw
