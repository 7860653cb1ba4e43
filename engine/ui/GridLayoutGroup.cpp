/*
 * Places children in equal cells: it settles the column count, sizes the block of cells, aligns
 * that block in the area and then turns each child's index into a column and row.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace tw {

int GridLayoutGroup::ColumnsFor(float width) const {
    if (m_constraint == Constraint::FixedColumnCount) return std::max(1, m_constraintCount);
    const float step = m_cellSize.x + m_spacing.x;
    if (step <= 0.0f) return 1;
    // A little slack, so that a row made to fit exactly is not lost to rounding.
    return std::max(1, static_cast<int>(std::floor((width + m_spacing.x + 0.001f) / step)));
}

void GridLayoutGroup::Arrange(const Rect& area, const std::vector<RectTransform*>& children) {
    if (children.empty()) return;
    const int count = static_cast<int>(children.size());
    const int columns = ColumnsFor(area.width());
    // With fewer children than columns, the block is only as wide as its cells, so alignment
    // ignores the empty columns.
    const int usedColumns = std::min(columns, count);
    // Rounds up: 10 children in 4 columns give 13 / 4 = 3 rows.
    const int rows = (count + columns - 1) / columns;
    const Vector2 block{
        static_cast<float>(usedColumns) * m_cellSize.x + static_cast<float>(usedColumns - 1) * m_spacing.x,
        static_cast<float>(rows) * m_cellSize.y + static_cast<float>(rows - 1) * m_spacing.y};
    const Vector2 start = area.min + (area.size() - block) * AlignmentShare(childAlignment());
    const bool fromRight = m_startCorner == Corner::UpperRight || m_startCorner == Corner::LowerRight;
    const bool fromBottom = m_startCorner == Corner::LowerLeft || m_startCorner == Corner::LowerRight;
    for (int index = 0; index < count; ++index) {
        int column = index % columns;
        int row = index / columns;
        // Mirrored within the block, so a short last row leaves its gap on the left.
        if (fromRight) column = usedColumns - 1 - column;
        if (fromBottom) row = rows - 1 - row;
        const Vector2 cell{static_cast<float>(column), static_cast<float>(row)};
        Place(*children[static_cast<size_t>(index)], start + cell * (m_cellSize + m_spacing), m_cellSize);
    }
}

}  // namespace tw
