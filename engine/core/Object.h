#pragma once
#include <memory>

namespace tw {

class Object;

/// Shared between an object and every handle to it; cleared when the object dies.
struct ObjectAnchor {
    Object* target = nullptr;
};

/// Base of everything a handle can point at (game objects and components).
/// Copying an object gives the copy an identity of its own.
class Object {
public:
    Object();
    Object(const Object&);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::shared_ptr<ObjectAnchor>& Anchor() const { return m_anchor; }

private:
    std::shared_ptr<ObjectAnchor> m_anchor;
};

/// A reference to an object or component that reads as empty once its target
/// has been destroyed. "If it exists" in game code is a handle test.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {
        if (target) m_anchor = static_cast<const Object*>(target)->Anchor();
    }
    Handle(T& target) : Handle(&target) {}
    template <class U>
    Handle(const Handle<U>& other) : Handle(other.Get()) {}

    T* Get() const { return m_anchor && m_anchor->target ? static_cast<T*>(m_anchor->target) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { m_anchor.reset(); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    std::shared_ptr<ObjectAnchor> m_anchor;
};

}  // namespace tw
