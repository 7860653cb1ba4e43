#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace tw {

class ToggleGroup;

/// A widget that is on or off and flips when used; its checkmark object shows while
/// it is on. In a ToggleGroup, turning one on turns the others off, and the one that
/// is on stays on when used again unless the group allows none.
///
///   m_soundSwitched = sound.OnValueChanged.Subscribe([](bool on) { Mixer::SetMuted(!on); });
class Toggle : public Selectable {
    TW_COMPONENT(Toggle)
public:
    template <class Field>
    static void ListFields(Field& field) {
        Selectable::ListFields(field);
        field("isOn", &Toggle::m_isOn);
        field("checkmark", &Toggle::m_checkmark);
        field("group", &Toggle::m_group);
    }

    /// Raised with the new value whenever it changes.
    Event<bool> OnValueChanged;

    bool isOn() const { return m_isOn; }
    void SetIsOn(bool on);
    /// The object shown while the toggle is on.
    void SetCheckmark(GameObject* checkmark);
    /// The object whose ToggleGroup this toggle belongs to; nullptr for none.
    void SetGroup(GameObject* group);
    ToggleGroup* group() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    void OnActivate() override;

private:
    void ShowCheckmark() const;

    bool m_isOn = false;
    Handle<GameObject> m_checkmark;
    Handle<GameObject> m_group;
};

}  // namespace tw
