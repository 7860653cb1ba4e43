/*
 * Collects raw input in a queue and plays it out once a frame, in the order it came. Keys change
 * the held state and this frame's edges; pointer input drives a single press, whose receiver is
 * chosen when it begins and kept to its end; wheel turns are offered down the receivers until one
 * uses them. The Input functions reach the same state through g_current, which the latest
 * InputSystem made sets to itself.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace tw {

namespace {
InputSystem* g_current = nullptr;
}

InputSystem::InputSystem() { g_current = this; }

InputSystem::~InputSystem() {
    // A newer system may have taken over; destroying the older one must not unset it.
    if (g_current == this) g_current = nullptr;
}

InputSystem* InputSystem::Current() { return g_current; }

void InputSystem::QueuePointer(PointerAction action, Vector2 position) {
    // The key fields are filler here: BeginFrame reads only the fields that belong to the entry's
    // kind.
    m_queue.push_back(Raw{Raw::Kind::Pointer, action, KeyCode::Other, false, position, {}});
}

void InputSystem::QueueKey(KeyCode key, bool down) {
    m_queue.push_back(Raw{Raw::Kind::Key, PointerAction::Move, key, down, {}, {}});
}

void InputSystem::QueueWheel(Vector2 position, Vector2 notches) {
    m_queue.push_back(Raw{Raw::Kind::Wheel, PointerAction::Move, KeyCode::Other, false, position, notches});
}

void InputSystem::AddReceiver(PressReceiver& receiver, int priority) {
    // Adding a receiver again moves it to the new priority instead of listing it twice. The
    // removal also detaches it from a press under way.
    RemoveReceiver(receiver);
    // Stable: among equal priorities, the earlier receiver is asked first.
    auto at = std::find_if(m_receivers.begin(), m_receivers.end(),
                           [priority](const Receiver& each) { return each.priority < priority; });
    // Highest priority first: with 10, 5, 5 in the list, a 7 goes in after the 10 and another 5
    // goes last.
    m_receivers.insert(at, Receiver{&receiver, priority});
}

void InputSystem::RemoveReceiver(PressReceiver& receiver) {
    std::erase_if(m_receivers, [&](const Receiver& each) { return each.receiver == &receiver; });
    // The press stays active without a receiver, so its remaining events reach nobody and no call
    // goes through a stale pointer.
    if (m_press.receiver == &receiver) m_press.receiver = nullptr;
}

bool InputSystem::anyKey() const {
    return m_press.active || std::any_of(m_held.begin(), m_held.end(), [](bool held) { return held; });
}

void InputSystem::BeginFrame(Runtime&) {
    // Edges last one frame. A key pressed and released within the same frame sets both and ends up
    // not held, so a quick tap is still seen.
    m_pressedThisFrame.fill(false);
    m_releasedThisFrame.fill(false);
    // Handling may queue more input (a receiver that simulates a tap): take this frame's.
    std::vector<Raw> queue = std::move(m_queue);
    // A moved-from vector has no promised content. Whatever is queued from here on waits for the
    // next BeginFrame.
    m_queue.clear();
    for (const Raw& raw : queue) {
        switch (raw.kind) {
            case Raw::Kind::Key: {
                const size_t index = Index(raw.key);
                // Only a change from the held state is an edge, so a repeated down is no new
                // press.
                if (raw.down && !m_held[index]) m_pressedThisFrame[index] = true;
                if (!raw.down && m_held[index]) m_releasedThisFrame[index] = true;
                m_held[index] = raw.down;
                break;
            }
            case Raw::Kind::Pointer: HandlePointer(raw.action, raw.position); break;
            case Raw::Kind::Wheel: HandleWheel(WheelEvent{raw.position, raw.notches}); break;
        }
    }
}

PressReceiver* InputSystem::ChooseReceiver(Vector2 position) const {
    // Copy: a receiver may add or remove receivers while it is asked.
    const std::vector<Receiver> receivers = m_receivers;
    for (const Receiver& each : receivers) {
        if (each.receiver->AcceptsPress(position)) return each.receiver;
    }
    return nullptr;
}

void InputSystem::HandleWheel(const WheelEvent& wheel) {
    m_pointerPosition = wheel.position;
    // Copy: a receiver may add or remove receivers while it is asked.
    const std::vector<Receiver> receivers = m_receivers;
    for (const Receiver& each : receivers) {
        if (each.receiver->OnWheel(wheel)) return;
    }
}

void InputSystem::HandlePointer(PointerAction action, Vector2 position) {
    m_pointerPosition = position;
    PressEvent event;
    event.position = position;
    switch (action) {
        case PointerAction::Press: {
            if (m_press.active) return;  // one pointer at a time
            // The press becomes active even when nobody accepts it, so a second press cannot start
            // before the release.
            m_press = Press{true, false, ChooseReceiver(position), position, position};
            event.pressPosition = position;
            if (m_press.receiver) m_press.receiver->OnPointerDown(event);
            return;
        }
        case PointerAction::Move: {
            if (!m_press.active) return;
            event.pressPosition = m_press.start;
            // Measured from the last event, not from the start. With the threshold at 10, a press
            // at x 100 that moves to 104 and then 112 starts dragging at 112: OnBeginDrag and
            // OnDrag both get a delta of 8, while position less pressPosition gives the full 12.
            event.delta = position - m_press.last;
            m_press.last = position;
            PressReceiver* receiver = m_press.receiver;
            if (!m_press.dragging && glm::distance(position, m_press.start) >= m_dragThreshold) {
                m_press.dragging = true;
                event.dragging = true;
                if (receiver) receiver->OnBeginDrag(event);
            }
            event.dragging = m_press.dragging;
            // m_press is read again, not the local copy, because OnBeginDrag may have removed the
            // receiver.
            if (m_press.dragging && m_press.receiver) m_press.receiver->OnDrag(event);
            return;
        }
        case PointerAction::Release: {
            if (!m_press.active) return;
            // The last stretch is played as a move first, so a release past the threshold ends a
            // drag instead of counting as a click.
            if (position != m_press.last) HandlePointer(PointerAction::Move, position);
            const Press press = m_press;
            // Cleared before the callbacks, so pointerHeld() is already false inside them.
            m_press = Press{};
            event.pressPosition = press.start;
            event.dragging = press.dragging;
            if (!press.receiver) return;
            press.receiver->OnPointerUp(event);
            if (press.dragging) {
                press.receiver->OnEndDrag(event);
            } else {
                press.receiver->OnPointerClick(event);
            }
            return;
        }
    }
}

bool Input::GetKey(KeyCode key) { return g_current && g_current->GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return g_current && g_current->GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return g_current && g_current->GetKeyUp(key); }
bool Input::anyKey() { return g_current && g_current->anyKey(); }

}  // namespace tw
