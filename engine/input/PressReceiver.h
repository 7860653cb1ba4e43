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
};

}  // namespace tw
