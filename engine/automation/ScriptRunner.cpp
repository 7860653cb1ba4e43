/*
 * Plays a parsed script by queueing pointer, wheel and key input. BeginFrame first serves whatever
 * is still pending, a drag, then a frame wait, then a timed wait, and afterwards runs actions
 * until Run returns false or the script ends. Several actions can therefore happen in one frame.
 * The pointer is remembered in the script's top-left coordinates and converted by ToScreen only
 * when it is queued.
 */
#include "engine/automation/ScriptRunner.h"

#include "engine/core/Log.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"

namespace tw {

// The script is owned because Run inserts actions into it; the input system is held by reference
// and must outlive the runner.
ScriptRunner::ScriptRunner(Script script, InputSystem& input) : m_script(std::move(script)), m_input(input) {}

// Flips y to count from the bottom: in a window 720 high, y = 100 becomes 620.
Vector2 ScriptRunner::ToScreen(Vector2 topLeftPoint) const {
    return {topLeftPoint.x, static_cast<float>(Screen::height()) - topLeftPoint.y};
}

// Moving m_next to the end keeps any later action from running while the runtime shuts down.
void ScriptRunner::Fail(const ScriptAction& action, const std::string& what, Runtime& runtime) {
    m_failure = "script line " + std::to_string(action.line) + ": " + what;
    Log::Error(m_failure);
    m_next = m_script.actions.size();
    runtime.RequestQuit(1);
}

void ScriptRunner::BeginFrame(Runtime& runtime) {
    if (m_dragFramesLeft > 0) {
        --m_dragFramesLeft;
        // Run has already queued the first step. A drag over 4 frames starts there at 0.25 with 3
        // frames left, and this gives 0.5, 0.75 and 1 on the frames after.
        const float done = 1.0f - static_cast<float>(m_dragFramesLeft) / static_cast<float>(m_dragFrames);
        m_pointer = m_dragFrom + (m_dragTo - m_dragFrom) * done;
        m_input.QueuePointer(PointerAction::Move, ToScreen(m_pointer));
        return;  // a drag takes its frames to itself
    }
    // Falls through on the frame the count reaches 0: after "wait 3 frames" the next action runs
    // three frames later.
    if (m_waitFrames > 0) {
        --m_waitFrames;
        if (m_waitFrames > 0) return;
    }
    if (m_waitUntil >= 0.0) {
        // The small tolerance accepts a clock that lands a rounding error short of the target,
        // which would otherwise cost another frame. A negative m_waitUntil means no timed wait.
        if (runtime.clock().realtimeSinceStartup() + 1e-9 < m_waitUntil) return;
        m_waitUntil = -1.0;
    }
    while (m_next < m_script.actions.size()) {
        // m_next moves on before Run, which may insert a key release at that position. Inserting
        // can invalidate `action`, so nothing may read it after Run returns.
        const ScriptAction& action = m_script.actions[m_next++];
        if (!Run(action, runtime)) return;
    }
}

bool ScriptRunner::Run(const ScriptAction& action, Runtime& runtime) {
    using Kind = ScriptAction::Kind;
    switch (action.kind) {
        case Kind::WaitFrames: m_waitFrames = action.frames; return action.frames == 0;
        case Kind::WaitSeconds: m_waitUntil = runtime.clock().realtimeSinceStartup() + action.seconds; return false;
        case Kind::Press:
            m_pointer = action.point;
            m_input.QueuePointer(PointerAction::Press, ToScreen(m_pointer));
            return true;
        case Kind::Move:
            m_pointer = action.point;
            m_input.QueuePointer(PointerAction::Move, ToScreen(m_pointer));
            return true;
        case Kind::Release:
            if (action.hasPoint) m_pointer = action.point;
            m_input.QueuePointer(PointerAction::Release, ToScreen(m_pointer));
            return true;
        case Kind::Wheel:
            m_pointer = action.point;
            m_input.QueuePointer(PointerAction::Move, ToScreen(m_pointer));
            m_input.QueueWheel(ToScreen(m_pointer), action.notches);
            return true;
        case Kind::Drag:
            m_dragFrom = m_pointer;
            m_dragTo = action.point;
            m_dragFrames = action.frames;
            // One step is queued right here, so a one-frame drag leaves nothing pending, yet the
            // next action still waits for the next frame.
            m_dragFramesLeft = action.frames - 1;
            m_pointer = m_dragFrom + (m_dragTo - m_dragFrom) * (1.0f / static_cast<float>(action.frames));
            m_input.QueuePointer(PointerAction::Move, ToScreen(m_pointer));
            return false;  // the next action waits for the drag to end
        case Kind::Key: {
            static const std::pair<const char*, KeyCode> kKeys[] = {
                {"escape", KeyCode::Escape}, {"return", KeyCode::Return}, {"space", KeyCode::Space},
                {"left", KeyCode::Left},     {"right", KeyCode::Right},   {"up", KeyCode::Up},
                {"down", KeyCode::Down},     {"f11", KeyCode::F11},       {"f12", KeyCode::F12},
                {"menu", KeyCode::Menu},     {"tab", KeyCode::Tab},       {"shift", KeyCode::Shift}};
            KeyCode key = KeyCode::Other;
            for (const auto& [name, code] : kKeys) {
                if (action.text == name) key = code;
            }
            if (action.keyPhase != ScriptAction::KeyPhase::Up) m_input.QueueKey(key, true);
            if (action.keyPhase == ScriptAction::KeyPhase::Both) {
                // Release on the next frame, so the game sees the key held for one frame.
                m_waitFrames = 1;
                // The release becomes an ordinary action at m_next, played when the wait above
                // runs out. Until then finished() stays false, so the key is not left down at the
                // end of a script.
                m_script.actions.insert(
                    m_script.actions.begin() + static_cast<std::ptrdiff_t>(m_next),
                    ScriptAction{Kind::Key, 0, 0.0, {}, false, action.text, ScriptAction::KeyPhase::Up, action.line});
                return false;
            }
            if (action.keyPhase == ScriptAction::KeyPhase::Up) m_input.QueueKey(key, false);
            return true;
        }
        case Kind::Tap: {
            // An unset tapper is turned into an error, since calling an empty std::function would
            // throw. A failed tap ends the script through Fail.
            const Result<void> tapped =
                m_tapper ? m_tapper(action.text) : Error{"no interface is present to tap '" + action.text + "'"};
            if (!tapped) Fail(action, tapped.error(), runtime);
            return tapped.ok();
        }
        case Kind::Screenshot: {
            const Result<void> taken =
                m_screenshot ? m_screenshot(action.text)
                             : Error{"no renderer is present (headless run) to take '" + action.text + "'"};
            if (!taken) Fail(action, taken.error(), runtime);
            return taken.ok();
        }
        // Returning false keeps actions after "quit" from running in this frame.
        case Kind::Quit: runtime.RequestQuit(0); return false;
    }
    return true;
}

}  // namespace tw
