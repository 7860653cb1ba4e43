/*
 * Feeds simulated taps, keys and wheel turns into a real input system and runs frames so that the
 * interface handles them. A catch-all receiver sits at the bottom and counts what the widgets
 * above it let through. Events are only queued at first; the frame that follows delivers them,
 * which is why the public actions run one before returning.
 */
#include "InterfaceDriver.h"

#include "engine/core/Runtime.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/InterfaceInput.h"

namespace tw::test {

namespace {

/// Every press and wheel turn no widget takes.
class PlayArea final : public PressReceiver {
public:
    // Accepting presses at every point means that whatever reaches this receiver is counted,
    // wherever it lands.
    bool AcceptsPress(Vector2) override { return true; }
    void OnPointerDown(const PressEvent&) override { ++presses; }
    bool OnWheel(const WheelEvent&) override {
        ++wheels;
        return true;
    }
    int presses = 0;
    int wheels = 0;
};

}  // namespace

struct InterfaceDriver::Parts {
    // The interface is built on the input system, so input has to be declared before it.
    explicit Parts(Runtime& runtime) : interface(runtime.world(), input) {
        input.AddReceiver(playArea, -1000);
        runtime.AddSystem(input);
        runtime.AddSystem(interface);
    }
    InputSystem input;
    InterfaceInput interface;
    PlayArea playArea;
};

InterfaceDriver::InterfaceDriver(Runtime& runtime, const Vector2& window) : m_runtime(runtime), m_window(window) {
    // The screen size is set before the input and interface exist, and canvases made after the
    // driver can pick it up.
    Screen::SetSize(static_cast<int>(window.x), static_cast<int>(window.y));
    m_parts = std::make_unique<Parts>(runtime);
}

InterfaceDriver::~InterfaceDriver() {
    // The runtime outlives the driver, so both systems are taken out before m_parts destroys them.
    m_runtime.RemoveSystem(m_parts->interface);
    m_runtime.RemoveSystem(m_parts->input);
}

InterfaceInput& InterfaceDriver::interface() { return m_parts->interface; }

void InterfaceDriver::Tap(const Vector2& windowPoint) {
    // Window points have y down, but the input system takes y up: in a window 1000 high, y 400
    // becomes 600.
    const Vector2 pixel{windowPoint.x, m_window.y - windowPoint.y};
    m_parts->input.QueuePointer(PointerAction::Press, pixel);
    m_parts->input.QueuePointer(PointerAction::Release, pixel);
    Frame();
}

void InterfaceDriver::Press(Key key) {
    // Indexed by the Key enum, so the order must match it. Tab appears twice because ShiftTab is
    // the same key with Shift held.
    static constexpr KeyCode kCodes[] = {KeyCode::Tab,  KeyCode::Tab,    KeyCode::Left,  KeyCode::Right, KeyCode::Up,
                                         KeyCode::Down, KeyCode::Return, KeyCode::Space, KeyCode::Escape};
    const KeyCode code = kCodes[static_cast<int>(key)];
    // Shift goes down before Tab and comes up after it, so it is held for the whole stroke.
    if (key == Key::ShiftTab) m_parts->input.QueueKey(KeyCode::Shift, true);
    m_parts->input.QueueKey(code, true);
    Frame();
    m_parts->input.QueueKey(code, false);
    if (key == Key::ShiftTab) m_parts->input.QueueKey(KeyCode::Shift, false);
    // A second frame delivers the release, so the next Press starts with the key up.
    Frame();
}

void InterfaceDriver::Wheel(const Vector2& windowPoint, const Vector2& notches) {
    m_parts->input.QueueWheel({windowPoint.x, m_window.y - windowPoint.y}, notches);
    Frame();
}

int InterfaceDriver::playAreaPresses() const { return m_parts->playArea.presses; }

int InterfaceDriver::playAreaWheels() const { return m_parts->playArea.wheels; }

void InterfaceDriver::Frame() { m_runtime.Frame(1.0 / 60); }

}  // namespace tw::test
