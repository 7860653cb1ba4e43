#pragma once
#include "engine/core/Math.h"

namespace tw {

/// One moment of a pointer gesture as a widget hears it.
struct PointerEvent {
    Vector2 windowPosition{0.0f};  ///< window points, origin top left, y down
    Vector2 canvasPosition{0.0f};  ///< the same point in the widget's canvas units
    Vector2 pressPosition{0.0f};   ///< window point where the gesture began
    Vector2 delta{0.0f};           ///< window points moved since the last event of the gesture
};

/// What a widget component implements to take pointer events. The widget needs a
/// RectTransform on its object and a Canvas above it; PointerTargets finds it under
/// the pointer and PointerRouter tells it about the gesture:
///
///   class Knob : public Component, public PointerReceiver {
///       bool IsPointerTarget() const override { return m_takesPointer; }
///       void OnPointerClick(const PointerEvent&) override { Toggle(); }
///   };
///
/// Down always comes first and Up last. Click follows Up when the pointer was released
/// over the same widget it pressed. BeginDrag comes once the pointer has moved far
/// enough from the press, then Drag for each move, and EndDrag just before Up. The
/// drag goes to the nearest widget from the pressed one upwards that takes drags
/// (the pressed one when none does); one handed on that way clicks nothing. The mouse
/// wheel is no gesture: it goes to the nearest widget from the one under the pointer
/// upwards that takes scrolling, and to nobody when none does.
class PointerReceiver {
public:
    virtual ~PointerReceiver() = default;

    /// Whether the widget takes the pointer at all; one that does not lets it through
    /// to whatever lies underneath.
    virtual bool IsPointerTarget() const { return true; }
    /// Whether the widget takes drags that begin on the widgets inside it (a scroll view).
    virtual bool TakesDrags() const { return false; }
    /// Whether the widget scrolls when the wheel turns over it or over the widgets inside it.
    virtual bool TakesScroll() const { return false; }
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    /// The wheel turned by `notches`: +x to the right, +y away from the player.
    virtual void OnScroll(const Vector2&) {}
};

}  // namespace tw
