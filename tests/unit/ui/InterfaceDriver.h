#pragma once
#include <memory>

#include "engine/core/Math.h"

namespace tw {
class InterfaceInput;
class Runtime;
}  // namespace tw

namespace tw::test {

/// The input system, the interface on it and a play area below it, driven like a
/// player would.
class InterfaceDriver {
public:
    enum class Key { Tab, ShiftTab, Left, Right, Up, Down, Return, Space, Escape };

    /// A screen of `window` pixels, which headless canvases take on.
    InterfaceDriver(Runtime& runtime, const Vector2& window);
    ~InterfaceDriver();

    InterfaceInput& interface();
    /// A press and a release at a window point (y down), handled in one frame.
    void Tap(const Vector2& windowPoint);
    /// The wheel turned by `notches` over a window point, handled in one frame.
    void Wheel(const Vector2& windowPoint, const Vector2& notches);
    /// The key held for one frame, then released.
    void Press(Key key);
    /// How many presses reached the play area.
    int playAreaPresses() const;
    /// How many wheel turns reached the play area.
    int playAreaWheels() const;
    void Frame();

private:
    struct Parts;
    Runtime& m_runtime;
    Vector2 m_window;
    std::unique_ptr<Parts> m_parts;
};

}  // namespace tw::test
