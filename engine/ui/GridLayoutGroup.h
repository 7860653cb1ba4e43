#pragma once
#include <string_view>

#include "engine/ui/LayoutGroup.h"

namespace tw {

class PropertyReader;

/// Lays its children out in cells of one size, filling rows from the start corner:
/// from an upper corner the first row is the top one, from a right corner each row
/// fills from the right. The number of columns is as many as fit across the room
/// inside the padding (at least one), or a fixed count; the block of cells as a whole
/// follows the child alignment.
///
///   auto& grid = levels.AddComponent<GridLayoutGroup>();
///   grid.SetCellSize({200, 200});
///   grid.SetSpacing({20, 20});
///   grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 4);
class GridLayoutGroup : public LayoutGroup {
    TW_COMPONENT(GridLayoutGroup)
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Constraint { Flexible, FixedColumnCount };

    template <class Field>
    static void ListFields(Field& field) {
        LayoutGroup::ListFields(field);
        field("cellSize", &GridLayoutGroup::m_cellSize);
        field("spacing", &GridLayoutGroup::m_spacing);
        field("startCorner", &GridLayoutGroup::m_startCorner);
        field("constraint", &GridLayoutGroup::m_constraint);
        field("constraintCount", &GridLayoutGroup::m_constraintCount);
    }

    const Vector2& cellSize() const { return m_cellSize; }
    void SetCellSize(const Vector2& size) { Change(m_cellSize, size); }
    const Vector2& spacing() const { return m_spacing; }
    void SetSpacing(const Vector2& spacing) { Change(m_spacing, spacing); }
    Corner startCorner() const { return m_startCorner; }
    void SetStartCorner(Corner corner) { Change(m_startCorner, corner); }
    Constraint constraint() const { return m_constraint; }
    int constraintCount() const { return m_constraintCount; }
    /// `count` is the number of columns for FixedColumnCount (at least 1).
    void SetConstraint(Constraint constraint, int count = 1) {
        Change(m_constraint, constraint);
        Change(m_constraintCount, count);
    }

    /// The columns the children are laid out in for a room `width` wide.
    int ColumnsFor(float width) const;

protected:
    void Arrange(const Rect& area, const std::vector<RectTransform*>& children) override;

private:
    Vector2 m_cellSize{100.0f};
    Vector2 m_spacing{0.0f};
    Corner m_startCorner = Corner::UpperLeft;
    Constraint m_constraint = Constraint::Flexible;
    int m_constraintCount = 1;
};

void ReadField(const PropertyReader& properties, std::string_view key, GridLayoutGroup::Corner& corner);
void ReadField(const PropertyReader& properties, std::string_view key, GridLayoutGroup::Constraint& constraint);

}  // namespace tw
