/*
 * Flips an on/off state and keeps the checkmark, the group and the listeners in step with it.
 * SetIsOn turns the rest of the group off before it raises its own event, so a listener finds the
 * others already off. Membership follows enabling: SetGroup on a disabled toggle only stores the
 * object, and OnEnable joins later.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace tw {

void Toggle::SetIsOn(bool on) {
    if (m_isOn == on) return;
    m_isOn = on;
    ShowCheckmark();
    if (on) {
        if (ToggleGroup* joined = group()) joined->TurnOffAllBut(*this);
    }
    OnValueChanged.Invoke(on);
}

void Toggle::SetCheckmark(GameObject* checkmark) {
    m_checkmark = checkmark;
    ShowCheckmark();
}

void Toggle::SetGroup(GameObject* group) {
    // Leaves before m_group is overwritten, since group() looks the old group up through it.
    if (ToggleGroup* old = this->group()) old->Leave(*this);
    m_group = group;
    if (ToggleGroup* joined = this->group(); joined && enabled()) joined->Join(*this);
}

ToggleGroup* Toggle::group() const { return m_group ? m_group->GetComponent<ToggleGroup>() : nullptr; }

void Toggle::OnEnable() {
    ShowCheckmark();
    if (ToggleGroup* joined = group()) joined->Join(*this);
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* joined = group()) joined->Leave(*this);
}

void Toggle::OnActivate() {
    const ToggleGroup* joined = group();
    if (m_isOn && joined && !joined->allowSwitchOff()) return;  // one of the group stays on
    SetIsOn(!m_isOn);
}

void Toggle::ShowCheckmark() const {
    if (GameObject* checkmark = m_checkmark.Get()) checkmark->SetActive(m_isOn);
}

}  // namespace tw
