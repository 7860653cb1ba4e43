#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace tw {

/// A detached tree of objects outside any world (a prefab): its components get no
/// hooks. Copies are made with World::Instantiate.
class Template {
public:
    explicit Template(std::string rootName);
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;
    ~Template();

    GameObject& root() { return *m_root; }
    const GameObject& root() const { return *m_root; }
    /// A new object under `parent` (an object of this template), or under the root.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);

private:
    std::vector<std::unique_ptr<GameObject>> m_objects;
    GameObject* m_root;
};

}  // namespace tw
