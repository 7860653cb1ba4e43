#pragma once
#include <cstddef>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace tw {
class PropertyReader;
}

namespace tw::game {

/// Reads `key` as the path of an object of the same template ("Canvas/Title").
void ReadObjectPath(const PropertyReader& properties, std::string_view key, Handle<GameObject>& object);

/// A reference to a component by its type, or by an interface it implements (the
/// widgets of game/play/SceneryWidgets.h); it reads as empty once the component is
/// gone. Code gives the component itself; a template names its object by path, and
/// the reference is then the first such component on that object. As a field it is
/// copied with its component and points into the copied tree.
template <class T>
class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(std::nullptr_t) {}
    ComponentRef(T* component) : m_component(dynamic_cast<Component*>(component)) {}

    /// The first component of `object` that is a T.
    static ComponentRef On(const GameObject& object) { return ComponentRef(object.GetComponent<T>()); }

    T* Get() const {
        if (Component* component = m_component.Get()) return dynamic_cast<T*>(component);
        if (const GameObject* object = m_object.Get()) return object->GetComponent<T>();
        return nullptr;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    /// The referenced component, for its enabled flag and its object.
    Component* component() const { return dynamic_cast<Component*>(Get()); }

    template <class Field>
    static void ListFields(Field& field) {
        field("component", &ComponentRef::m_component);
        field("object", &ComponentRef::m_object);
    }
    friend void ReadField(const PropertyReader& properties, std::string_view key, ComponentRef& reference) {
        ReadObjectPath(properties, key, reference.m_object);
    }

private:
    Handle<Component> m_component;
    Handle<GameObject> m_object;
};

}  // namespace tw::game
