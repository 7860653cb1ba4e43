/*
 * Owns an object's components and keeps its effective active state in step with its own flag and
 * its parent's. SetActive and parent changes both lead to RefreshActiveInHierarchy, which notifies
 * the world and then walks down the children. While the world has a batch open, flags still change
 * but activation calls are held back.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/World.h"

namespace tw {

GameObject::GameObject(std::string name, World* world) : m_name(std::move(name)), m_world(world), m_transform(*this) {}

GameObject::~GameObject() {
    // Components die before the transform so their destructors still see the object.
    m_components.clear();
}

void GameObject::SetLayer(int layer) { m_layer = std::clamp(layer, 0, 31); }

// Only the root's handle counts, so a child moved under another root reports that root's scene.
int GameObject::sceneHandle() const {
    const Transform* top = &m_transform;
    while (top->parent()) top = top->parent();
    return top->gameObject().m_sceneHandle;
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& attached = *component;
    attached.m_gameObject = this;
    m_components.push_back(std::move(component));
    if (m_world && m_activeInHierarchy && m_world->m_batchDepth == 0) m_world->ActivateComponent(attached);
    return attached;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = m_transform.parent();
    const bool nowActive = m_activeSelf && (!parent || parent->gameObject().m_activeInHierarchy);
    // Ends the walk early: a child switched on under an inactive parent changes only its own flag,
    // and its descendants stay as they were.
    if (nowActive == m_activeInHierarchy) return;
    // Stored before the children are visited, since each child reads its parent's flag.
    m_activeInHierarchy = nowActive;
    if (m_world && m_world->m_batchDepth == 0) {
        if (nowActive) {
            m_world->Activate(*this);
        } else {
            m_world->Deactivate(*this);
        }
    }
    // Hooks above may add or remove children, so walk by index.
    for (size_t i = 0; i < m_transform.children().size(); ++i) {
        m_transform.children()[i]->gameObject().RefreshActiveInHierarchy();
    }
}

void GameObject::OnParentChanged() {
    if (m_world) m_world->OnRootChanged(*this, m_transform.parent() == nullptr);
    RefreshActiveInHierarchy();
}

}  // namespace tw
