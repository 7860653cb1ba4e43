#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tw::game {

/// What the tutorial guide needs of its hand: the space the hand moves in and its
/// place, size and tint there. Showing and hiding go through the component's object.
/// GuideHandWidget, on the window root's canvas, is the hand the game shows;
/// GuideHandMesh stands in for it in the world where there is no window root.
class GuideHandView {
public:
    virtual ~GuideHandView() = default;
    /// A screen point (pixels, origin bottom-left) in the hand's space.
    virtual Vector2 ScreenToHandSpace(const Vector2& screen) const = 0;
    virtual void SetHandPosition(const Vector2& position) = 0;
    virtual Vector2 handPosition() const = 0;
    virtual void SetHandScale(float scale) = 0;
    virtual float handScale() const = 0;
    virtual void SetHandColor(const Color& color) = 0;
    virtual Color handColor() const = 0;
};

/// A hand drawn in the world at a screen point: its space is screen pixels, and it
/// stands where the screen ray through that point meets a level plane above the
/// floor, turned to face the camera, so it shows over the ball. Tinting multiplies
/// the colours of every mesh under it.
class GuideHandMesh : public Component, public GuideHandView {
    TW_COMPONENT(GuideHandMesh)

public:
    /// Height of the plane the hand stands on, world units.
    float m_Height = 1.5f;
    /// World size of the hand at scale 1.
    float m_Size = 1.0f;

    /// Where the guide last put the hand is not a setting: a copy waits to be placed.
    template <class Field>
    static void ListFields(Field& field) {
        field("m_Height", &GuideHandMesh::m_Height);
        field("m_Size", &GuideHandMesh::m_Size);
    }

    Vector2 ScreenToHandSpace(const Vector2& screen) const override { return screen; }
    void SetHandPosition(const Vector2& position) override;
    Vector2 handPosition() const override { return m_Position; }
    void SetHandScale(float scale) override;
    float handScale() const override { return m_Scale; }
    void SetHandColor(const Color& color) override;
    Color handColor() const override { return m_Color; }

private:
    void Place();

    Vector2 m_Position{0.0f};
    float m_Scale = 1.0f;
    Color m_Color;
    /// The meshes' own colours, taken at the first tint.
    std::vector<Color> m_BaseColors;
};

}  // namespace tw::game
