#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tw {

class Toggle;

/// Keeps at most one of its toggles on: turning one on turns the others off. The
/// toggles name the group's object in their "group" field. Without allowSwitchOff,
/// the one that is on cannot be turned off by using it, so one of them stays on.
class ToggleGroup : public Component {
    TW_COMPONENT(ToggleGroup)
public:
    template <class Field>
    static void ListFields(Field& field) {
        field("allowSwitchOff", &ToggleGroup::m_allowSwitchOff);
    }

    bool allowSwitchOff() const { return m_allowSwitchOff; }
    void SetAllowSwitchOff(bool allows) { m_allowSwitchOff = allows; }

    /// Called by the toggles as they are enabled and disabled.
    void Join(Toggle& toggle);
    void Leave(Toggle& toggle);
    /// Turns every other toggle of the group off.
    void TurnOffAllBut(const Toggle& on);
    /// The first toggle of the group that is on, or nullptr.
    Toggle* firstOn() const;

private:
    bool m_allowSwitchOff = false;
    std::vector<Handle<Toggle>> m_toggles;
};

}  // namespace tw
