#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tw {

class Canvas;
class Component;
class PointerReceiver;
class World;
struct PointerEvent;

/// Turns one pointer's press, moves and release into the calls a PointerReceiver
/// hears (see PointerReceiver.h). The widget under the press (PointerTargets) owns the
/// gesture to its end, wherever the pointer goes; a gesture that no widget took is the
/// play area's, and this router stays out of it. Once the pointer has moved past the
/// threshold the drag goes to the nearest widget from the pressed one upwards that
/// takes drags, so a drag that begins on a button in a scroll view scrolls the view;
/// the button still hears Up, but no Click. A press on a widget under a CanvasGroup
/// that is not interactable is the interface's, and nobody hears it.
///
///   PointerRouter router;
///   if (router.Press(world, point) == PointerRouter::Owner::PlayArea) aiming.Press(point);
///   router.Move(point);                         // BeginDrag past the threshold, then Drag
///   router.Release(world, point);               // EndDrag, Up, and Click over the same widget
///   router.Wheel(world, point, {0, 1});         // the scroll view under the pointer scrolls
///
/// A widget destroyed during its gesture simply hears nothing more.
class PointerRouter {
public:
    enum class Owner { Interface, PlayArea };

    /// Window points the pointer must move from the press before a drag begins.
    explicit PointerRouter(float dragThreshold = 10.0f) : m_dragThreshold(dragThreshold) {}

    Owner Press(const World& world, const Vector2& windowPoint);
    void Move(const Vector2& windowPoint);
    void Release(const World& world, const Vector2& windowPoint);
    /// The wheel turned by `notches` over `windowPoint`: the nearest widget from the
    /// top-most one there upwards that takes scrolling hears it. Over a widget the
    /// wheel is the interface's even when nothing scrolls; over nothing, the play area's.
    Owner Wheel(const World& world, const Vector2& windowPoint, const Vector2& notches);

    /// Whether a widget owns the gesture under way.
    bool hasGesture() const { return static_cast<bool>(m_pressed); }
    bool dragging() const { return m_dragging; }

private:
    PointerReceiver* Receiver() const;
    PointerReceiver* DragReceiver() const;
    PointerEvent EventAt(const Vector2& windowPoint) const;

    float m_dragThreshold;
    Handle<Component> m_pressed;
    Handle<Component> m_dragged;  ///< who hears the drag, once one has begun
    Handle<Canvas> m_canvas;
    Vector2 m_pressPoint{0.0f};
    Vector2 m_lastPoint{0.0f};
    bool m_dragging = false;
};

}  // namespace tw
