#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Object.h"

namespace tw {

/// A component lists its editor fields once, in a static member template, and the
/// engine derives every use of them from that list:
///
///   class Spring : public Joint {
///       TW_COMPONENT(Spring)
///   public:
///       template <class Field>
///       static void ListFields(Field& field) {
///           Joint::ListFields(field);               // a base's fields first, where it has any
///           field("stiffness", &Spring::m_stiffness);
///           field("anchor", &Spring::m_anchor);    // a path from the template's root
///       }
///   private:
///       float m_stiffness = 10.0f;                  // the initialiser is the default
///       Handle<GameObject> m_anchor;
///   };
///
/// - Reading: a template's properties are read key by key into the fields
///   (engine/resources/FieldReader.h); a key the list lacks is a located load error.
/// - Copying: a copy is default-constructed and takes the fields and nothing else, so
///   bodies, subscriptions, caches and play state never travel to a copy.
/// - Remapping: once a whole tree has been copied, every handle field that pointed into
///   the original tree points at the matching copy.
///
/// A field is a pointer to a data member of the class or of a base. A field whose type
/// has a ListFields of its own is a nested object, read from a JSON object and
/// remapped field by field. A component type without ListFields has no fields.
/// ListFields may be private: TW_COMPONENT makes FieldAccess a friend (a nested field
/// type that keeps its list private names it a friend itself).
struct FieldAccess {
    template <class T, class Visitor>
    static constexpr bool Lists() {
        return requires(Visitor & visitor) { T::ListFields(visitor); };
    }
    template <class T, class Visitor>
    static void List(Visitor& visitor) {
        T::ListFields(visitor);
    }
};

/// Whether T lists fields for this kind of visitor.
template <class T, class Visitor>
constexpr bool kListsFieldsFor = FieldAccess::Lists<T, Visitor>();

/// Points a handle at the matching object of a copied tree; a handle to something
/// outside the copied tree, or an empty one, is left alone.
template <class T>
void RemapHandle(Handle<T>& handle, const CloneMap& map) {
    if (T* original = handle.Get()) handle = Handle<T>(map.Remap(original));
}

namespace detail {

/// Assigns each field of one object from the same field of another.
template <class T>
class FieldCopier {
public:
    FieldCopier(const T& from, T& to) : m_from(from), m_to(to) {}
    template <class Owner, class Value>
    void operator()(std::string_view, Value Owner::*member) {
        m_to.*member = m_from.*member;
    }

private:
    const T& m_from;
    T& m_to;
};

template <class Value>
void RemapValue(Value& value, const CloneMap& map);

/// Points the handle fields of one freshly copied object into the copied tree.
template <class T>
class FieldRemapper {
public:
    FieldRemapper(T& target, const CloneMap& map) : m_target(target), m_map(map) {}
    template <class Owner, class Value>
    void operator()(std::string_view, Value Owner::*member) {
        RemapValue(m_target.*member, m_map);
    }

private:
    T& m_target;
    const CloneMap& m_map;
};

template <class>
constexpr bool kIsHandle = false;
template <class U>
constexpr bool kIsHandle<Handle<U>> = true;
template <class>
constexpr bool kIsHandleList = false;
template <class U>
constexpr bool kIsHandleList<std::vector<Handle<U>>> = true;

template <class Value>
void RemapValue(Value& value, const CloneMap& map) {
    if constexpr (kIsHandle<Value>) {
        RemapHandle(value, map);
    } else if constexpr (kListsFieldsFor<Value, FieldRemapper<Value>>) {
        FieldRemapper<Value> remap(value, map);
        FieldAccess::List<Value>(remap);
    } else if constexpr (kIsHandleList<Value>) {
        for (auto& element : value) RemapHandle(element, map);
    }
}

}  // namespace detail

/// A copy of `original`'s fields on a default-constructed T, not yet attached to any
/// object; what TW_COMPONENT's Clone returns.
template <class T>
std::unique_ptr<T> CopyFields(const T& original) {
    auto copy = std::make_unique<T>();
    copy->SetEnabled(original.enabled());
    if constexpr (kListsFieldsFor<T, detail::FieldCopier<T>>) {
        detail::FieldCopier<T> copier(original, *copy);
        FieldAccess::List<T>(copier);
    }
    return copy;
}

/// Points `copy`'s handle fields into the tree it was copied with.
template <class T>
void RemapFields(T& copy, const CloneMap& map) {
    if constexpr (kListsFieldsFor<T, detail::FieldRemapper<T>>) {
        detail::FieldRemapper<T> remap(copy, map);
        FieldAccess::List<T>(remap);
    }
}

}  // namespace tw
