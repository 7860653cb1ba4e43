#pragma once
#include "engine/ui/LayoutGroup.h"

namespace tw {

/// Lays its children out in one row, left to right, each at its own size with
/// `spacing` between them; the row as a whole, and each child across it, follow the
/// child alignment.
///
///   auto& row = bar.AddComponent<HorizontalLayoutGroup>();
///   row.SetSpacing(24);
///   row.SetChildAlignment(Alignment::MiddleCenter);   // a centred row of buttons
class HorizontalLayoutGroup : public LayoutGroup {
    TW_COMPONENT(HorizontalLayoutGroup)
public:
    template <class Field>
    static void ListFields(Field& field) {
        LayoutGroup::ListFields(field);
        field("spacing", &HorizontalLayoutGroup::m_spacing);
    }

    float spacing() const { return m_spacing; }
    void SetSpacing(float spacing) { Change(m_spacing, spacing); }

protected:
    void Arrange(const Rect& area, const std::vector<RectTransform*>& children) override;

private:
    float m_spacing = 0.0f;
};

}  // namespace tw
