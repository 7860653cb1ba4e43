/*
 * Switches a component on or off and tells the world when that takes effect at once.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace tw {

Component::~Component() = default;

Transform& Component::transform() const { return m_gameObject->transform(); }

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    World* world = m_gameObject ? m_gameObject->world() : nullptr;
    // Detached copies, inactive objects, components not yet awoken and open batches only record
    // the flag.
    if (!world || !m_gameObject->activeInHierarchy() || !m_awoken || world->m_batchDepth > 0) return;
    if (enabled) {
        world->EnableComponent(*this);
    } else {
        world->DisableComponent(*this);
    }
}

}  // namespace tw
