#pragma once
#include <memory>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "engine/core/Object.h"

namespace tw {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

/// Maps originals to their copies while a tree of objects is being copied, so that a
/// component that refers to something inside the copied tree can point its copy at
/// the copied target.
class CloneMap {
public:
    void Add(const Object& original, Object& copy) { m_copies[&original] = &copy; }
    /// The copy of `original`, or `original` itself when it lay outside the copied tree.
    template <class T>
    T* Remap(T* original) const {
        if (!original) return nullptr;
        auto found = m_copies.find(static_cast<const Object*>(original));
        return found == m_copies.end() ? original : static_cast<T*>(found->second);
    }

private:
    std::unordered_map<const Object*, Object*> m_copies;
};

/// A piece of behaviour or data attached to a game object. Hooks are called by the
/// world in this order: Awake (once, when the object is first active), OnEnable,
/// Start (once, before the first FixedUpdate or Update), then FixedUpdate, Update and
/// LateUpdate while enabled on an active object, OnDisable, and OnDestroy (only if
/// Awake ran). Objects that are templates, outside any world, get no hooks.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return m_live; }

    /// The name under which the component registry knows this type.
    virtual std::string_view TypeName() const = 0;
    /// A copy of this component's settings, not yet attached to any object.
    virtual std::unique_ptr<Component> Clone() const = 0;
    /// Called on a freshly copied component once its whole tree has been copied.
    virtual void OnCloned(const CloneMap&) {}

    /// The per-step and per-frame hooks a type overrides, so the world calls only those.
    enum Hook : unsigned { kFixedUpdate = 1u, kUpdate = 2u, kLateUpdate = 4u, kAllHooks = 7u };
    virtual unsigned OverriddenHooks() const { return kAllHooks; }

    template <class T>
    T* GetComponent() const;

    // Hooks. Each is called only by the world (or physics, for contacts).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// After the physics step in which this object's collider first touched another.
    virtual void OnCollisionEnter(const Collision&) {}
    /// After the physics step in which another collider entered this trigger (or this
    /// object's collider entered another's trigger).
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationPause(bool) {}

private:
    friend class World;
    friend class GameObject;

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_live = false;  ///< OnEnable ran and OnDisable has not since
    bool m_destroyQueued = false;
    int m_liveIndex = -1;          ///< slot in the world's list of live components
    unsigned m_hooks = kAllHooks;  ///< OverriddenHooks(), read once when enabled
};

}  // namespace tw

namespace tw::detail {
/// Whether a type (or a base between it and Component) declares a hook itself: a
/// pointer to a member function names the class that declared it.
template <class Pointer>
constexpr bool Declares(Pointer) {
    return !std::is_same_v<Pointer, void (Component::*)()>;
}
}  // namespace tw::detail

/// Declares the type name, copy and overridden hooks of a component class. Put it
/// first in the class body; it leaves the access at public.
#define TW_COMPONENT(Type)                                                                            \
public:                                                                                               \
    static constexpr std::string_view kTypeName = #Type;                                              \
    std::string_view TypeName() const override { return kTypeName; }                                  \
    std::unique_ptr<::tw::Component> Clone() const override { return std::make_unique<Type>(*this); } \
    unsigned OverriddenHooks() const override {                                                       \
        return (::tw::detail::Declares(&Type::FixedUpdate) ? kFixedUpdate : 0u) |                     \
               (::tw::detail::Declares(&Type::Update) ? kUpdate : 0u) |                               \
               (::tw::detail::Declares(&Type::LateUpdate) ? kLateUpdate : 0u);                        \
    }
