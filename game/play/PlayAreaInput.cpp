/*
 * Passes presses on the play area to the current BallController and manages its own registration
 * with the input system. Without a controller the events are dropped.
 */
#include "game/play/PlayAreaInput.h"

#include "engine/input/Input.h"
#include "game/play/BallController.h"

namespace tw::game {

PlayAreaInput::~PlayAreaInput() {
    // Covers an object destroyed while still registered; the input system would otherwise keep a
    // receiver that no longer exists.
    if (m_Registered) {
        if (InputSystem* input = InputSystem::Current()) input->RemoveReceiver(*this);
    }
}

void PlayAreaInput::OnEnable() {
    if (InputSystem* input = InputSystem::Current()) {
        input->AddReceiver(*this, kPriority);
        // Set only after a real registration, so OnDisable and the destructor remove nothing that
        // was not added.
        m_Registered = true;
    }
}

void PlayAreaInput::OnDisable() {
    if (!m_Registered) return;
    if (InputSystem* input = InputSystem::Current()) input->RemoveReceiver(*this);
    m_Registered = false;
}

// Takes every position, which works because the low priority lets widgets go first.
bool PlayAreaInput::AcceptsPress(Vector2) { return true; }

void PlayAreaInput::OnPointerDown(const PressEvent& event) {
    if (BallController* controller = BallController::Instance) controller->OnPointerDown(event.position);
}

void PlayAreaInput::OnBeginDrag(const PressEvent& event) {
    if (BallController* controller = BallController::Instance) controller->OnBeginDrag(event.position);
}

void PlayAreaInput::OnDrag(const PressEvent& event) {
    if (BallController* controller = BallController::Instance) controller->OnDrag(event.position);
}

void PlayAreaInput::OnEndDrag(const PressEvent& event) {
    if (BallController* controller = BallController::Instance) controller->OnEndDrag(event.position);
}

}  // namespace tw::game
