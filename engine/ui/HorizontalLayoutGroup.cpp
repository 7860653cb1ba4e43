/*
 * Measures the whole row first, since its alignment needs the total width, then places the
 * children from left to right.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/ui/RectTransform.h"

namespace tw {

void HorizontalLayoutGroup::Arrange(const Rect& area, const std::vector<RectTransform*>& children) {
    if (children.empty()) return;
    float rowWidth = m_spacing * static_cast<float>(children.size() - 1);
    for (const RectTransform* child : children) rowWidth += SizeOf(*child).x;
    const Vector2 share = AlignmentShare(childAlignment());
    // With 100 units spare and a share of 0.5 the row starts 50 in; a row wider than the area
    // starts before its edge.
    float x = area.min.x + (area.width() - rowWidth) * share.x;
    for (RectTransform* child : children) {
        const Vector2 size = SizeOf(*child);
        Place(*child, {x, area.min.y + (area.height() - size.y) * share.y}, size);
        x += size.x + m_spacing;
    }
}

}  // namespace tw
