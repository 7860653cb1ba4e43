/*
 * Builds and owns a tree of game objects that have no world, passing nullptr where each is
 * constructed.
 */
#include "engine/core/Template.h"

namespace tw {

Template::Template(std::string rootName) {
    m_objects.push_back(std::make_unique<GameObject>(std::move(rootName), nullptr));
    m_root = m_objects.back().get();
}

Template::~Template() {
    // Children first, so no transform outlives its parent's list.
    while (!m_objects.empty()) m_objects.pop_back();
}

GameObject& Template::CreateObject(std::string name, GameObject* parent) {
    m_objects.push_back(std::make_unique<GameObject>(std::move(name), nullptr));
    GameObject& created = *m_objects.back();
    // LocalPose leaves the new object's local values untouched; WorldPose would rewrite them to
    // cancel out the parent's pose.
    created.transform().SetParent(parent ? &parent->transform() : &m_root->transform(), Transform::Keep::LocalPose);
    return created;
}

}  // namespace tw
