#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/LayoutSettings.h"
#include "engine/ui/Rect.h"

namespace tw {

class RectTransform;

/// The common part of the layout groups: a component that positions the
/// RectTransforms of its object's active children (in sibling order) inside its own
/// rectangle, less the padding. A laid-out child is anchored to the group's upper-left
/// corner; its pivot is kept.
///
/// The layout is applied again only when something it depends on changed: the
/// group's settings or rectangle, which children are active, or a child's own size.
/// That happens in LateUpdate, after game code has moved things and before drawing,
/// and whenever ApplyIfChanged is called (a template, or code that needs the result at once).
class LayoutGroup : public Component {
public:
    template <class Field>
    static void ListFields(Field& field) {
        field("padding", &LayoutGroup::m_padding);
        field("childAlignment", &LayoutGroup::m_childAlignment);
    }

    const Padding& padding() const { return m_padding; }
    void SetPadding(const Padding& padding) { Change(m_padding, padding); }
    Alignment childAlignment() const { return m_childAlignment; }
    void SetChildAlignment(Alignment alignment) { Change(m_childAlignment, alignment); }

    /// Lays the children out if anything changed since the last time; true if it did.
    bool ApplyIfChanged();
    /// Marks the layout as stale, for changes the group cannot see.
    void MarkDirty() { m_dirty = true; }

    void LateUpdate() override { ApplyIfChanged(); }

protected:
    /// Positions `children` inside `area`, given with y downward from the group's upper
    /// left corner (area.min is the upper left of the room inside the padding).
    virtual void Arrange(const Rect& area, const std::vector<RectTransform*>& children) = 0;
    /// Puts a child's upper-left corner at `upperLeft` (y downward from the group's
    /// upper-left corner) and gives it `size`.
    static void Place(RectTransform& child, const Vector2& upperLeft, const Vector2& size);
    /// The size a child has of its own (its anchors are pinned to one point once laid out).
    static Vector2 SizeOf(const RectTransform& child);

    template <class T>
    void Change(T& setting, const T& value) {
        if (setting == value) return;
        setting = value;
        m_dirty = true;
    }

private:
    struct ChildState {
        const RectTransform* child;
        Vector2 size;
        friend bool operator==(const ChildState&, const ChildState&) = default;
    };

    Padding m_padding;
    Alignment m_childAlignment = Alignment::UpperLeft;

    bool m_dirty = true;
    Vector2 m_laidOutSize{0.0f};
    std::vector<ChildState> m_laidOutChildren;
};

}  // namespace tw
