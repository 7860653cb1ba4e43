/*
 * Lays a group's children out again only when its rectangle, settings or active children differ
 * from the last layout. ApplyIfChanged compares against a stored snapshot and leaves the
 * positioning to the subclass's Arrange, for which Place turns y-down boxes into anchored
 * positions.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tw {

Vector2 AlignmentShare(Alignment alignment) {
    const int index = static_cast<int>(alignment);
    // The enum runs in rows of three: MiddleRight is 5, so 5 % 3 = 2 gives x 1.0 and 5 / 3 = 1
    // gives y 0.5.
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

bool LayoutGroup::ApplyIfChanged() {
    const RectTransform* own = GetComponent<RectTransform>();
    if (!own) return false;
    std::vector<RectTransform*> children;
    std::vector<ChildState> states;
    for (const Transform* child : transform().children()) {
        if (!child->gameObject().activeSelf()) continue;
        if (RectTransform* rect = child->gameObject().GetComponent<RectTransform>()) {
            children.push_back(rect);
            states.push_back({rect, SizeOf(*rect)});
        }
    }
    const Vector2 size = own->rect().size();
    if (!m_dirty && size == m_laidOutSize && states == m_laidOutChildren) return false;

    const Rect area{{m_padding.left, m_padding.top}, {size.x - m_padding.right, size.y - m_padding.bottom}};
    Arrange(area, children);
    // Arrange may resize children, so sizes are read again; the earlier ones would look like a
    // change on the next call.
    for (ChildState& state : states) state.size = SizeOf(*state.child);
    m_laidOutChildren = std::move(states);
    m_laidOutSize = size;
    m_dirty = false;
    return true;
}

void LayoutGroup::Place(RectTransform& child, const Vector2& upperLeft, const Vector2& size) {
    child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    child.SetSizeDelta(size);
    const Vector2& pivot = child.pivot();
    // The pivot counts from the bottom, and anchored y runs up: a 100 x 40 child at (10, 20) with
    // a centred pivot lands at (60, -40).
    child.SetAnchoredPosition({upperLeft.x + size.x * pivot.x, -(upperLeft.y + size.y * (1.0f - pivot.y))});
}

Vector2 LayoutGroup::SizeOf(const RectTransform& child) { return child.rect().size(); }

}  // namespace tw
