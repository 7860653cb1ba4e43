#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/PressReceiver.h"

namespace tw {

/// The keys the game and the runtime react to. A gamepad's buttons arrive as keys:
/// its d-pad and left stick as the arrows, A as Return and B as Escape.
enum class KeyCode : uint8_t {
    Escape,  ///< the back key
    Return,
    Space,
    Left,
    Right,
    Up,
    Down,
    F11,  ///< full screen
    F12,  ///< screenshot
    Menu,
    Tab,    ///< the next widget; with Shift, the one before
    Shift,  ///< either shift key
    Other,  ///< any other key (still counts as "a key held")
    Count
};

enum class PointerAction : uint8_t { Press, Move, Release };

/// Turns raw mouse, touch and key input (from the window or from a script) into
/// pointer presses, drags and releases for the receivers, and keeps the key state
/// the game queries. Raw input queued during a frame is handled at the start of the
/// next one, in order. One pointer at a time: a second finger is ignored.
class InputSystem final : public RuntimeSystem {
public:
    InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;
    ~InputSystem() override;

    /// The input system of the running game, or nullptr.
    static InputSystem* Current();

    /// `position` in screen pixels from the bottom-left corner.
    void QueuePointer(PointerAction action, Vector2 position);
    void QueueKey(KeyCode key, bool down);
    /// The wheel turned by `notches` (see WheelEvent) with the pointer at `position`.
    void QueueWheel(Vector2 position, Vector2 notches);

    void AddReceiver(PressReceiver& receiver, int priority);
    void RemoveReceiver(PressReceiver& receiver);

    /// Distance in pixels a press must move before it becomes a drag.
    float dragThreshold() const { return m_dragThreshold; }
    void SetDragThreshold(float pixels) { m_dragThreshold = pixels; }

    bool GetKey(KeyCode key) const { return m_held[Index(key)]; }
    bool GetKeyDown(KeyCode key) const { return m_pressedThisFrame[Index(key)]; }
    bool GetKeyUp(KeyCode key) const { return m_releasedThisFrame[Index(key)]; }
    bool anyKey() const;
    bool pointerHeld() const { return m_press.active; }
    Vector2 pointerPosition() const { return m_pointerPosition; }

    void BeginFrame(Runtime&) override;

private:
    static size_t Index(KeyCode key) { return static_cast<size_t>(key); }
    void HandlePointer(PointerAction action, Vector2 position);
    PressReceiver* ChooseReceiver(Vector2 position) const;
    void HandleWheel(const WheelEvent& wheel);

    struct Raw {
        enum class Kind : uint8_t { Pointer, Key, Wheel };
        Kind kind;
        PointerAction action;
        KeyCode key;
        bool down;
        Vector2 position;
        Vector2 notches;
    };
    struct Receiver {
        PressReceiver* receiver;
        int priority;
    };
    struct Press {
        bool active = false;
        bool dragging = false;
        PressReceiver* receiver = nullptr;
        Vector2 start{0.0f};
        Vector2 last{0.0f};
    };

    std::vector<Raw> m_queue;
    std::vector<Receiver> m_receivers;
    Press m_press;
    Vector2 m_pointerPosition{0.0f};
    float m_dragThreshold = 10.0f;
    std::array<bool, static_cast<size_t>(KeyCode::Count)> m_held{};
    std::array<bool, static_cast<size_t>(KeyCode::Count)> m_pressedThisFrame{};
    std::array<bool, static_cast<size_t>(KeyCode::Count)> m_releasedThisFrame{};
};

/// Key queries on the running game's input, for game code; all false without one.
class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// Any key or pointer button held.
    static bool anyKey();
};

}  // namespace tw
