#pragma once
#include "engine/core/Component.h"

namespace tw {

/// Strips along the window's top and bottom that something drawn above the interface
/// covers (the platform's advert banner), in window points. The platform sets it; the
/// window root keeps its windows out of it with a ReservedAreaInset.
struct ReservedScreenArea {
    float top = 0.0f;
    float bottom = 0.0f;

    static ReservedScreenArea Current();
    static void Set(const ReservedScreenArea& area);

    friend bool operator==(const ReservedScreenArea&, const ReservedScreenArea&) = default;
};

/// Pulls its stretched RectTransform's top and bottom edges in by the reserved area,
/// converted into its canvas's units, every frame.
class ReservedAreaInset : public Component {
    TW_COMPONENT(ReservedAreaInset)
public:
    template <class Field>
    static void ListFields(Field&) {}

    /// Every frame, so a banner that comes or goes moves the windows at once.
    void LateUpdate() override;
};

}  // namespace tw
