#pragma once
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/core/CloneMap.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"

namespace tw {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

/// A piece of behaviour or data attached to a game object. Hooks are called by the
/// world in this order: Awake (once, when the object is first active), OnEnable,
/// Start (once, before the first FixedUpdate or Update), then FixedUpdate, Update and
/// LateUpdate while enabled on an active object, OnDisable, and OnDestroy (only if
/// Awake ran). Objects that are templates, outside any world, get no hooks.
///
/// Settings that templates give and copies carry are the type's fields, listed once in
/// a static ListFields (engine/core/Fields.h). A copy is made from the fields alone, so
/// components are never copy-constructed.
class Component : public Object {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return m_live; }

    /// The name under which the component registry knows this type.
    virtual std::string_view TypeName() const = 0;
    /// A copy of this component's fields, not yet attached to any object.
    virtual std::unique_ptr<Component> Clone() const = 0;
    /// Points the handle fields of a fresh copy into its copied tree, once the whole
    /// tree has been copied.
    virtual void RemapClonedFields(const CloneMap&) = 0;

    /// The per-step and per-frame hooks a type overrides, so the world calls only those.
    enum Hook : unsigned { kFixedUpdate = 1u, kUpdate = 2u, kLateUpdate = 4u, kAllHooks = 7u };
    virtual unsigned OverriddenHooks() const { return kAllHooks; }

    template <class T>
    T* GetComponent() const;

    // Hooks. Each is called only by the world (or physics, for contacts), never on a
    // template.

    /// Once, when the object is first active in a world, even if the component is
    /// disabled. Not called while the object is inactive (it waits for activation).
    virtual void Awake() {}
    /// Each time the component becomes enabled on an active object. Not called for a
    /// disabled component or an inactive object.
    virtual void OnEnable() {}
    /// Once, before the component's first FixedUpdate or Update, on the first frame on
    /// which it is enabled. Not called while disabled or inactive.
    virtual void Start() {}
    /// Once per fixed step: 1/60 s of game time, possibly several times a frame, before
    /// physics steps. Not called at time scale 0 (no steps run), nor while the
    /// component is disabled or its object inactive.
    virtual void FixedUpdate() {}
    /// Once per frame, at any time scale (Time::deltaTime is 0 at time scale 0). Not
    /// called while disabled or inactive.
    virtual void Update() {}
    /// Once per frame after the routines and delayed calls, at any time scale. Not
    /// called while disabled or inactive.
    virtual void LateUpdate() {}
    /// When the component stops being enabled on an active object (disabled,
    /// deactivated or destroyed). Not called if OnEnable never ran.
    virtual void OnDisable() {}
    /// At the end of the frame in which the component or its object was destroyed, or
    /// when its scene unloads. Not called if Awake never ran, nor when a world is torn
    /// down whole (the destructor runs then, as always).
    virtual void OnDestroy() {}
    /// After the physics step in which this object's collider first touched another,
    /// even on a disabled component. Not called at time scale 0 (no steps run), nor on
    /// an inactive object.
    virtual void OnCollisionEnter(const Collision&) {}
    /// After the physics step in which another collider entered this trigger (or this
    /// object's collider entered another's trigger); as OnCollisionEnter.
    virtual void OnTriggerEnter(Collider&) {}
    /// When the window gains or loses focus, at any time scale. Not called on a
    /// component that is disabled, inactive or not yet started.
    virtual void OnApplicationFocus(bool) {}
    /// When the system pauses or resumes the game; as OnApplicationFocus.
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

/// Declares the type name, copy, remapping and overridden hooks of a component class,
/// the copy and remapping following its ListFields. Put it first in the class body; it
/// leaves the access at public.
#define TW_COMPONENT(Type)                                                                        \
    friend struct ::tw::FieldAccess;                                                              \
                                                                                                  \
public:                                                                                           \
    static constexpr std::string_view kTypeName = #Type;                                          \
    std::string_view TypeName() const override { return kTypeName; }                              \
    std::unique_ptr<::tw::Component> Clone() const override { return ::tw::CopyFields(*this); }   \
    void RemapClonedFields(const ::tw::CloneMap& map) override { ::tw::RemapFields(*this, map); } \
    unsigned OverriddenHooks() const override {                                                   \
        return (::tw::detail::Declares(&Type::FixedUpdate) ? kFixedUpdate : 0u) |                 \
               (::tw::detail::Declares(&Type::Update) ? kUpdate : 0u) |                           \
               (::tw::detail::Declares(&Type::LateUpdate) ? kLateUpdate : 0u);                    \
    }
