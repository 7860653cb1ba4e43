/*
 * Flips a stored on/off state on each button tap, plays the matching clip and then calls
 * OnChangeState; SetDefaultState shares the clip step but makes no call.
 */
#include "game/screens/ButtonOnOff.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiAnimation.h"

namespace tw::game {

void ButtonOnOff::Awake() {
    if (!m_Button) m_Button = gameObject().GetComponent<Button>();
    if (!m_Animation) m_Animation = gameObject().GetComponent<Animation>();
    if (Button* button = m_Button.Get()) m_Clicked = button->OnClick.Subscribe([this] { ButtonEvent_Click(); });
}

void ButtonOnOff::SetDefaultState(bool on) {
    IsOn = on;
    PlayStateClip();
}

void ButtonOnOff::ButtonEvent_Click() {
    IsOn = !IsOn;
    PlayStateClip();
    // IsOn has already flipped, so a listener that reads it sees the value it is passed.
    if (OnChangeState) OnChangeState(IsOn);
}

void ButtonOnOff::PlayStateClip() {
    if (Animation* animation = m_Animation.Get()) animation->Play(IsOn ? KEY_ON : KEY_OFF);
}

}  // namespace tw::game
