#pragma once
#include "engine/core/Math.h"

namespace tw {

/// One step of a press, in screen pixels with the origin at the bottom-left corner.
struct PressEvent {
    Vector2 position{0.0f};
    Vector2 pressPosition{0.0f};  ///< where the press began
    Vector2 delta{0.0f};          ///< movement since the previous event of this press
    bool dragging = false;        ///< the press has moved past the drag threshold
};

/// A turn of the mouse wheel (or a touchpad's two-finger scroll) at the pointer.
struct WheelEvent {
    Vector2 position{0.0f};  ///< screen pixels, origin at the bottom-left corner
    /// Notches turned: +x to the right, +y away from the player; a touchpad or a
    /// precise wheel gives fractions.
    Vector2 notches{0.0f};
};

/// Something that takes presses: the interface's widgets, or the play area behind
/// them. A press goes to the first receiver (highest priority first) that accepts
/// it, and every later event of that press goes to the same receiver.
class PressReceiver {
public:
    virtual ~PressReceiver() = default;
    /// Asked when a press begins at `position`; return true to take the whole press.
    virtual bool AcceptsPress(Vector2 position) = 0;
    virtual void OnPointerDown(const PressEvent&) {}
    /// The press has moved further than the drag threshold from where it began.
    virtual void OnBeginDrag(const PressEvent&) {}
    virtual void OnDrag(const PressEvent&) {}
    virtual void OnEndDrag(const PressEvent&) {}
    virtual void OnPointerUp(const PressEvent&) {}
    /// A press released without having become a drag.
    virtual void OnPointerClick(const PressEvent&) {}
    /// The wheel turned; return true when it was used, so no receiver below hears it.
    /// Not part of any press: it is asked of every receiver in turn.
    virtual bool OnWheel(const WheelEvent&) { return false; }
};

}  // namespace tw
