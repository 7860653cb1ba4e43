#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/play/PlayGuideHand.h"

namespace tw::game {

/// The tutorial hand as an interface widget: its space is the units of its root
/// canvas (origin bottom-left, y up), and it stands at its position through its
/// RectTransform, which must be anchored at the lower-left corner of a parent that
/// covers the canvas. Tinting sets its Image's colour.
class GuideHandWidget : public Component, public GuideHandView {
    TW_COMPONENT(GuideHandWidget)

public:
    /// Where the guide last put the hand is not a setting.
    template <class Field>
    static void ListFields(Field&) {}

    /// Screen pixels to canvas units by the canvas's current size, so the same screen
    /// point lands on the same spot of the picture after every resize.
    Vector2 ScreenToHandSpace(const Vector2& screen) const override;
    void SetHandPosition(const Vector2& position) override;
    Vector2 handPosition() const override { return m_Position; }
    void SetHandScale(float scale) override;
    float handScale() const override { return m_Scale; }
    void SetHandColor(const Color& color) override;
    Color handColor() const override { return m_Color; }

private:
    Vector2 m_Position{0.0f};
    float m_Scale = 1.0f;
    Color m_Color;
};

}  // namespace tw::game
