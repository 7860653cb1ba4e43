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
    /// The key held for one frame, then released.
    void Press(Key key);
    /// How many presses reached the play area.
    int playAreaPresses() const;
    void Frame();

private:
    struct Parts;
    Runtime& m_runtime;
    Vector2 m_window;
    std::unique_ptr<Parts> m_parts;
};

}  // namespace tw::test
