/*
 * Lays out a widget rectangle on demand. The getters for the rectangle, map, corners and hit test
 * call Refresh before they read the kept result. Refresh goes up to the top ancestor first, then
 * compares its own inputs with those last used and recomputes only on a difference. Setters merely
 * mark the rectangle dirty; children notice through the parent's revision, so nothing has to be
 * pushed down the tree.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace tw {

namespace {

/// One count for every rectangle in the process, so that a child can tell a new
/// result of its parent (or a different parent at the same address) from the one it used.
uint64_t g_lastRevision = 0;

Vector2 InPlane(const Vector3& vector) { return {vector.x, vector.y}; }

}  // namespace

// With pivot 0.5, size 100 and position 0, the offsets are -50 and 50. Setting -30 is a change of
// 20: size 80, position 10, and the upper offset is still 10 + 40 = 50.
void RectTransform::SetOffsetMin(const Vector2& offset) {
    const Vector2 change = offset - offsetMin();
    Change(m_sizeDelta, m_sizeDelta - change);
    Change(m_anchoredPosition, m_anchoredPosition + change * (Vector2(1.0f) - m_pivot));
}

void RectTransform::SetOffsetMax(const Vector2& offset) {
    const Vector2 change = offset - offsetMax();
    Change(m_sizeDelta, m_sizeDelta + change);
    Change(m_anchoredPosition, m_anchoredPosition + change * m_pivot);
}

// Looks only at the direct parent object. If that has no RectTransform, this widget is laid out as
// the top of a tree.
RectTransform* RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

bool RectTransform::RootCanvasSize(Vector2& size) const {
    const Canvas* canvas = GetComponent<Canvas>();
    if (!canvas) return false;
    size = canvas->size();
    return true;
}

Rect RectTransform::rect() const {
    Refresh();
    return m_rect;
}

const Affine2D& RectTransform::localToCanvas() const {
    Refresh();
    return m_localToCanvas;
}

std::array<Vector2, 4> RectTransform::canvasCorners() const {
    Refresh();
    const Rect& local = m_rect;
    return {m_localToCanvas.Apply(local.min), m_localToCanvas.Apply({local.min.x, local.max.y}),
            m_localToCanvas.Apply(local.max), m_localToCanvas.Apply({local.max.x, local.min.y})};
}

bool RectTransform::ContainsCanvasPoint(const Vector2& point) const {
    Refresh();
    const std::optional<Vector2> local = m_localToCanvas.Unapply(point);
    return local && m_rect.Contains(*local);
}

void RectTransform::Refresh() const {
    const RectTransform* parent = parentRect();
    uint64_t parentRevision = 0;
    if (parent) {
        // Must come before the revision is read, or a stale parent would look unchanged.
        parent->Refresh();
        parentRevision = parent->m_revision;
    }
    Vector2 canvasSize{0.0f};
    // A canvas below another rectangle is not a root here and follows its anchors like any widget.
    const bool rootCanvas = !parent && RootCanvasSize(canvasSize);
    const Transform& pose = transform();
    if (!m_dirty && parent == m_computedParent && parentRevision == m_computedParentRevision &&
        pose.localRotation() == m_computedRotation && pose.localScale() == m_computedScale &&
        canvasSize == m_computedCanvasSize) {
        return;
    }
    m_dirty = false;
    m_computedParent = parent;
    m_computedParentRevision = parentRevision;
    m_computedRotation = pose.localRotation();
    m_computedScale = pose.localScale();
    m_computedCanvasSize = canvasSize;
    m_revision = ++g_lastRevision;

    if (rootCanvas) {
        // A root canvas covers the screen, whatever its own settings say.
        m_rect = {-canvasSize * m_pivot, canvasSize * (Vector2(1.0f) - m_pivot)};
        // An 800 by 600 canvas with pivot 0.5 spans -400..400 by -300..300; moving it by (400,
        // 300) puts its lower left at the canvas origin.
        m_localToCanvas = {{1.0f, 0.0f}, {0.0f, 1.0f}, canvasSize * m_pivot};
        return;
    }
    const Rect parentArea = parent ? parent->m_rect : Rect{};
    const Vector2 span = parentArea.size() * (m_anchorMax - m_anchorMin);
    const Vector2 size = span + m_sizeDelta;
    m_rect = {-size * m_pivot, size * (Vector2(1.0f) - m_pivot)};
    // For a parent spanning x -100..100, anchors 0.25 and 0.75 and pivot 0.5, the span is 100 and
    // the reference -100 + 50 + 50 = 0. A size delta of 20 then gives -60..60 around it.
    const Vector2 reference = parentArea.min + parentArea.size() * m_anchorMin + span * m_pivot;
    const Affine2D local{InPlane(m_computedRotation * Vector3(m_computedScale.x, 0.0f, 0.0f)),
                         InPlane(m_computedRotation * Vector3(0.0f, m_computedScale.y, 0.0f)),
                         reference + m_anchoredPosition};
    m_localToCanvas = parent ? parent->m_localToCanvas * local : local;
}

}  // namespace tw
