#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerReceiver.h"
#include "engine/ui/Rect.h"

namespace tw {

class PropertyReader;
class RectTransform;

/// A view that the player drags to move a larger content rectangle behind a viewport.
/// Both are named by path in the template; the component sits on a widget (usually the
/// viewport itself) so that it takes presses on empty parts of the view, and a drag
/// that begins on a button inside the content comes here too (PointerRouter hands a
/// drag to the nearest ancestor that takes drags), so the button is not clicked.
///
///   { "type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport",
///     "horizontal": false, "movementType": "Elastic", "decelerationRate": 0.135 }
///
///   m_Moved = scroll.ValueChanged.Subscribe([this](const Vector2& at) { ShowBar(at.y); });
///   scroll.SetNormalizedPosition({0, 1});       // the top of a vertical list
///
/// Past the content's edges the view either lets the content go anywhere
/// (Unrestricted), resists while dragged and springs back once let go (Elastic), or
/// stops at the edge (Clamped). Once let go the content glides on with the drag's
/// velocity, which falls by the deceleration rate per second.
///
/// The mouse wheel over the view (or any widget inside it) moves the content by
/// `scrollSensitivity` units a notch, never past its edges unless the view is
/// Unrestricted; a view that moves along one axis only takes either wheel along it.
/// With a ScrollPager beside it the wheel steps whole pages instead.
///
/// Interface motion runs on unscaled frame time, so a view still glides and springs
/// back while the game is paused at time scale 0.
class ScrollRect : public Component, public PointerReceiver {
    TW_COMPONENT(ScrollRect)
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    template <class Field>
    static void ListFields(Field& field) {
        field("content", &ScrollRect::m_content);
        field("viewport", &ScrollRect::m_viewport);
        field("horizontal", &ScrollRect::m_horizontal);
        field("vertical", &ScrollRect::m_vertical);
        field("movementType", &ScrollRect::m_movementType);
        field("elasticity", &ScrollRect::m_elasticity);
        field("inertia", &ScrollRect::m_inertia);
        field("decelerationRate", &ScrollRect::m_decelerationRate);
        field("scrollSensitivity", &ScrollRect::m_scrollSensitivity);
    }

    /// The content's rectangle; nullptr when the content object has none.
    RectTransform* content() const;
    /// The viewport's rectangle: the named viewport, else this object's own.
    RectTransform* viewport() const;
    void SetContent(GameObject& content) { m_content = &content; }
    void SetViewport(GameObject& viewport) { m_viewport = &viewport; }

    bool horizontal() const { return m_horizontal; }
    void SetHorizontal(bool moves) { m_horizontal = moves; }
    bool vertical() const { return m_vertical; }
    void SetVertical(bool moves) { m_vertical = moves; }
    MovementType movementType() const { return m_movementType; }
    void SetMovementType(MovementType type) { m_movementType = type; }
    /// Seconds an elastic view takes, roughly, to spring back to its edge.
    float elasticity() const { return m_elasticity; }
    void SetElasticity(float seconds) { m_elasticity = seconds; }
    bool inertia() const { return m_inertia; }
    void SetInertia(bool glides) { m_inertia = glides; }
    /// The share of its velocity a gliding content keeps after one second.
    float decelerationRate() const { return m_decelerationRate; }
    void SetDecelerationRate(float rate) { m_decelerationRate = rate; }
    /// Interface units the content moves per notch of the mouse wheel (about a tenth
    /// of a list that fills the reference screen).
    float scrollSensitivity() const { return m_scrollSensitivity; }
    void SetScrollSensitivity(float units) { m_scrollSensitivity = units; }

    /// Content units per second, in the viewport's space.
    const Vector2& velocity() const { return m_velocity; }
    void SetVelocity(const Vector2& velocity) { m_velocity = velocity; }
    /// Stops a glide or a spring-back where it is.
    void StopMovement() { m_velocity = Vector2(0.0f); }
    bool dragging() const { return m_dragging; }

    /// How far along the content the view is, 0 to 1 on each axis: (0, 0) shows the
    /// content's lower-left corner, (1, 1) its upper-right. A content no larger than
    /// the view reads 0, or 1 when it has been pushed below the view's start.
    Vector2 normalizedPosition() const;
    /// Moves the content to show that share of it, on the axes the view moves along.
    void SetNormalizedPosition(const Vector2& position);

    /// The mouse wheel turned by `notches` (+x to the right, +y away from the player)
    /// over the view: turning it away shows what lies above, to the right shows what
    /// lies to the right. Ignored while the view is dragged.
    void Scroll(const Vector2& notches);

    /// The player's drag, as the view hears it.
    Event<const PointerEvent&> DragBegan;
    Event<const PointerEvent&> Dragged;
    Event<const PointerEvent&> DragEnded;
    /// Once a frame in which the content moved, with the normalized position.
    Event<const Vector2&> ValueChanged;

    bool TakesDrags() const override { return true; }
    bool TakesScroll() const override { return m_horizontal || m_vertical; }
    void OnScroll(const Vector2& notches) override { Scroll(notches); }
    void OnPointerDown(const PointerEvent&) override { StopMovement(); }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    /// Glides, springs back and follows the drag's velocity; runs after game code has
    /// moved the content this frame.
    void LateUpdate() override;

private:
    /// The viewport's rectangle and the content's bounds, both in the viewport's space;
    /// a content smaller than the view counts as the view's size about its pivot.
    struct Bounds {
        Rect view;
        Rect content;
    };
    bool ReadBounds(Bounds& bounds) const;
    /// How far the content, moved by `delta`, would have to move back to fill the view.
    Vector2 OffsetPastEdges(const Bounds& bounds, const Vector2& delta) const;
    /// The pointer in the viewport's space.
    bool PointerInView(const PointerEvent& event, Vector2& point) const;
    void MoveContentTo(const Vector2& anchoredPosition);
    /// Hands the wheel's turn along the view's axis to a pager beside it; false without one.
    bool StepPages(float onwards);

    Handle<GameObject> m_content;
    Handle<GameObject> m_viewport;
    bool m_horizontal = true;
    bool m_vertical = true;
    MovementType m_movementType = MovementType::Elastic;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;
    float m_scrollSensitivity = 120.0f;

    // Play state, never copied.
    Vector2 m_velocity{0.0f};
    bool m_dragging = false;
    Vector2 m_dragStartPointer{0.0f};
    Vector2 m_dragStartContent{0.0f};
    bool m_hasPrevious = false;
    Vector2 m_previousPosition{0.0f};
    Bounds m_previousBounds;
    float m_pageTurn = 0.0f;  ///< wheel notches towards the next page, not yet a whole one
};

void ReadField(const PropertyReader& properties, std::string_view key, ScrollRect::MovementType& type);

}  // namespace tw
