/*
 * Tracks the enabled toggles of one group through handles, and passes a change to the others by
 * calling SetIsOn(false) on each.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace tw {

void ToggleGroup::Join(Toggle& toggle) {
    // Leaving first keeps a toggle from being listed twice when it joins again, and clears out
    // handles whose toggle is gone.
    Leave(toggle);
    m_toggles.emplace_back(toggle);
    if (toggle.isOn()) TurnOffAllBut(toggle);
}

void ToggleGroup::Leave(Toggle& toggle) {
    std::erase_if(m_toggles, [&](const Handle<Toggle>& each) { return !each || each.Get() == &toggle; });
}

void ToggleGroup::TurnOffAllBut(const Toggle& on) {
    // Copied: a listener may move toggles in or out of the group.
    const std::vector<Handle<Toggle>> toggles = m_toggles;
    for (const Handle<Toggle>& each : toggles) {
        if (Toggle* toggle = each.Get(); toggle && toggle != &on) toggle->SetIsOn(false);
    }
}

Toggle* ToggleGroup::firstOn() const {
    for (const Handle<Toggle>& each : m_toggles) {
        if (each && each->isOn()) return each.Get();
    }
    return nullptr;
}

}  // namespace tw
