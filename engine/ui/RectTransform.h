#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/Rect.h"

namespace tw {

/// Where a widget sits inside its parent's rectangle, in canvas units (+x right, +y up):
/// the anchors pick a point or a span of the parent's rectangle (0..1 on each axis), the
/// size delta is added to the span the anchors cover, and the anchored position places
/// the pivot (0..1 of the widget's own rectangle) relative to the anchors' reference
/// point. The offsets are the same settings seen as the distances of the lower-left
/// and upper-right corners from the anchors; setting one keeps the other corner.
///
///   auto& panel = object.AddComponent<RectTransform>();
///   panel.SetAnchors({0, 0}, {1, 1});         // stretch over the parent
///   panel.SetOffsetMin({40, 40});             // 40 units in from the left and bottom
///   panel.SetOffsetMax({-40, -200});          // and from the right, 200 down from the top
///   Rect inner = panel.rect();                // relative to the pivot
///   bool hit = panel.ContainsCanvasPoint(canvas.ScreenToCanvas(pointer));
///
/// The object's Transform gives the widget's turn and scale (about the pivot); its
/// position is this component's. Only the turn about the screen's normal and the scale
/// in the plane count. On a root Canvas the rectangle is the canvas's own.
///
/// The rectangle and the map to canvas space are computed when asked for and kept
/// until a setting, the Transform's turn or scale, or an ancestor's rectangle changes,
/// so an unchanged tree is only compared, never laid out again.
class RectTransform : public Component {
    TW_COMPONENT(RectTransform)
public:
    template <class Field>
    static void ListFields(Field& field) {
        field("anchorMin", &RectTransform::m_anchorMin);
        field("anchorMax", &RectTransform::m_anchorMax);
        field("pivot", &RectTransform::m_pivot);
        field("anchoredPosition", &RectTransform::m_anchoredPosition);
        field("sizeDelta", &RectTransform::m_sizeDelta);
    }

    const Vector2& anchorMin() const { return m_anchorMin; }
    const Vector2& anchorMax() const { return m_anchorMax; }
    const Vector2& pivot() const { return m_pivot; }
    const Vector2& anchoredPosition() const { return m_anchoredPosition; }
    const Vector2& sizeDelta() const { return m_sizeDelta; }
    void SetAnchorMin(const Vector2& anchor) { Change(m_anchorMin, anchor); }
    void SetAnchorMax(const Vector2& anchor) { Change(m_anchorMax, anchor); }
    void SetAnchors(const Vector2& min, const Vector2& max) {
        SetAnchorMin(min);
        SetAnchorMax(max);
    }
    /// Keeps the anchored position, so the rectangle moves round the pivot point.
    void SetPivot(const Vector2& pivot) { Change(m_pivot, pivot); }
    void SetAnchoredPosition(const Vector2& position) { Change(m_anchoredPosition, position); }
    void SetSizeDelta(const Vector2& size) { Change(m_sizeDelta, size); }

    /// The lower-left corner relative to the lower-left anchor.
    Vector2 offsetMin() const { return m_anchoredPosition - m_sizeDelta * m_pivot; }
    /// The upper-right corner relative to the upper-right anchor.
    Vector2 offsetMax() const { return m_anchoredPosition + m_sizeDelta * (Vector2(1.0f) - m_pivot); }
    void SetOffsetMin(const Vector2& offset);
    void SetOffsetMax(const Vector2& offset);

    /// The parent widget's RectTransform; nullptr at the top of a widget tree.
    RectTransform* parentRect() const;
    /// The widget's rectangle in its own space, whose origin is the pivot.
    Rect rect() const;
    /// From the widget's own space to canvas space (origin at the canvas's lower left).
    const Affine2D& localToCanvas() const;
    /// The corners in canvas space: lower left, upper left, upper right, lower right.
    std::array<Vector2, 4> canvasCorners() const;
    /// Whether a point in canvas space is on the widget, turned and scaled as it is.
    bool ContainsCanvasPoint(const Vector2& point) const;

    /// Forgets the kept rectangle, for changes this component cannot see.
    void MarkDirty() { m_dirty = true; }

private:
    void Change(Vector2& setting, const Vector2& value) {
        if (setting == value) return;
        setting = value;
        m_dirty = true;
    }
    /// Brings the kept rectangle up to date with the settings and the ancestors.
    void Refresh() const;
    /// Canvas size, when this is a root canvas's own rectangle.
    bool RootCanvasSize(Vector2& size) const;

    Vector2 m_anchorMin{0.5f};
    Vector2 m_anchorMax{0.5f};
    Vector2 m_pivot{0.5f};
    Vector2 m_anchoredPosition{0.0f};
    Vector2 m_sizeDelta{100.0f};

    // What the kept rectangle was computed from, to tell when it is stale.
    mutable bool m_dirty = true;
    mutable const RectTransform* m_computedParent = nullptr;
    mutable uint64_t m_computedParentRevision = 0;
    mutable Quaternion m_computedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Vector3 m_computedScale{1.0f};
    mutable Vector2 m_computedCanvasSize{0.0f};
    // The kept result; the revision changes whenever it does.
    mutable uint64_t m_revision = 0;
    mutable Rect m_rect;
    mutable Affine2D m_localToCanvas;
};

}  // namespace tw
